/*
 * Tests the program's own legend format. ReadLegendText splits text into items at ；, blanks and
 * line breaks, divides each item at its first 、 into numeral and name, deletes every 。, and lets a
 * quoted item keep blanks and ；. WriteLegendText joins rows verbatim as numeral、name, separated by
 * ；, and ends with 。. Table-driven reader cases get test names derived from their labels. Separate
 * tests check that read rows have zero counts and no status, that the filling variant replaces
 * earlier rows, and that a seeded random round trip reproduces any legend free of the format's
 * special characters.
 */
#include "core/legend/LegendText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace vorlane;
using namespace Qt::StringLiterals;

namespace {

using Rows = std::vector<std::pair<QString, QString>>;  // numeral, name

// Same flattening as in the recognition tests: only numeral and name take part in comparisons.
Rows NumeralsAndNames(const LegendTable& legend)
{
    Rows rows;
    for (const LegendEntry& row : legend)
        rows.emplace_back(row.numeral, row.name);
    return rows;
}

// Entries built from numeral and name alone, other fields at their defaults.
LegendTable MakeLegend(const Rows& rows)
{
    LegendTable legend;
    for (const auto& [numeral, name] : rows)
        legend.addRow(LegendEntry{numeral, name});
    return legend;
}

struct ReadCase {
    const char* label;
    QString text;
    Rows expected;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.label;
}

// A single ASCII quotation mark, used to build quoted items without escape clutter in the case
// texts.
const QString Q = QStringLiteral("\"");

class ReadLegendTextCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadLegendTextCases, GivesRowsInTextOrder)
{
    const ReadCase& c = GetParam();
    EXPECT_EQ(NumeralsAndNames(ReadLegendText(c.text)), c.expected) << c.label;
}

