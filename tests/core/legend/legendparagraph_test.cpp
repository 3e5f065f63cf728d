/*
 * Tests FindLegendParagraph, which finds a document's figure-legend paragraph and reads its rows.
 * Each document case states the paragraph and rows expected. The test checks the 1-based span, the
 * text and the rows, and that the rows equal what RecognizeLegend reads from the found text alone.
 * Further tests cover doubts about rows and the choice of the first legend. Seeded random text
 * checks span bounds and a write-read round trip of recognized rows.
 */
#include "core/legend/LegendParagraph.h"

#include "core/legend/Labels.h"
#include "core/legend/LegendRecognition.h"
#include "core/legend/LegendText.h"

#include <gtest/gtest.h>

#include <QString>

#include <random>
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

// Keeps only numeral and name, so counts and icons play no part in the comparisons.
Rows NumeralsAndNames(const LegendTable& legend)
{
    Rows rows;
    for (const LegendEntry& row : legend)
        rows.emplace_back(row.numeral, row.name);
    return rows;
}

struct FindCase {
    const char* label;
    QString document;  // as the editor holds it: CR LF, full-width punctuation
    QString legend;    // the paragraph expected, empty when none
    Rows rows;
};

void PrintTo(const FindCase& c, std::ostream* os)
{
    *os << c.label;
}

class FindLegendParagraphCases : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindLegendParagraphCases, FindsTheSpanAndItsRows)
{
    const FindCase& c = GetParam();
    const LegendParagraph found = FindLegendParagraph(c.document);
    // An empty expected paragraph means none may be found, and the legend must then be empty.
    if (c.legend.isEmpty()) {
        EXPECT_FALSE(found.found);
        EXPECT_TRUE(found.legend.isEmpty());
        return;
    }
    ASSERT_TRUE(found.found);
    EXPECT_EQ(found.text, c.legend);
    // span.index is 1-based: one more than the paragraph's index in the document.
    EXPECT_EQ(found.span.index, c.document.indexOf(c.legend) + 1);
    EXPECT_EQ(found.span.length, c.legend.size());
    EXPECT_EQ(NumeralsAndNames(found.legend), c.rows);
    // The rows must equal recognition of the found text alone, so finding adds nothing the text
    // does not carry.
    EXPECT_EQ(NumeralsAndNames(found.legend), NumeralsAndNames(RecognizeLegend(found.text)));
}

const Rows TwoParts = {{"1", u"机座"_s}, {"2", u"托架"_s}};

