/*
 * Tests RecognizeLegend, which reads free-form legend text into numeral/name rows. The text may
 * have headings, paragraph numbers, tables, list dashes, any dash, and separators with or without
 * blanks. Each parameterized case is checked twice: once against its expected rows, and once by
 * writing the rows with WriteRecognizedLegend and reading them back with the plain ReadLegendText.
 * Further tests pin down several things. Text already in the program's format must read exactly as
 * ReadLegendText reads it. RecognizeLegendWithDoubts must give the same rows plus one place per
 * row and a located doubt for each suspect row. TidyLegendText and WriteRecognizedLegend must
 * produce the program's format, quoting an item only where the reader would otherwise split it.
 */
#include "core/legend/LegendRecognition.h"

#include "core/legend/LegendText.h"

#include <gtest/gtest.h>

#include <QString>

#include <tuple>
#include <utility>
#include <vector>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace vorlane;
using namespace Qt::StringLiterals;

namespace {

using Rows = std::vector<std::pair<QString, QString>>;  // numeral, name

// Flattens a table into (numeral, name) pairs in iteration order, so comparisons ignore counts and
// status and a mismatch prints readably.
Rows NumeralsAndNames(const LegendTable& legend)
{
    Rows rows;
    for (const LegendEntry& row : legend)
        rows.emplace_back(row.numeral, row.name);
    return rows;
}

// Builds a table whose entries carry only numeral and name, leaving every other field of
// LegendEntry at its default.
LegendTable MakeLegend(const Rows& rows)
{
    LegendTable legend;
    for (const auto& [numeral, name] : rows)
        legend.addRow(LegendEntry{numeral, name});
    return legend;
}

// One recognition case; the label exists only so the PrintTo below can name a failing case instead
// of dumping the whole text.
struct RecognitionCase {
    const char* label;
    QString text;
    Rows expected;
};

void PrintTo(const RecognitionCase& c, std::ostream* os)
{
    *os << c.label;
}

class RecognizeLegendCases : public ::testing::TestWithParam<RecognitionCase> {};

// Order matters: rows must come out in the order their entries stand in the text, and pieces
// without a numeral are kept as rows with an empty numeral rather than dropped.
TEST_P(RecognizeLegendCases, GivesTheRowsInTextOrder)
{
    const RecognitionCase& c = GetParam();
    EXPECT_EQ(NumeralsAndNames(RecognizeLegend(c.text)), c.expected);
}

// What is written in the program's format reads back as the same rows.
TEST_P(RecognizeLegendCases, WrittenFormReadsBackTheSameRows)
{
    // Recognized rows must survive the program's writer and reader unchanged, so whatever
    // RecognizeLegend produces (blanks or semicolons inside names, empty numerals) has to be
    // expressible in the reader's format.
    const LegendTable rows = RecognizeLegend(GetParam().text);
    EXPECT_EQ(NumeralsAndNames(ReadLegendText(WriteRecognizedLegend(rows))), NumeralsAndNames(rows));
}

// Shared expectation for the cases that differ only in layout: the same three parts, numbered 1 to
// 3.
const Rows ThreeParts = {{"1", u"机座"_s}, {"2", u"托架"_s}, {"3", u"销钉"_s}};

// Note the contrast the cases draw: a ； or ， inside a closed bracket stays in the name, but a 。
// always ends the entry, and an unclosed bracket protects nothing.
INSTANTIATE_TEST_SUITE_P(
    Forms, RecognizeLegendCases,
    ::testing::Values(
        // Headings.
        RecognitionCase{"heading 图中 ended by a full-width colon", u"图中：1、机座；2、托架；3、销钉。"_s, ThreeParts},
        RecognitionCase{"heading ended by an ASCII colon", u"图中:1、机座;2、托架;3、销钉"_s, ThreeParts},
        RecognitionCase{"heading 附图标记说明 with a paragraph number after it",
                        u"附图标记说明：[0024] 1：机座，2：托架，3：销钉。"_s, ThreeParts},
        RecognitionCase{"heading 图中各附图标记", u"图中各附图标记：1、机座；2、托架；3、销钉；"_s, ThreeParts},
        RecognitionCase{"heading 附图中各标号", u"附图中各标号：1、机座；2、托架；3、销钉。"_s, ThreeParts},
        RecognitionCase{"heading 主要元件符号说明 on a line of its own", u"主要元件符号说明\n1 机座\n2 托架\n3 销钉"_s,
                        ThreeParts},
        RecognitionCase{"Markdown heading line", u"## 附图标记说明\r\n1、机座\r\n2、托架\r\n3、销钉"_s, ThreeParts},
        RecognitionCase{"heading ended by a comma, no separator after the numerals", u"图中,1机座、2托架、3销钉"_s,
                        ThreeParts},
        RecognitionCase{"the same as the editor holds it", u"图中，1机座、2托架、3销钉"_s, ThreeParts},
        // Paragraph numbers anywhere.
        RecognitionCase{"paragraph numbers of every kind between entries",
                        u"图中：[0035] 1、机座；【0036】2、托架；［0037］3、销钉；"_s, ThreeParts},
        RecognitionCase{"entries over several numbered paragraphs with a blank line",
                        u"[0038] 1、机座；\r\n\r\n[0039] 2、托架；[0040] 3、销钉；"_s, ThreeParts},
        // Numeral–name separators.
        RecognitionCase{"hyphen and ASCII semicolons", u"1-机座; 2-托架; 3-销钉;"_s, ThreeParts},
        RecognitionCase{"full stop, full-width full stop, dashes",
                        u"1.机座；2．托架；3—销钉；4–挡板；5－滑轨"_s,
                        {{"1", u"机座"_s}, {"2", u"托架"_s}, {"3", u"销钉"_s}, {"4", u"挡板"_s}, {"5", u"滑轨"_s}}},
        RecognitionCase{"blanks between numeral and name, and between entries", u"1 机座  2 托架 3　销钉"_s,
                        ThreeParts},
        RecognitionCase{"为 between numeral and name", u"图中：1为机座，2为托架，3为销钉。"_s, ThreeParts},
        // Entry separators.
        RecognitionCase{"stray spaces around the separators",
                        u"1-储气罐 ,2-卡环 , 3 - 销钉"_s,
                        {{"1", u"储气罐"_s}, {"2", u"卡环"_s}, {"3", u"销钉"_s}}},
        RecognitionCase{"line breaks", u"1、机座\n2、托架\r\n3、销钉"_s, ThreeParts},
        RecognitionCase{"blanks before a new numeral", u"1、机座 2、托架 3、销钉"_s, ThreeParts},
        RecognitionCase{"commas", u"1：机座，2：托架，3：销钉。"_s, ThreeParts},
        // Table bars, table rules and list dashes.
        RecognitionCase{"list dashes and a table",
                        u"图中:\n- [0017] 1-机座; 2-托架;\n\n| [0019] | 3-销钉; | 4-挡板; |\n"
                        u"|--------|-------|--------|\n| [0020] | 5-滑轨。 |        |"_s,
                        {{"1", u"机座"_s}, {"2", u"托架"_s}, {"3", u"销钉"_s}, {"4", u"挡板"_s}, {"5", u"滑轨"_s}}},
        RecognitionCase{"table with an alignment row",
                        u"| 1 | 机座 |\n| :--- | ---: |\n| 2 | 托架 |"_s,
                        {{"1", u"机座"_s}, {"2", u"托架"_s}}},
        // Labels.
        RecognitionCase{"letter labels", u"A、原始位置；B、偏移位置"_s, {{"A", u"原始位置"_s}, {"B", u"偏移位置"_s}}},
        RecognitionCase{"compound labels, with the blank of a conversion",
                        u"2- 1：传动件，2- 1- 1：齿面，2-1-1-1：齿顶"_s,
                        {{"2-1", u"传动件"_s}, {"2-1-1", u"齿面"_s}, {"2-1-1-1", u"齿顶"_s}}},
        RecognitionCase{"letters with digits and primes",
                        u"21a、左侧板；10'、偏移后机座；E12、端子；G1、齿轮；11W、电机"_s,
                        {{"21a", u"左侧板"_s},
                         {"10'", u"偏移后机座"_s},
                         {"E12", u"端子"_s},
                         {"G1", u"齿轮"_s},
                         {"11W", u"电机"_s}}},
        RecognitionCase{"compound labels with no separator",
                        u"2-1机座、2-2托架"_s,
                        {{"2-1", u"机座"_s}, {"2-2", u"托架"_s}}},
        RecognitionCase{"a hyphen legend reads a name that starts with digits",
                        u"1-12V电源；2-托架"_s,
                        {{"1", u"12V电源"_s}, {"2", u"托架"_s}}},
        RecognitionCase{"compound label followed by a hyphen separator",
                        u"2-1-传动件；2-2-齿面"_s,
                        {{"2-1", u"传动件"_s}, {"2-2", u"齿面"_s}}},
        // Names.
        RecognitionCase{"line-wrap blank between ideographs removed",
                        u"1、导向 滑块；2、第一 连杆"_s,
                        {{"1", u"导向滑块"_s}, {"2", u"第一连杆"_s}}},
        RecognitionCase{"other blanks in a name stay",
                        u"1、M8 螺栓；2、LED 灯"_s,
                        {{"1", u"M8 螺栓"_s}, {"2", u"LED 灯"_s}}},
        RecognitionCase{
            "names with digits, letters and hyphens",
            u"1、M8螺栓；2、第一连杆；3、T-型槽；4、O型圈；5、2号托架"_s,
            {{"1", u"M8螺栓"_s}, {"2", u"第一连杆"_s}, {"3", u"T-型槽"_s}, {"4", u"O型圈"_s}, {"5", u"2号托架"_s}}},
        RecognitionCase{"separators inside brackets belong to the name",
                        u"1、机座（含底板，侧板）；2、托架"_s,
                        {{"1", u"机座（含底板，侧板）"_s}, {"2", u"托架"_s}}},
        RecognitionCase{"a bracket that does not close protects nothing",
                        u"1、机座（含；2、托架"_s,
                        {{"1", u"机座（含"_s}, {"2", u"托架"_s}}},
        RecognitionCase{"a full stop ends an entry even inside brackets",
                        u"1、机座（甲。乙）；2、托架"_s,
                        {{"1", u"机座（甲"_s}, {"", u"乙）"_s}, {"2", u"托架"_s}}},
        RecognitionCase{"a name's tail wrapped onto the next line",
                        u"1、机座；2、导向\n滑块；3、销钉"_s,
                        {{"1", u"机座"_s}, {"2", u"导向滑块"_s}, {"3", u"销钉"_s}}},
        // Names that start with ASCII letters, in lists without separators.
        RecognitionCase{"Latin-initial names in an unseparated list",
                        u"图中：1底座、2支架、3 T形块、4螺栓。"_s,
                        {{"1", u"底座"_s}, {"2", u"支架"_s}, {"3", u"T形块"_s}, {"4", u"螺栓"_s}}},
        RecognitionCase{
            "shape letters and a blank inside the name",
            u"1底座、5 L型支架、6 U 型卡箍、7L型板、8LED灯"_s,
            {{"1", u"底座"_s}, {"5", u"L型支架"_s}, {"6", u"U 型卡箍"_s}, {"7", u"L型板"_s}, {"8", u"LED灯"_s}}},
        // Shared entries: one row per numeral.
        RecognitionCase{"numerals sharing a name",
                        u"20、机架；21，22、连杆；3A1，3A2、卡爪；7M1，8M1、活动部；23、销钉"_s,
                        {{"20", u"机架"_s},
                         {"21", u"连杆"_s},
                         {"22", u"连杆"_s},
                         {"3A1", u"卡爪"_s},
                         {"3A2", u"卡爪"_s},
                         {"7M1", u"活动部"_s},
                         {"8M1", u"活动部"_s},
                         {"23", u"销钉"_s}}},
        RecognitionCase{"a shared entry joined by 、",
                        u"21、22、连杆；23、销钉"_s,
                        {{"21", u"连杆"_s}, {"22", u"连杆"_s}, {"23", u"销钉"_s}}},
        // Every dash.
        RecognitionCase{"non-breaking hyphens",
                        u"1‑底架，2‑立柱，2‑1‑横梁"_s,
                        {{"1", u"底架"_s}, {"2", u"立柱"_s}, {"2-1", u"横梁"_s}}},
        RecognitionCase{"every dash as the separator",
                        u"1‐甲件；2‒乙件；3–丙件；4−丁件；5﹣戊件；6－己件"_s,
                        {{"1", u"甲件"_s},
                         {"2", u"乙件"_s},
                         {"3", u"丙件"_s},
                         {"4", u"丁件"_s},
                         {"5", u"戊件"_s},
                         {"6", u"己件"_s}}},
        RecognitionCase{"compound labels with other dashes and an ideographic space",
                        u"2‑1：传动件，2–1–1：齿面，2-　2：齿顶"_s,
                        {{"2-1", u"传动件"_s}, {"2-1-1", u"齿面"_s}, {"2-2", u"齿顶"_s}}},
        // Nothing silently lost.
        RecognitionCase{"a piece without numeral becomes a row of its own",
                        u"1、机座；托架；2、销钉"_s,
                        {{"1", u"机座"_s}, {"", u"托架"_s}, {"2", u"销钉"_s}}},
        RecognitionCase{"a short line of its own after an open name is no tail",
                        u"1、机座\n具体实施方式"_s,
                        {{"1", u"机座"_s}, {"", u"具体实施方式"_s}}},
        RecognitionCase{"a colon after the first entry is no heading",
                        u"1、机座；其中：2、托架"_s,
                        {{"1", u"机座"_s}, {"", u"其中"_s}, {"2", u"托架"_s}}},
        RecognitionCase{"a word is not a letter label", u"1、机座；LED灯"_s, {{"1", u"机座"_s}, {"", u"LED灯"_s}}},
        RecognitionCase{"an empty name is kept", u"1、；2、托架"_s, {{"1", ""}, {"2", u"托架"_s}}},
        // Edges.
        RecognitionCase{"empty text", QString(), {}},
        RecognitionCase{"blanks and separators only", u" ；\r\n， 。"_s, {}},
        RecognitionCase{"heading alone", u"图中："_s, {}},
        RecognitionCase{"quotation mark in a name", u"1、\"Z\"形件"_s, {{"1", u"\"Z\"形件"_s}}},
        RecognitionCase{"name with a semicolon inside brackets",
                        u"1、机座（甲；乙）"_s,
                        {{"1", u"机座（甲；乙）"_s}}}));

// A legend in the program's own format reads as the program's reader reads it.
TEST(RecognizeLegend, ProgramFormatReadsAsTheProgramReadsIt)
{
    // Each text is valid program format, including an item split only at its first 、 ("1、底座、大")
    // and numerals out of order; the recognizer must not reinterpret any of them.
    for (const QString& text : {u"1、底座；2、支架；3、螺栓。"_s, u"1、底座\r\n2、支架"_s, u"10、底座；2、支架"_s,
                                u"1、底座、大；2、支架"_s}) {
        // Attaches the text to any failure inside this iteration, since the loop otherwise gives
        // no way to tell which text failed.
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(NumeralsAndNames(RecognizeLegend(text)), NumeralsAndNames(ReadLegendText(text)));
    }
}

// Expected doubts per case; row indexes the recognized rows, and the string is the span of the
// input (offset, length) that the doubt points at.
struct DoubtCase {
    const char* label;
    QString text;
    std::vector<std::tuple<LegendDoubtKind, int, QString>> doubts;  // kind, row, the text read for the row
};

TEST(RecognizeLegendWithDoubts, MarksTheRowsThatLookMisread)
{
    // The spans include the trailing separator. For example, "托架；" in "1、机座；托架；2、销钉" is row 1,
    // flagged NoNumeral. The last entry "1、底座" ends the text, so its span has no separator. A
    // repeated numeral is a doubt only when the name differs.
    const std::vector<DoubtCase> cases = {
        {"a clean legend", u"图中：1、底座；2、支架；21，22、连杆。"_s, {}},
        {"a piece without a numeral", u"1、机座；托架；2、销钉"_s, {{LegendDoubtKind::NoNumeral, 1, u"托架；"_s}}},
        {"a numeral given twice", u"1、机座；2、托架；1、底座"_s, {{LegendDoubtKind::NumeralTwice, 2, u"1、底座"_s}}},
        {"the same row twice is no doubt", u"1、机座；1、机座"_s, {}},
        {"a name holding another entry",
         u"1、底座2、支架；3、销钉"_s,
         {{LegendDoubtKind::HoldsEntry, 0, u"1、底座2、支架；"_s}}},
        {"names with numbers are no entries", u"1、2号托架；2、M8螺栓；3、第1连杆；4、轴承6205"_s, {}},
    };
    for (const DoubtCase& c : cases) {
        // The doubt-reporting variant must not change what is recognized, so its rows are compared
        // with the plain RecognizeLegend.
        const RecognizedLegend recognized = RecognizeLegendWithDoubts(c.text);
        EXPECT_EQ(NumeralsAndNames(recognized.rows), NumeralsAndNames(RecognizeLegend(c.text))) << c.label;
        // ASSERT rather than EXPECT: the rest of the iteration assumes exactly one place per row.
        ASSERT_EQ(recognized.places.size(), static_cast<size_t>(recognized.rows.rowCount())) << c.label;
        std::vector<std::tuple<LegendDoubtKind, int, QString>> doubts;
        for (const LegendDoubt& doubt : recognized.doubts) {
            // The doubt's offset and length must lie inside the input text for sliced to take the
            // span.
            doubts.emplace_back(doubt.kind, doubt.row, c.text.sliced(doubt.offset, doubt.length));
            // Every doubt carries a message for the user, whatever its kind.
            EXPECT_FALSE(doubt.message.isEmpty()) << c.label;
        }
        EXPECT_EQ(doubts, c.doubts) << c.label;
        // The rows alone give the same doubts, without places.
        EXPECT_EQ(LegendRowDoubts(recognized.rows).size(), c.doubts.size()) << c.label;
    }
}

// Tidying recognizes and rewrites: separators become 、 and ；, the text ends with 。, and headings
// and paragraph numbers vanish. "2- 1" becomes "2-1". Empty input gives just "。", the writer's
// form for an empty table.
TEST(TidyLegendText, WritesTheProgramFormat)
{
    EXPECT_EQ(TidyLegendText(u"图中：1-机座; 2-托架"_s), u"1、机座；2、托架。"_s);
    EXPECT_EQ(TidyLegendText(u"附图标记说明：[0024] 1：机座，2- 1：托架。"_s), u"1、机座；2-1、托架。"_s);
    EXPECT_EQ(TidyLegendText(QString()), u"。"_s);
}

TEST(WriteRecognizedLegend, EqualsTheProgramWriterWithoutBlanks)
{
    // A quotation mark inside an item, not at its start, is ordinary to the reader. So this table,
    // with no blanks or ； in any item, needs no quoting.
    const LegendTable plain = MakeLegend({{"1", u"机座"_s}, {"", u"托架"_s}, {"2-1", u"\"Z\"形件"_s}});
    EXPECT_EQ(WriteRecognizedLegend(plain), WriteLegendText(plain));
}

TEST(WriteRecognizedLegend, QuotesItemsTheReaderWouldSplit)
{
    // Each item here would be split by the reader: a blank, a ；, or a blank plus quotation marks.
    // The unnumbered row writes as an item starting with 、.
    const LegendTable rows =
        MakeLegend({{"1", u"M8 螺栓"_s}, {"2", u"甲；乙"_s}, {"", u"\"引号\" 件"_s}, {"3", u"托架"_s}});
    // Items the reader would split are wrapped in quotation marks with inner quotation marks
    // doubled. The plain last item is written as is.
    EXPECT_EQ(WriteRecognizedLegend(rows), u"\"1、M8 螺栓\"；\"2、甲；乙\"；\"、\"\"引号\"\" 件\"；3、托架。"_s);
    // The quoted form must read back to exactly these rows.
    EXPECT_EQ(NumeralsAndNames(ReadLegendText(WriteRecognizedLegend(rows))), NumeralsAndNames(rows));
}

}  // namespace
