/*
 * Checks the PDF report: MakeReportPdf renders a ReportInput, ReadPdf extracts text per page, and
 * the tests look for expected strings with white space removed. They cover embedded CJK font
 * subsets, ideographs read back correctly where radicals share their glyphs, page footers across
 * many pages, and a long findings table that still starts on page 1. They also cover the ToUnicode
 * rewrite by RemapToUnicode with the radical-to-ideograph map from SharedGlyphIdeographs, and
 * equal output from a worker thread.
 */
#include "report/ReportPdf.h"

#include "report/PdfTextMap.h"
#include "report/support/PdfText.h"
#include "report/support/ReportFixture.h"

#include <QFont>
#include <QRawFont>

#include <gtest/gtest.h>

#include <thread>

using namespace vorlane;
using namespace vorlane::test;
using namespace Qt::StringLiterals;

namespace {

// Removes every white-space character so footers and messages can be matched regardless of spacing
// in the extracted text.
QString NoSpace(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

}  // namespace

TEST(ReportPdf, HoldsTheReportInChineseWithAnEmbeddedCjkFont)
{
    ReportInput input = HostileReportInput();
    input.includeText = true;
    const ReportPdfResult result = MakeReportPdf(input);
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    ASSERT_TRUE(result.pdf.startsWith("%PDF-"));

    const PdfContents contents = ReadPdf(result.pdf);
    ASSERT_TRUE(contents.error.isEmpty()) << contents.error.toStdString();
    // The expected strings below carry no spaces between cells or words, as in the extracted text:
    // the date and time, for instance, read 2024-05-0614:30.
    const QString all = contents.joined();
    const QString expected[] = {
        // Headings and particulars.
        u"检查报告"_s,
        u"图例说明"_s,
        u"可疑数字"_s,
        u"问题"_s,
        u"已忽略的问题"_s,
        u"正文"_s,
        u"<script>alert(\"名\")</script>&'q'.txt"_s,
        u"2024-05-0614:30"_s,
        u"第2行至第3行"_s,
        // Legend rows cell by cell, suspects, findings with place and excerpt.
        u"1底座22正确"_s,
        u"2支撑臂<b>13错误"_s,
        u"3（无名称）00警告"_s,
        u"=4a&b\"c'd11未检查"_s,
        u"52"_s,
        u"121"_s,
        u"标号与名称不符"_s,
        NoSpace(input.findings[0].message),
        u"2:1底板2与<scri…"_s,
        u"附图未说明"_s,
        u"一个标号两个名称"_s,
        // The document text, and the page footer.
        u"底板2与<script>alert(1)</script>相连，A&B\"引号\"'x'。"_s,
        u"第1页，共"_s,
    };
    for (const QString& text : expected)
        EXPECT_TRUE(all.contains(text)) << text.toStdString() << "\nnot in\n" << all.toStdString();

    // At least one embedded font subset name must mention CJK.
    const QStringList subsets = EmbeddedSubsets(result.pdf);
    EXPECT_TRUE(std::any_of(subsets.begin(), subsets.end(), [](const QString& s) { return s.contains(u"CJK"_s); }))
        << subsets.join(u", "_s).toStdString();
    EXPECT_TRUE(result.pdf.contains("/FontFile")) << "fonts are embedded, not referenced";
}

// CJK fonts draw radicals (⽀ U+2F40) with the glyphs of ideographs (支);
// the text read back must be the ideographs that were written.
TEST(ReportPdf, TextReadsBackAsWrittenWhereRadicalsShareGlyphs)
{
    ReportInput input;
    // Each name uses ideographs that also exist as radical characters, so a read-back that kept
    // the radicals would fail the row match.
    const QString names[] = {u"支架"_s, u"长度"_s, u"齿轮"_s, u"车门"_s, u"一个"_s, u"工人"_s, u"风扇"_s, u"马达"_s};
    int numeral = 0;
    for (const QString& name : names)
        input.legend.addRow({QString::number(++numeral), name, 1, 1, StatusIcon::Ok});
    const ReportPdfResult result = MakeReportPdf(input);
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    const PdfContents contents = ReadPdf(result.pdf);
    ASSERT_TRUE(contents.error.isEmpty()) << contents.error.toStdString();
    const QString all = contents.joined();
    numeral = 0;
    for (const QString& name : names) {
        const QString row = QString::number(++numeral) + name + u"11正确"_s;
        EXPECT_TRUE(all.contains(row)) << row.toStdString() << "\nnot in\n" << all.toStdString();
    }
    // U+2E80 to U+2FDF covers the CJK Radicals Supplement and Kangxi Radicals blocks; no code
    // point from them may appear in the text read back.
    for (QChar c : all)
        EXPECT_FALSE(c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF) << "radical U+" << std::hex << int(c.unicode());
}

TEST(ReportPdf, ManyPagesEachWithItsNumber)
{
    ReportInput input = HostileReportInput();
    input.includeText = true;
    // 400 lines of text, with the scope reset so every line is in range, are enough to run past
    // three pages.
    QString text;
    for (int line = 1; line <= 400; ++line)
        text += u"第%1行：底座1与支撑臂2相连。\r\n"_s.arg(line);
    input.text = text;
    input.scope.reset();
    const ReportPdfResult result = MakeReportPdf(input);
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    const PdfContents contents = ReadPdf(result.pdf);
    ASSERT_TRUE(contents.error.isEmpty()) << contents.error.toStdString();
    const qsizetype pages = contents.pages.size();
    ASSERT_GT(pages, 3);
    // Footer of page n out of N with spaces removed, for example 第1页，共5页 when there are five
    // pages; the total must equal the number of pages ReadPdf found.
    for (qsizetype page = 0; page < pages; ++page) {
        const QString footer = u"第%1页，共%2页"_s.arg(page + 1).arg(pages);
        EXPECT_TRUE(NoSpace(contents.pages[page]).contains(footer)) << footer.toStdString();
    }
    EXPECT_TRUE(contents.joined().contains(u"第400行：底座1与支撑臂2相连。"_s));
}

// A short report whose first finding has hundreds of places: its row is
// listed short, so the 问题 table starts under its heading on page 1 rather
// than moving whole to page 2 (Qt's rich text does not split a row).
TEST(ReportPdf, TheFindingsOfAShortReportStayOnTheFirstPage)
{
    ReportInput input = HostileReportInput();
    input.includeText = true;
    Finding& many = input.findings.front();
    const FindingPlace first = many.places.front();
    many.places.assign(200, first);
    const ReportPdfResult result = MakeReportPdf(input);
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    const PdfContents contents = ReadPdf(result.pdf);
    ASSERT_TRUE(contents.error.isEmpty()) << contents.error.toStdString();
    ASSERT_GE(contents.pages.size(), 2);
    const QString firstPage = NoSpace(contents.pages[0]);
    // The findings header row, the first finding's message and the line with the count of 200
    // places must all be on page 1.
    for (const QString& text : {u"问题序号类型说明"_s, NoSpace(many.message), u"……共200处，以上为前5处"_s})
        EXPECT_TRUE(firstPage.contains(text)) << text.toStdString() << "\nnot on page 1:\n" << firstPage.toStdString();
}

TEST(PdfTextMap, FontSharesRadicalGlyphsWithIdeographs)
{
    const QString family = ReportPdfFontFamily();
    ASSERT_FALSE(family.isEmpty()) << "no CJK font installed (fonts-noto-cjk)";
    const QHash<char16_t, char16_t> map = SharedGlyphIdeographs(QRawFont::fromFont(QFont(family)));
    // Kangxi radicals, whose ideographs the font draws alike.
    EXPECT_EQ(map.value(0x2F40), 0x652F);  // ⽀ 支
    EXPECT_EQ(map.value(0x2F00), 0x4E00);  // ⼀ 一
    // Every target must lie in the CJK Unified Ideographs block, U+4E00 to U+9FFF.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        EXPECT_GE(it.value(), 0x4E00);
        EXPECT_LE(it.value(), 0x9FFF);
    }
    // A null raw font gives an empty map.
    EXPECT_TRUE(SharedGlyphIdeographs(QRawFont()).isEmpty());
}