// The paragraph starts at its heading word and may run across paragraph numbers, list markers and
// table rows, ending before prose or a heading. "2- 1" reads as "2-1", and a name broken by line
// breaks is joined. "21，22、连杆" gives two rows, and a name without numeral gets an empty numeral.
INSTANTIATE_TEST_SUITE_P(
    Documents, FindLegendParagraphCases,
    ::testing::Values(
        FindCase{"inside a line of numbered figure paragraphs",
                 u"# 附图说明\r\n\r\n[0050] 图1是主视图；[0051] 图2是侧视图。[0052] 图中：1、机座；2、托架。\r\n\r\n"
                 u"# 具体实施方式\r\n\r\n[0053] 机座1上设有托架2。"_s,
                 u"图中：1、机座；2、托架。"_s, TwoParts},
        FindCase{"over several numbered paragraphs, ending before prose",
                 u"[0033] 图10是示意图；[0034] 图中各附图标记：[0035] 1、机座；11、底板；[0036] 2、托架；\r\n\r\n"
                 u"[0037] 21、横梁；[0038] 限定X为机座的轴向。\r\n\r\n# 具体实施方式"_s,
                 u"图中各附图标记：[0035] 1、机座；11、底板；[0036] 2、托架；\r\n\r\n[0037] 21、横梁；"_s,
                 {{"1", u"机座"_s}, {"11", u"底板"_s}, {"2", u"托架"_s}, {"21", u"横梁"_s}}},
        FindCase{"a heading paragraph of its own, commas and compound labels",
                 u"[0022] 图6为局部视图。[0023] 附图标记说明：[0024] 1：机座，2：托架，2- 1：横梁，2- 1- 1："
                 u"齿面。\r\n\r\n# 具体实施方式\r\n\r\n[0025] 机座1。"_s,
                 u"附图标记说明：[0024] 1：机座，2：托架，2- 1：横梁，2- 1- 1：齿面。"_s,
                 {{"1", u"机座"_s}, {"2", u"托架"_s}, {"2-1", u"横梁"_s}, {"2-1-1", u"齿面"_s}}},
        FindCase{
            "list items and a table",
            u"[0015] 图1为立体图。\r\n\r\n- [0016] 图中：\r\n- [0017] 1-机座； 2-托架；\r\n\r\n"
            u"| [0018] | 3-销钉； | 4-挡板； |\r\n|--------|-------|--------|\r\n| [0019] | 5-滑轨。 |        |\r\n\r\n"
            u"### 具体实施方式\r\n\r\n[0020] 机座1。"_s,
            u"图中：\r\n- [0017] 1-机座； 2-托架；\r\n\r\n| [0018] | 3-销钉； | 4-挡板； |\r\n"
            u"|--------|-------|--------|\r\n| [0019] | 5-滑轨。"_s,
            {{"1", u"机座"_s}, {"2", u"托架"_s}, {"3", u"销钉"_s}, {"4", u"挡板"_s}, {"5", u"滑轨"_s}}},
        FindCase{
            "a section with a Markdown heading line",
            u"## 附图说明\r\n图1为主视图。\r\n## 附图标记说明\r\n1、机座\r\n2、托架\r\n## 具体实施方式\r\n机座1。"_s,
            u"附图标记说明\r\n1、机座\r\n2、托架"_s, TwoParts},
        FindCase{"a heading ended by a comma, after the figure sentence",
                 u"图1为主视图。图中，1机座、2托架。\r\n具体实施方式"_s, u"图中，1机座、2托架。"_s, TwoParts},
        FindCase{"a name wrapped onto the next line",
                 u"[0052] 图中：1、机座；2、导向\r\n\r\n滑块；3、销钉。\r\n\r\n# 具体实施方式"_s,
                 u"图中：1、机座；2、导向\r\n\r\n滑块；3、销钉。"_s,
                 {{"1", u"机座"_s}, {"2", u"导向滑块"_s}, {"3", u"销钉"_s}}},
        FindCase{"an open last entry before a bare heading line",
                 u"图中：1、机座；2、托架\r\n具体实施方式\r\n机座1。"_s, u"图中：1、机座；2、托架"_s, TwoParts},
        FindCase{"a heading word in prose is passed over",
                 u"[0020] 图中，机座1与托架2相连。\r\n[0030] 图中：1、机座；2、托架。"_s, u"图中：1、机座；2、托架。"_s,
                 TwoParts},
        FindCase{
            "a heading followed by prose only", u"[0030] 图中：机座1与托架2相连。\r\n[0031] 机座1。"_s, QString(), {}},
        FindCase{"a figure description only",
                 u"# 附图说明\r\n[0018] 图1是主视图；\r\n# 具体实施方式\r\n[0020] 机座1（图中未示意）。"_s,
                 QString(),
                 {}},
        FindCase{
            "shared entries and a row without numeral do not end a legend over many paragraphs",
            u"[0034] 图中各附图标记：[0035] 1、大腿；11、出线口；[0036] 21，22、连杆；[0037] 3、小腿；托架盖；4、销钉；"
            u"[0038] 限定X为大腿的轴向。"_s,
            u"图中各附图标记：[0035] 1、大腿；11、出线口；[0036] 21，22、连杆；[0037] 3、小腿；托架盖；4、销钉；"_s,
            {{"1", u"大腿"_s},
             {"11", u"出线口"_s},
             {"21", u"连杆"_s},
             {"22", u"连杆"_s},
             {"3", u"小腿"_s},
             {"", u"托架盖"_s},
             {"4", u"销钉"_s}}},
        FindCase{"prose after the last entry of a paragraph is left out",
                 u"图中：1、机座；2、托架。本实用新型的工作原理如下：机座1。"_s, u"图中：1、机座；2、托架。"_s,
                 TwoParts},
        FindCase{"every dash", u"图中：1‑机座，2‑托架。\r\n具体实施方式"_s, u"图中：1‑机座，2‑托架。"_s, TwoParts},
        FindCase{"empty text", QString(), QString(), {}}));

