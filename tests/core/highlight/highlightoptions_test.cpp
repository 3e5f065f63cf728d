/*
 * Checks that the option-aware highlighters colour exactly the spans the check counts. Parse turns
 * each case's marked string into plain document text and the ranges expected. These are compared
 * with LegendHighlight for one row of a four-row legend, or with SuspectHighlight for the numeral
 * "1". A seeded random test holds the strict options to the option-less overloads. A last test
 * covers a name that fails as a pattern and a row past the end.
 */
#include "core/highlight/Highlight.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace vorlane {

// Found by argument-dependent lookup, so a failed comparison of range vectors prints each range
// readably, with the colour as its integer value.
void PrintTo(const HLColorRange& r, std::ostream* os)
{
    *os << "{position " << r.position << ", length " << r.length << ", color " << static_cast<int>(r.color) << "}";
}

namespace {

using namespace Qt::StringLiterals;

// Texts are written with markers around what should be coloured: ⟦…⟧ in the
// numeral colour, ⟪…⟫ in the name colour. The markers are removed to get the
// document text (line breaks CR LF) and turned into the expected ranges:
// every ⟦⟧ range in text order, then every ⟪⟫ range, positions counted one
// for each CR LF.
struct Marked {
    QString text;
    std::vector<HLColorRange> expected;
};

// Only one marker is open at a time: each opening marker overwrites open and openUnits, so markers
// must not nest. For "⟪机座⟫⟦1⟧" the text is "机座1", the numeral range is {2, 1} and the name range
// is {0, 2}.
Marked Parse(const QString& marked, HighlightColor first)
{
    Marked out;
    std::vector<HLColorRange> names;
    RichPosition position = 0;
    RichPosition open = -1;
    // Text length in UTF-16 units when the marker opened; a range's length is the units appended
    // since, while its position counts document positions.
    qsizetype openUnits = 0;
    for (qsizetype i = 0; i < marked.size(); ++i) {
        const QChar c = marked[i];
        if (c == u'⟦' || c == u'⟪') {
            open = position;
            openUnits = out.text.size();
        } else if (c == u'⟧') {
            out.expected.push_back({open, out.text.size() - openUnits, first});
        } else if (c == u'⟫') {
            names.push_back({open, out.text.size() - openUnits, HighlightColor::LegendName});
        } else {
            out.text.append(c);
            // An LF directly after CR does not advance the position, so in "a\r\nb" the b is at
            // position 2 though its text index is 3.
            if (!(c == u'\n' && i > 0 && marked[i - 1] == u'\r'))
                ++position;
        }
    }
    out.expected.insert(out.expected.end(), names.begin(), names.end());
    return out;
}

LegendTable Legend(std::initializer_list<std::pair<const char*, QString>> rows)
{
    LegendTable legend;
    for (const auto& [numeral, name] : rows)
        legend.addRow(LegendEntry{QString::fromUtf8(numeral), name});
    return legend;
}

// The three options of a real description; counting as written and the
// mode by form off (their cases are below).
constexpr CheckOptions ThreeOptions{true, true, true, false, false};

// A row of -1 switches both the highlighter and the colour Parse gives ⟦⟧ ranges to the suspect
// ones; the as-written cases replace ThreeOptions with a value-initialized CheckOptions.
struct Case {
    const char* label;
    QString marked;
    int row;  // the legend row highlighted; -1: the suspect "1"
    CheckOptions options = ThreeOptions;
};

// Prints only the label, so a failing case is named by it rather than by its parameter bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.label;
}

// Rows: 0 "1" 机座, 1 "2" 托架, 2 "2-1" 横梁, 3 "A" 原始位置.
const LegendTable Rows = Legend({{"1", u"机座"_s}, {"2", u"托架"_s}, {"2-1", u"横梁"_s}, {"A", u"原始位置"_s}});

class HighlightWithOptions : public ::testing::TestWithParam<Case> {};

TEST_P(HighlightWithOptions, ColoursWhatTheCheckCounts)
{
    const Case& c = GetParam();
    // Suspect cases mark no ⟪⟫ names, so their expected list holds only Suspect ranges.
    const Marked marked = Parse(c.marked, c.row < 0 ? HighlightColor::Suspect : HighlightColor::LegendNumeral);
    const std::vector<HLColorRange> got = c.row < 0 ? SuspectHighlight(marked.text, u"1", Rows, c.options)
                                                    : LegendHighlight(marked.text, Rows, c.row, c.options);
    EXPECT_EQ(got, marked.expected);
}