TEST(PdfTextMap, RewritesOnlyTargetsOfToUnicodeMapsInPlace)
{
    const QHash<char16_t, char16_t> map = {{0x2F40, 0x652F}, {0x2ED3, 0x957F}};
    struct Case {
        const char* what;
        QByteArray before;
        QByteArray after;
        int changed;
    };
    // Only single-code-unit targets inside a begincmap…endcmap block are rewritten: entries of a
    // bfrange array, a bfrange covering one code, and bfchar targets. A range over several codes,
    // sources, two-unit targets, text outside a cmap and a cmap without an end stay as they are.
    // Lowercase hex such as <2f40> is matched and written back in uppercase, and the return value
    // counts the targets rewritten.
    const Case cases[] = {
        {"list of targets",
         "begincmap\n2 beginbfrange\n<0000> <0000> <0000>\n<0001> <0003> [<2F40> <67B6> <2ED3>]\nendbfrange\nendcmap",
         "begincmap\n2 beginbfrange\n<0000> <0000> <0000>\n<0001> <0003> [<652F> <67B6> <957F>]\nendbfrange\nendcmap",
         2},
        {"one code, one target", "begincmap\n1 beginbfrange\n<0004> <0004> <2f40>\nendbfrange\nendcmap",
         "begincmap\n1 beginbfrange\n<0004> <0004> <652F>\nendbfrange\nendcmap", 1},
        {"a range counting up is left alone", "begincmap\n1 beginbfrange\n<0004> <0005> <2F40>\nendbfrange\nendcmap",
         "begincmap\n1 beginbfrange\n<0004> <0005> <2F40>\nendbfrange\nendcmap", 0},
        {"sources are codes, not text", "begincmap\n1 beginbfchar\n<2F40> <0041>\n<0007> <2ED3>\nendbfchar\nendcmap",
         "begincmap\n1 beginbfchar\n<2F40> <0041>\n<0007> <957F>\nendbfchar\nendcmap", 1},
        {"two code units are left alone", "begincmap\n1 beginbfchar\n<0007> <D840DC00>\nendbfchar\nendcmap",
         "begincmap\n1 beginbfchar\n<0007> <D840DC00>\nendbfchar\nendcmap", 0},
        {"outside a cmap", "<2F40> beginbfchar\n<0001> <2F40>\nendbfchar",
         "<2F40> beginbfchar\n<0001> <2F40>\nendbfchar", 0},
        {"unterminated", "begincmap\n1 beginbfchar\n<0001> <2F40>\n", "begincmap\n1 beginbfchar\n<0001> <2F40>\n", 0},
    };
    for (const Case& c : cases) {
        QByteArray pdf = c.before;
        EXPECT_EQ(RemapToUnicode(pdf, map), c.changed) << c.what;
        EXPECT_EQ(pdf, c.after) << c.what;
    }
}

// The window may make a long report away from its event loop.
TEST(ReportPdf, MadeOnAWorkerThreadAsOnTheMainThread)
{
    // The result made on a worker thread must read back to the same text as one made on the test's
    // own thread.
    const ReportInput input = HostileReportInput();
    ReportPdfResult onWorker;
    std::thread worker([&] { onWorker = MakeReportPdf(input); });
    worker.join();
    ASSERT_TRUE(onWorker.ok()) << onWorker.message.toStdString();
    const PdfContents contents = ReadPdf(onWorker.pdf);
    ASSERT_TRUE(contents.error.isEmpty()) << contents.error.toStdString();
    EXPECT_EQ(contents.joined(), ReadPdf(MakeReportPdf(input).pdf).joined());
}