// Edge rules the cases fix: a ； followed only by blanks or a line break adds nothing, but a ； at
// the very end or doubled adds an empty row, so "；" alone gives two. The full-width space is not a
// blank.
INSTANTIATE_TEST_SUITE_P(
    Reader, ReadLegendTextCases,
    ::testing::Values(
        ReadCase{"plain legend",
                 u"1、底座；2、支架；3、螺栓。"_s,
                 {{"1", u"底座"_s}, {"2", u"支架"_s}, {"3", u"螺栓"_s}}},
        ReadCase{"trailing semicolon is one empty item",
                 u"1、底座；2、支架；"_s,
                 {{"1", u"底座"_s}, {"2", u"支架"_s}, {"", ""}}},
        ReadCase{"semicolon followed by a line break gives nothing",
                 u"1、底座；2、支架；\r\n"_s,
                 {{"1", u"底座"_s}, {"2", u"支架"_s}}},
        ReadCase{"semicolon followed by blanks gives nothing", u"1、底座；  \t"_s, {{"1", u"底座"_s}}},
        ReadCase{"line break separates entries", u"1、底座\r\n2、支架"_s, {{"1", u"底座"_s}, {"2", u"支架"_s}}},
        ReadCase{"lone LF and tab separate entries",
                 u"1、底座\n2、支架\t3、螺栓"_s,
                 {{"1", u"底座"_s}, {"2", u"支架"_s}, {"3", u"螺栓"_s}}},
        ReadCase{"control character U+0001 is a blank",
                 u"1、底座\u00012、支架"_s,
                 {{"1", u"底座"_s}, {"2", u"支架"_s}}},
        ReadCase{"space inside a name splits it", u"1、底座 组件"_s, {{"1", u"底座"_s}, {"", u"组件"_s}}},
        ReadCase{"space after the comma", u"1、 底座"_s, {{"1", ""}, {"", u"底座"_s}}},
        ReadCase{"split at the first comma only", u"1、底座、大"_s, {{"1", u"底座、大"_s}}},
        ReadCase{"no comma: whole item is the name", u"底座"_s, {{"", u"底座"_s}}},
        ReadCase{"leading comma", u"、底座"_s, {{"", u"底座"_s}}}, ReadCase{"empty name", u"1、"_s, {{"1", ""}}},
        ReadCase{"double semicolon", u"1、底座；；2、支架"_s, {{"1", u"底座"_s}, {"", ""}, {"2", u"支架"_s}}},
        ReadCase{"double semicolon with blanks between",
                 u"1、底座； ；2、支架"_s,
                 {{"1", u"底座"_s}, {"", ""}, {"2", u"支架"_s}}},
        ReadCase{"leading semicolon", u"；1、底座"_s, {{"", ""}, {"1", u"底座"_s}}},
        ReadCase{"semicolon alone", u"；"_s, {{"", ""}, {"", ""}}},
        ReadCase{"full stop deleted inside a name", u"1、底座。部件"_s, {{"1", u"底座部件"_s}}},
        ReadCase{"full stops deleted everywhere",
                 u"。1、底。座；2。、支架。。"_s,
                 {{"1", u"底座"_s}, {"2", u"支架"_s}}},
        ReadCase{"full-width space is kept", u"\u30001、底座"_s, {{u"\u30001"_s, u"底座"_s}}},
        ReadCase{"full-width space inside a name", u"1、底\u3000座"_s, {{"1", u"底\u3000座"_s}}},
        ReadCase{"values not validated",
                 u"A1、底座；１、支架；1、螺栓；1、螺母"_s,
                 {{"A1", u"底座"_s}, {u"１"_s, u"支架"_s}, {"1", u"螺栓"_s}, {"1", u"螺母"_s}}},
        ReadCase{"quoted entry keeps blanks",
                 Q + u"1、底座 组件"_s + Q + u"；2、支架"_s,
                 {{"1", u"底座 组件"_s}, {"2", u"支架"_s}}},
        ReadCase{"quoted entry keeps semicolons",
                 Q + u"1、底座；组件"_s + Q + u" 2、支架"_s,
                 {{"1", u"底座；组件"_s}, {"2", u"支架"_s}}},
        ReadCase{"doubled quotation marks", Q + u"1、底座"_s + Q + Q + u"A"_s + Q + Q + Q, {{"1", u"底座\"A\""_s}}},
        ReadCase{"unclosed quote runs to the end", Q + u"1、底座；2、支架"_s, {{"1", u"底座；2、支架"_s}}},
        ReadCase{"text after a closing quote starts a new item",
                 Q + u"1、底座"_s + Q + u"2、支架"_s,
                 {{"1", u"底座"_s}, {"2", u"支架"_s}}},
        ReadCase{"quote inside an item is ordinary", u"1、底\"座；2、支架"_s, {{"1", u"底\"座"_s}, {"2", u"支架"_s}}},
        ReadCase{"empty quoted item", Q + Q + u"；1、底座"_s, {{"", ""}, {"1", u"底座"_s}}},
        ReadCase{"empty text", QString(), {}}, ReadCase{"blanks only", u" \r\n\t "_s, {}},
        ReadCase{"full stop alone", u"。"_s, {}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) {
        // Test names may hold only letters, digits and underscores, so every other byte of the
        // label becomes '_' ("plain legend" → "plain_legend"); labels must stay distinct after
        // this mapping.
        std::string name = info.param.label;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

TEST(ReadLegendText, MakesRowsWithZeroCountsAndNoStatus)
{
    // The reader creates rows with numeral and name only.
    const LegendTable legend = ReadLegendText(u"1、底座；2、支架。");
    ASSERT_EQ(legend.rowCount(), 2);
    for (const LegendEntry& row : legend) {
        EXPECT_EQ(row.numeralCount, 0);
        EXPECT_EQ(row.nameCount, 0);
        EXPECT_EQ(row.status, StatusIcon::None);
    }
}

TEST(ReadLegendText, FillingVariantReplacesEveryEarlierRow)
{
    // Starting rows that must all disappear, not be merged or appended to.
    LegendTable legend = MakeLegend({{"9", u"旧"_s}, {"8", u"旧"_s}});
    ReadLegendText(u"1、底座", legend);
    EXPECT_EQ(NumeralsAndNames(legend), (Rows{{"1", u"底座"_s}}));

    // Empty text leaves the filled table empty, not unchanged.
    ReadLegendText(u"", legend);
    EXPECT_TRUE(legend.isEmpty());
}

TEST(WriteLegendText, JoinsRowsAsStored)
{
    // Each row is written as numeral、name, rows are joined by ；, and a final 。 is added. An empty
    // name still gets its 、, and an empty table gives "。".
    EXPECT_EQ(WriteLegendText(MakeLegend({{"1", u"底座"_s}, {"2", u"支架"_s}})), u"1、底座；2、支架。"_s);
    EXPECT_EQ(WriteLegendText(MakeLegend({{"1", u"底座"_s}, {"2", ""}})), u"1、底座；2、。"_s);
    EXPECT_EQ(WriteLegendText(LegendTable{}), u"。"_s);
    EXPECT_EQ(WriteLegendText(MakeLegend({{"", ""}})), u"、。"_s);
    // Nothing is trimmed, quoted or escaped.
    EXPECT_EQ(WriteLegendText(MakeLegend({{" 1", u"底 \"座\"；。"_s}})), u" 1、底 \"座\"；。。"_s);
}

TEST(WriteLegendText, LeavesCountsAndStatusOut)
{
    LegendTable legend;
    // Nonzero counts and an error status, to show the writer drops them.
    legend.addRow(LegendEntry{"1", u"底座"_s, 5, 3, StatusIcon::Error});
    EXPECT_EQ(WriteLegendText(legend), u"1、底座。"_s);
}

// Any legend whose numerals hold no "、" and whose numerals and names hold no
// blank, "；", "。" or quotation mark comes back unchanged.
TEST(LegendTextRoundTrip, SurvivesWriteThenRead)
{
    // Characters that carry no meaning in the format, the full-width space,
    // U+0000 (not a blank), look-alikes of the special characters and a
    // surrogate pair among them.
    const std::vector<QString> ordinary = {"0",
                                           "1",
                                           "9",
                                           "A",
                                           "z",
                                           "-",
                                           "_",
                                           u"底"_s,
                                           u"座"_s,
                                           u"\u3000"_s,
                                           QString(QChar(0)),
                                           u"，"_s,
                                           u"﹔"_s,
                                           u"．"_s,
                                           u"＂"_s,
                                           u"１"_s,
                                           u"\u00a0"_s,
                                           u"\U0001F600"_s};
    // Only names may contain 、: the reader splits at the first 、, so one inside a numeral would
    // move the split.
    const QString comma = u"、"_s;

    // Fixed seed, so a failing round is reproducible.
    std::mt19937 random(20111207u);
    // pick(bound) draws uniformly from 0 to bound − 1; bound must be at least 1.
    const auto pick = [&](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
    const auto makeText = [&](bool allowComma) {
        QString text;
        // Lengths 0 to 4, so empty numerals and names are covered too.
        const int length = pick(5);
        // When allowed, each character is 、 with chance 1 in 6, otherwise one of the ordinary
        // characters.
        for (int i = 0; i < length; ++i)
            text += (allowComma && pick(6) == 0) ? comma : ordinary[static_cast<size_t>(pick(int(ordinary.size())))];
        return text;
    };

    // 2000 rounds of random tables, each with 0 to 5 rows.
    for (int round = 0; round < 2000; ++round) {
        LegendTable legend;
        const int rows = pick(6);
        // Random counts and status are set so the test also checks that they are dropped.
        for (int i = 0; i < rows; ++i)
            legend.addRow(LegendEntry{makeText(false), makeText(true), pick(4), pick(4), StatusIcon(pick(4) - 1)});

        // The writer leaves counts and status out and the reader resets them, so the expected
        // table keeps only numeral and name.
        LegendTable expected = legend;
        for (LegendEntry& row : expected.rows())
            row = LegendEntry{row.numeral, row.name};

        const QString written = WriteLegendText(legend);
        // ASSERT stops at the first failing round and prints the written text, which is enough to
        // rebuild the case.
        ASSERT_EQ(ReadLegendText(written), expected) << "round " << round << ": " << written.toStdString();
    }
}

}  // namespace