TEST(FindLegendParagraph, DoubtsInTheDocument)
{
    // A row without a numeral, with its place in the document.
    const QString loose = u"[0030] 图1为主视图。[0031] 图中：1、机座；托架；2、销钉。\r\n具体实施方式"_s;
    // Row counts from 0 and offset indexes the document from 0, unlike span.index.
    LegendParagraph found = FindLegendParagraph(loose);
    ASSERT_TRUE(found.found);
    ASSERT_EQ(found.doubts.size(), 1u);
    EXPECT_EQ(found.doubts[0].kind, LegendDoubtKind::NoNumeral);
    EXPECT_EQ(found.doubts[0].row, 1);
    EXPECT_EQ(loose.sliced(found.doubts[0].offset, found.doubts[0].length), u"托架；"_s);

    // A legend that ends while a later paragraph goes on with entries.
    const QString cut =
        u"图中：1、机座；2、托架。\r\n[0040] 以下说明连接方式。\r\n[0041] 3、销钉；4、挡板；\r\n具体实施方式"_s;
    // The legend stops at "2、托架。" though a later paragraph continues with entries; those entries
    // are not taken in, and a ContinuesAfter doubt falls on that last row.
    found = FindLegendParagraph(cut);
    ASSERT_TRUE(found.found);
    EXPECT_EQ(NumeralsAndNames(found.legend), TwoParts);
    ASSERT_EQ(found.doubts.size(), 1u);
    EXPECT_EQ(found.doubts[0].kind, LegendDoubtKind::ContinuesAfter);
    EXPECT_EQ(found.doubts[0].row, 1);
    EXPECT_EQ(cut.sliced(found.doubts[0].offset, found.doubts[0].length), u"2、托架。"_s);

    // Prose after it: no doubt.
    found =
        FindLegendParagraph(u"图中：1、机座；2、托架。\r\n[0040] 以下说明连接方式。\r\n[0041] 机座1上设有托架2。"_s);
    ASSERT_TRUE(found.found);
    EXPECT_TRUE(found.doubts.empty());
}

TEST(FindLegendParagraph, TakesTheFirstLegend)
{
    const QString document = u"图中：1、机座。\r\n其他。\r\n图中：2、托架。"_s;
    // Of two legend paragraphs only the first, at the start of the document, is taken, with its
    // one row.
    const LegendParagraph found = FindLegendParagraph(document);
    ASSERT_TRUE(found.found);
    EXPECT_EQ(found.span.index, 1);
    EXPECT_EQ(NumeralsAndNames(found.legend), (Rows{{"1", u"机座"_s}}));
}

// Any text: the span is the text returned, its rows are what recognition
// reads from it, and every row reads back from the written form.
TEST(FindLegendParagraph, ConsistentOnAnyText)
{
    // The pieces mix heading words and label parts with separators and both blank kinds. They add
    // CR LF, a lone LF, paragraph numbers, brackets, a quote and a character taking two UTF-16
    // units, so odd boundaries come up often.
    static const QString pieces[] = {u"图中："_s, u"附图标记说明"_s,
                                     u"图中"_s,   "1",
                                     "12",        "2-",
                                     "1",         "a",
                                     "A",         "'",
                                     u"、"_s,     u"："_s,
                                     ":",         "-",
                                     u"—"_s,      ".",
                                     u"为"_s,     u"；"_s,
                                     u"，"_s,     u"。"_s,
                                     "|",         "#",
                                     "- ",        " ",
                                     u"\u3000"_s, "\r\n",
                                     "\n",        "[0012]",
                                     u"【3】"_s,  "[",
                                     u"（"_s,     u"）"_s,
                                     u"机座"_s,   u"导向"_s,
                                     u"滑块"_s,   u"具体实施方式"_s,
                                     "\"",        u"\U00020000"_s};
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> piece(0, static_cast<int>(std::size(pieces)) - 1);
        // Lengths of 0 to 40 pieces include the empty text.
        std::uniform_int_distribution<int> length(0, 40);
        QString text;
        for (int k = length(random); k > 0; --k)
            text.append(pieces[piece(random)]);
        const LegendParagraph found = FindLegendParagraph(text);
        const std::string where = "seed " + std::to_string(seed) + " text '" + text.toStdString() + "'";
        if (found.found) {
            // A found span must lie inside the text, and slicing at span.offset() for its length
            // must give back the reported text.
            ASSERT_GE(found.span.index, 1) << where;
            ASSERT_LE(found.span.end(), text.size()) << where;
            ASSERT_EQ(found.text, text.sliced(found.span.offset(), found.span.length)) << where;
            ASSERT_FALSE(found.legend.isEmpty()) << where;
        }
        // Recognition runs on the whole text, apart from the search.
        const LegendTable rows = RecognizeLegend(text);
        // Writing the rows and reading them back must keep every numeral and name.
        ASSERT_EQ(NumeralsAndNames(ReadLegendText(WriteRecognizedLegend(rows))), NumeralsAndNames(rows)) << where;
        for (const LegendEntry& row : rows) {
            // Every numeral, an empty one included, has a kind other than Other, and every name is
            // trimmed and free of 。 and line breaks.
            ASSERT_NE(ClassifyLabel(row.numeral), LabelKind::Other) << where;
            ASSERT_FALSE(row.name.contains(u'。') || row.name.contains(u'\n') || row.name.contains(u'\r')) << where;
            ASSERT_EQ(row.name, row.name.trimmed()) << where;
        }
    }
}

}  // namespace
