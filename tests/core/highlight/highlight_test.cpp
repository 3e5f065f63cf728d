/*
 * Tests the editor highlight functions against texts with colour markers written in. Parse strips
 * the markers to get the document text and the expected ranges, counting positions the way the
 * editor does. Each parameterised suite compares a function's ranges with those expected ranges.
 * The legend cases cover description and claims texts, and a separate test covers the time budget
 * on name scans. The colour table and Parse itself are checked last, so a parser slip cannot hide
 * a wrong position.
 */
#include "core/highlight/Highlight.h"

#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace vorlane {

// Lets gtest print ranges readably on failure; it sits in namespace vorlane so argument-dependent
// lookup finds it for HLColorRange.
void PrintTo(const HLColorRange& r, std::ostream* os)
{
    *os << "{position " << r.position << ", length " << r.length << ", color " << static_cast<int>(r.color) << "}";
}

namespace {

// Texts are written with markers around what should be coloured:
// ⟦…⟧ in the colour of the numeral (or figure) step, ⟪…⟫ in the name colour.
// The markers are removed to get the document text (line breaks CR LF) and
// turned into the expected ranges: every ⟦⟧ range in text order, then every
// ⟪⟫ range in text order, as the steps apply them. Positions are counted as
// the editor counts them, one for each CR LF.
struct Marked {
    // The document text with every marker removed and the CR LF pairs kept.
    QString text;
    // The ⟦⟧ ranges come first and the ⟪⟫ ranges after them, so this is not text order overall.
    std::vector<HLColorRange> expected;
};

// An opening marker records the editor position and how many code units have been written so far.
// A closing marker turns these into a range: the start is that position, and the length is the
// number of code units written since. Only the colour of ⟦⟧ ranges varies with first; name ranges
// are always LegendName.
Marked Parse(const QString& marked, HighlightColor first)
{
    Marked out;
    std::vector<HLColorRange> firsts;
    std::vector<HLColorRange> names;
    // position counts editor positions. The units counters count code units in out.text, which
    // differ from positions once a CR LF has passed.
    RichPosition position = 0;
    // Stays -1 until an opening marker sets it; each new ⟦ overwrites it.
    RichPosition firstOpen = -1;
    RichPosition nameOpen = -1;
    qsizetype firstUnits = 0;
    qsizetype nameUnits = 0;
    for (qsizetype i = 0; i < marked.size(); ++i) {
        const QChar c = marked[i];
        // Markers are never appended, so they take no position and no code unit.
        if (c == u'⟦') {
            firstOpen = position;
            firstUnits = out.text.size();
        } else if (c == u'⟧') {
            firsts.push_back({firstOpen, out.text.size() - firstUnits, first});
        } else if (c == u'⟪') {
            nameOpen = position;
            nameUnits = out.text.size();
        } else if (c == u'⟫') {
            names.push_back({nameOpen, out.text.size() - nameUnits, HighlightColor::LegendName});
        } else {
            out.text.append(c);
            // The LF of a CR LF pair adds no position of its own.
            if (!(c == u'\n' && i > 0 && marked[i - 1] == u'\r'))
                ++position;
        }
    }
    // First-step ranges before name ranges, matching the order in which the highlight steps apply
    // them.
    out.expected = firsts;
    out.expected.insert(out.expected.end(), names.begin(), names.end());
    return out;
}

// One legend row under test. An empty name means only numerals are expected, and a blank name
// colours nothing, as the cases show.
struct LegendCase {
    const char* label;
    QString marked;
    QString numeral;
    QString name;
};

// Only the label is printed, so failure output names the case and not the whole text.
void PrintTo(const LegendCase& c, std::ostream* os)
{
    *os << c.label;
}

class LegendHighlightTest : public ::testing::TestWithParam<LegendCase> {};

TEST_P(LegendHighlightTest, ColoursExactlyTheMarkedCharactersInOrder)
{
    const LegendCase& c = GetParam();
    const Marked m = Parse(c.marked, HighlightColor::LegendNumeral);
    // Numeral ranges are expected in the LegendNumeral colour.
    EXPECT_EQ(LegendHighlight(m.text, c.numeral, c.name), m.expected);
}

// CR LF is the line break the editor hands over; Parse counts it as one position.
const QString L = QStringLiteral("\r\n");

// Description texts: 图3 and longer runs such as 13 stay uncoloured, while names are matched as
// patterns.
INSTANTIATE_TEST_SUITE_P(
    Description, LegendHighlightTest,
    ::testing::Values(LegendCase{"FigureNumberAndLongerRunLeftOut",
                                 "概述" + L + "第二行" + L + "如图3所示，支架⟦3⟧与13相连，图3中底座⟦3⟧", "3", ""},
                      LegendCase{"NumeralAtTheVeryStart", "⟦3⟧为支架" + L + "支架⟦3⟧", "3", ""},
                      LegendCase{"NameAfterNumerals", "⟪支架⟫⟦3⟧固定" + L + L + "图3中⟪支架⟫⟦3⟧", "3", "支架"},
                      LegendCase{"NameWithLeadingZeroNumeral", "底座⟦007⟧" + L + "底座7", "007", ""},
                      LegendCase{"BlankNameColoursNoName", "支架" + L + "支架⟦3⟧", "3", "  "},
                      LegendCase{"TrailingSpaceIsPartOfTheName", "支架⟦3⟧" + L + "⟪支架 ⟫⟦3⟧", "3", "支架 "},
                      LegendCase{"InvalidNameLeavesTheNumerals", "支架(左" + L + "支架⟦3⟧", "3", "支架("},
                      LegendCase{"NameOverTheMatchLimitLeavesTheNumerals", "⟦3⟧aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "3",
                                 "(*LIMIT_MATCH=50)(a+)+[bc]"},
                      LegendCase{"FullStopMatchesAnyCharacterButABreak", "⟪支架⟫⟦3⟧" + L + "支" + L + "⟪支撑⟫", "3",
                                 "支."},
                      LegendCase{"NameOverlappingTheNumeralComesLast", "第一行" + L + "底⟪座⟦1⟧⟫上", "1", "座1"},
                      LegendCase{"NoOccurrence", "底座" + L + "支架2", "1", ""}),
    [](const auto& info) { return std::string(info.param.label); });

// Claims texts: figure numbers are coloured, and the claim head is skipped only as the inner
// comments describe.
INSTANTIATE_TEST_SUITE_P(
    Claims, LegendHighlightTest,
    ::testing::Values(
        // The claim number stands before the first "，" and is left out.
        LegendCase{"ClaimNumberOutsideTheScannedPart",
                   "权利要求书" + L + "1. 一种支架，包括底座（⟦1⟧），其特征在于，底座⟦1⟧上设有螺栓（13）。", "1", ""},
        // No keyword on the line: the whole line counts, claim reference too.
        LegendCase{"LineWithoutKeywordScannedWhole",
                   "1. 一种支架，其特征在于，底座（⟦1⟧）。" + L + "2. 根据权利要求⟦1⟧所述的支架，所述底座（⟦1⟧）固定。",
                   "1", ""},
        LegendCase{"LineWithKeywordButNoCommaScannedWhole",
                   "1. 一种支架，其特征在于，底座（2）。" + L + "⟦1⟧. 支架其特征在于底座（⟦1⟧）", "1", ""},
        // The first "，" counts even when it follows the keyword.
        LegendCase{"FirstCommaAfterKeyword", "1其特征在于底座1，支架（⟦1⟧）" + L + "x", "1", ""},
        // No figure rule in claims.
        LegendCase{"FigureNumberColoured", "1. 一种支架，其特征在于，如图⟦2⟧所示底座（⟦2⟧）", "2", ""},
        LegendCase{"NameOverWholeTextIncludingClaimHead", "1. ⟪支架⟫，其特征在于，⟪支架⟫（⟦3⟧）" + L + "⟦3⟧. ⟪支架⟫",
                   "3", "支架"},
        LegendCase{"InvalidNameLeavesTheNumerals", "1. 一种支架，其特征在于，底座（⟦1⟧）" + L + "2. 底座（⟦1⟧）", "1",
                   "*"}),
    [](const auto& info) { return std::string(info.param.label); });

// The last argument is a time budget. When a name scan exceeds it, no name ranges come back, but
// the numeral ranges still do.
TEST(LegendHighlightBudget, ANameScanPastItsBudgetLeavesTheNumerals)
{
    // Without a budget, 「支架」 would match the name pattern here, so the missing ⟪⟫ ranges come from
    // the zero budget alone.
    const Marked m = Parse("⟦3⟧支架" + L + "支架⟦3⟧", HighlightColor::LegendNumeral);
    EXPECT_EQ(LegendHighlight(m.text, u"3", QStringLiteral("支架|底座"), std::chrono::milliseconds(0)), m.expected);
    // Scanned whole, this name takes minutes over the run of 「a」.
    const QString text = QStringLiteral("支架3") + QString(200000, u'a');
    // The three bounded repeats backtrack heavily over the 200 000 「a」. Only the 3 at position 2
    // is expected: 支 sits at 0, 架 at 1, 3 at 2.
    const std::vector<HLColorRange> ranges =
        LegendHighlight(text, u"3", QStringLiteral("a{0,100}a{0,100}a{0,100}[XY]"), std::chrono::milliseconds(20));
    EXPECT_EQ(ranges, (std::vector<HLColorRange>{{2, 1, HighlightColor::LegendNumeral}}));
}

// The FigureReference cases leave numeral empty, because that function takes the text alone.
struct SingleColourCase {
    const char* label;
    QString marked;
    QString numeral;
};

void PrintTo(const SingleColourCase& c, std::ostream* os)
{
    *os << c.label;
}

class SuspectHighlightTest : public ::testing::TestWithParam<SingleColourCase> {};

TEST_P(SuspectHighlightTest, ColoursEveryEqualDigitRun)
{
    const SingleColourCase& c = GetParam();
    const Marked m = Parse(c.marked, HighlightColor::Suspect);
    // Every digit run equal to numeral is coloured, including figure and claim numbers, but a run
    // inside 13, 12 or 31 is not.
    EXPECT_EQ(SuspectHighlight(m.text, c.numeral), m.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SuspectHighlightTest,
    ::testing::Values(SingleColourCase{"FigureNumberToo", "图⟦3⟧中，⟦3⟧为支架", "3"},
                      SingleColourCase{"AfterSeveralLines", "a" + L + L + "b13" + L + "图⟦3⟧，⟦3⟧与31", "3"},
                      SingleColourCase{"ClaimNumbersInClaimsMode",
                                       "⟦1⟧. 一种支架，其特征在于，底座（⟦1⟧）" + L + "2. 根据权利要求⟦1⟧所述", "1"},
                      SingleColourCase{"NoEqualRun", "底座12" + L + "21", "1"}),
    [](const auto& info) { return std::string(info.param.label); });

class FigureReferenceHighlightTest : public ::testing::TestWithParam<SingleColourCase> {};

TEST_P(FigureReferenceHighlightTest, ColoursFigureAndAllItsDigits)
{
    const SingleColourCase& c = GetParam();
    const Marked m = Parse(c.marked, HighlightColor::FigureReference);
    // Only 图 followed directly by digits is coloured, together with all those digits; 「图A1」, 「图 2」
    // and a bare 图 give nothing.
    EXPECT_EQ(FigureReferenceHighlight(m.text), m.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FigureReferenceHighlightTest,
                         ::testing::Values(SingleColourCase{"TwoReferences", "见⟦图1⟧和⟦图12⟧", ""},
                                           SingleColourCase{"AfterLines", "如" + L + "图A1，图 2" + L + "⟦图3⟧中底座4",
                                                            ""},
                                           SingleColourCase{"AtTheStartAndRepeatedFigure", "⟦图7⟧" + L + "图⟦图5⟧", ""},
                                           SingleColourCase{"None", "底座1" + L + "图", ""}),
                         [](const auto& info) { return std::string(info.param.label); });

// LegendName and FigureReference share one background, so the two can only be told apart by their
// ranges.
TEST(HighlightColorTest, BackgroundColours)
{
    EXPECT_EQ(HighlightRgb(HighlightColor::Clear), (Rgb{255, 255, 255}));
    EXPECT_EQ(HighlightRgb(HighlightColor::Suspect), (Rgb{255, 0, 255}));
    EXPECT_EQ(HighlightRgb(HighlightColor::LegendNumeral), (Rgb{0, 255, 255}));
    EXPECT_EQ(HighlightRgb(HighlightColor::LegendName), (Rgb{255, 255, 0}));
    EXPECT_EQ(HighlightRgb(HighlightColor::FigureReference), (Rgb{255, 255, 0}));
    EXPECT_EQ(HighlightRgb(HighlightColor::Finding), (Rgb{255, 165, 0}));
    EXPECT_EQ(HighlightTextRgb, (Rgb{0, 0, 0}));
}

// The marker parser itself: a wrong expectation would hide a wrong position.
TEST(HighlightMarkersTest, PositionsCountABreakOnce)
{
    // Worked trace: a, b and CR take positions 0 to 2, the LF adds none, and c takes 3. That puts
    // 1 at 4; the next two breaks take 5 and 6, so d lands at 7.
    const Marked m = Parse("ab" + L + "c⟦1⟧" + L + L + "⟪d⟫", HighlightColor::Suspect);
    EXPECT_EQ(m.text, "ab" + L + "c1" + L + L + "d");
    EXPECT_EQ(m.expected,
              (std::vector<HLColorRange>{{4, 1, HighlightColor::Suspect}, {7, 1, HighlightColor::LegendName}}));
}

}  // namespace
}  // namespace vorlane
