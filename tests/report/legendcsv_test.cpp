/*
 * Checks the legend CSV export. CsvSafeField puts an apostrophe before a field whose first
 * character could start a spreadsheet formula. LegendCsv writes a UTF-8 byte order mark, a header
 * row and one CRLF-ended row per legend entry, quoting fields that hold commas, quotes or line
 * breaks.
 */
#include "report/LegendCsv.h"

#include <gtest/gtest.h>

using namespace vorlane;
using namespace Qt::StringLiterals;

TEST(LegendCsv, FormulaStartsStayText)
{
    struct Case {
        QString field;
        QString safe;
    };
    // A leading =, +, -, @, tab or carriage return gains an apostrophe; a leading space, a digit,
    // a CJK character or a full-width equals sign does not.
    const Case cases[] = {
        {u"=SUM(A1:A9)"_s, u"'=SUM(A1:A9)"_s},
        {u"+1"_s, u"'+1"_s},
        {u"-2"_s, u"'-2"_s},
        {u"@cmd"_s, u"'@cmd"_s},
        {u"\t=1"_s, u"'\t=1"_s},
        {u"\r=1"_s, u"'\r=1"_s},
        // Only the first character counts.
        {u"a=b"_s, u"a=b"_s},
        {u" =1"_s, u" =1"_s},
        {u"2-1"_s, u"2-1"_s},
        {u"底座"_s, u"底座"_s},
        {u"＝全角"_s, u"＝全角"_s},
        {QString(), QString()},
        // A lone surrogate cannot be written as UTF-8; a pair can.
        {u"a"_s + QChar(0xDC00) + u"b"_s + QChar(0xD83D) + QChar(0xDE00),
         u"a\uFFFDb"_s + QChar(0xD83D) + QChar(0xDE00)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvSafeField(c.field), c.safe) << c.field.toStdString();
}

TEST(LegendCsv, WritesRfc4180WithBomAndHeader)
{
    LegendTable legend;
    legend.addRow({u"1"_s, u"底座"_s, 2, 2, StatusIcon::Ok});
    legend.addRow({u"2"_s, u"支架,左"_s, 1, 3, StatusIcon::Error});
    legend.addRow({u"3"_s, u"说\"明\""_s, 0, 0, StatusIcon::Warning});
    legend.addRow({u"4"_s, u"两\r\n行"_s, 1, 1, StatusIcon::None});
    // Both cells start with =, so each gains an apostrophe; the name also holds quotes and a
    // comma, so it is then enclosed in quotes with each inner quote doubled.
    legend.addRow({u"=5"_s, u"=HYPERLINK(\"http://x.example\",\"点\")"_s, 0, 0, StatusIcon::None});
    legend.addRow({u"6"_s, QString(), 0, 0, StatusIcon::Warning});

    const QByteArray csv = LegendCsv(legend);
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    const QString expected = u"标号,名称,标号数,名称数,状态\r\n"
                             u"1,底座,2,2,正确\r\n"
                             u"2,\"支架,左\",1,3,错误\r\n"
                             u"3,\"说\"\"明\"\"\",0,0,警告\r\n"
                             u"4,\"两\r\n行\",1,1,未检查\r\n"
                             u"'=5,\"'=HYPERLINK(\"\"http://x.example\"\",\"\"点\"\")\",0,0,未检查\r\n"
                             u"6,,0,0,警告\r\n"_s;
    // sliced(3) drops the three-byte mark checked above before decoding; row 6's empty name
    // becomes an empty field and StatusIcon::None is written as 未检查.
    EXPECT_EQ(QString::fromUtf8(csv.sliced(3)), expected);
    // An empty table still gives the mark and the header row.
    EXPECT_EQ(LegendCsv(LegendTable()), QByteArray("\xEF\xBB\xBF") + u"标号,名称,标号数,名称数,状态\r\n"_s.toUtf8());
}