// In the compound case "⟦2- 1⟧" with its blank is one range of four units, while "如图2-1" and
// "12-1" stay uncoloured; in the first case "[0001]", "[1]" and "【1】" stay uncoloured.
INSTANTIATE_TEST_SUITE_P(
    Cases, HighlightWithOptions,
    ::testing::Values(Case{"paragraph numbers are no numerals", u"[0001] ⟪机座⟫⟦1⟧，[1]与【1】。"_s, 0},
                      Case{"suspect: paragraph numbers left out, figure numbers kept", u"[1] 图⟦1⟧与⟦1⟧"_s, -1},
                      Case{"only from the embodiment heading on", u"一种机座1。\r\n具体实施方式\r\n⟪机座⟫⟦1⟧。"_s, 0},
                      Case{"suspect only in the scope", u"型号1。\r\n# 具体实施方式\r\n编号⟦1⟧。"_s, -1},
                      Case{"a compound label whole, also with the blank of a conversion",
                           u"⟪横梁⟫⟦2-1⟧与⟪横梁⟫⟦2- 1⟧，如图2-1，12-1。"_s, 2},
                      Case{"digits inside a compound label are not the row's numeral",
                           u"⟪托架⟫⟦2⟧与横梁2-1，图2-1，⟦2⟧-5。"_s, 1},
                      Case{"digits inside a compound label are no suspect", u"横梁2-1与⟦1⟧。"_s, -1},
                      Case{"a letter label directly after its name", u"从⟪原始位置⟫⟦A⟧到位置A，A型。"_s, 3},
                      Case{"claims: from the first comma of a line with the keyword, other lines whole",
                           u"1. 一种装置2-1，其特征在于，⟪横梁⟫（⟦2-1⟧）。\r\n2. 装置⟦2-1⟧，⟪横梁⟫⟦2-1⟧。"_s, 2},
                      Case{"claims: paragraph numbers count", u"1. 一种装置，其特征在于，⟪机座⟫【⟦1⟧】。"_s, 0},
                      // Counting as written.
                      Case{"as written: figure lists and quantities are no numerals",
                           u"如图1和2所示，⟪托架⟫⟦2⟧长2.5毫米，转2次，见图2、3，⟪托架⟫⟦2⟧。"_s, 1, CheckOptions{}},
                      Case{"as written: no suspect in a figure list or a quantity", u"如图2和1所示，1.5倍，编号⟦1⟧。"_s,
                           -1, CheckOptions{}},
                      Case{"as written: claims count whole lines but claim numbers and references",
                           u"1. 一种⟪机座⟫（⟦1⟧），包括托架（2）。\r\n2. 根据权利要求1所述的装置，⟪机座⟫（⟦1⟧）。"_s, 0,
                           CheckOptions{}},
                      Case{"as written: a name through a line-wrap blank", u"⟪机 座⟫⟦1⟧与⟪机　座⟫⟦1⟧，机  座。"_s, 0,
                           CheckOptions{}}));

// With the options off every highlight is exactly the program's own.
TEST(HighlightWithOptions, StrictEqualsTheProgramsHighlight)
{
    // The pieces include paragraph numbers, 图, the embodiment heading, CR LF and ClaimsKeyword,
    // the inputs the options react to, so any difference between the strict and option-less
    // results is likely to show.
    static const QString pieces[] = {"1",       "2",        "12",          "2-1",        "2- 1", "A",
                                     "[0001]",  u"【1】"_s, u"图"_s,       u"，"_s,      "\r\n", u"具体实施方式"_s,
                                     u"机座"_s, u"横梁"_s,  u"原始位置"_s, ClaimsKeyword};
    // Fixed seeds make each 40-piece text reproducible, and the seed is streamed into any failure
    // message.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> piece(0, static_cast<int>(std::size(pieces)) - 1);
        QString text;
        for (int k = 0; k < 40; ++k)
            text.append(pieces[piece(random)]);
        for (const char* numeral : {"1", "2", "2-1"})
            ASSERT_EQ(SuspectHighlight(text, QString::fromUtf8(numeral), Rows, CheckOptions::Strict()),
                      SuspectHighlight(text, QString::fromUtf8(numeral)))
                << seed;
        for (int row = 0; row < Rows.rowCount(); ++row)
            ASSERT_EQ(LegendHighlight(text, Rows, row, CheckOptions::Strict()),
                      LegendHighlight(text, Rows.row(row).numeral, Rows.row(row).name))
                << seed;
    }
}

// "支架(左" has an unclosed bracket and cannot serve as a pattern. Row 0's letter label then gets no
// range. Row 1's digit numeral is still coloured at position 2, length 1. Row 5, past the end of
// the legend, gives nothing.
TEST(HighlightWithOptions, InvalidNameColoursTheNumeralsOnly)
{
    const LegendTable legend = Legend({{"A", u"支架(左"_s}, {"1", u"支架(左"_s}});
    EXPECT_TRUE(LegendHighlight(u"支架(左A"_s, legend, 0, CheckOptions{}).empty());
    EXPECT_EQ(LegendHighlight(u"机座1"_s, legend, 1, CheckOptions{}),
              (std::vector<HLColorRange>{{2, 1, HighlightColor::LegendNumeral}}));
    EXPECT_TRUE(LegendHighlight(u"机座1"_s, legend, 5, CheckOptions{}).empty());
}

}  // namespace
}  // namespace vorlane
