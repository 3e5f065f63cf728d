/*
 * Tests capturing a legend name from document text. NameAnchor finds where a numeral stands: in
 * claims, the "（" of its first bracketed occurrence; otherwise a qualifying digit run.
 * WantedNameLength turns an arrow step into a target length, and SteppedName takes that many
 * characters just before the anchor. With CheckOptions, SteppedName follows the check's scope,
 * skips occurrences at line starts and stays within one line. NumeralAfterSelection reads a
 * bracketed numeral following a selection, and NameRowsWithNumeral writes a name into every row
 * whose numeral matches exactly.
 */
#include "core/legend/NameCapture.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Defined inside Qt's namespace so that gtest finds this printer for QString arguments by
// argument-dependent lookup.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace vorlane {
namespace {

// CRLF line break; in a QString it counts as two characters, which several expected names include.
const QString L = QStringLiteral("\r\n");

// ---- arrow keys

TEST(WantedNameLengthTest, OneLongerOrShorterAndNeverBelowOne)
{
    // Longer adds one to the current length and Shorter takes one away, but the result never falls
    // below 1, so an empty or one-character name gives 1 either way.
    EXPECT_EQ(WantedNameLength(u"", NameStep::Longer), 1);
    EXPECT_EQ(WantedNameLength(u"", NameStep::Shorter), 1);
    EXPECT_EQ(WantedNameLength(u"座", NameStep::Shorter), 1);
    EXPECT_EQ(WantedNameLength(u"底座", NameStep::Shorter), 1);
    EXPECT_EQ(WantedNameLength(u"底座", NameStep::Longer), 3);
    // The stored name counts untrimmed.
    EXPECT_EQ(WantedNameLength(u"底座  ", NameStep::Shorter), 3);
}

TEST(SteppedNameTest, LeftTwiceThenRightGrowsAndShrinksTheName)
{
    // The anchor is the "1" after 底座. Empty name plus Longer wants 1 character, giving "座". Longer
    // again wants 2, giving "底座". Shorter then wants 1, giving "座".
    const QString text = QStringLiteral("……所述底座1上设有支架2……");
    QString name;
    const NameStep steps[] = {NameStep::Longer, NameStep::Longer, NameStep::Shorter};
    const QString expected[] = {QStringLiteral("座"), QStringLiteral("底座"), QStringLiteral("座")};
    for (int i = 0; i < 3; ++i) {
        // Each result is fed back as the current name, since the current name only supplies the
        // length for the next step.
        const std::optional<QString> next = SteppedName(text, u"1", name, steps[i]);
        ASSERT_TRUE(next.has_value()) << "step " << i;
        EXPECT_EQ(*next, expected[i]) << "step " << i;
        name = *next;
    }
}

struct StepCase {
    const char* label;
    QString text;
    QString numeral;
    QString name;
    NameStep step;
    std::optional<QString> expected;
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.label;
}

class SteppedNameCaseTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(SteppedNameCaseTest, TakesTheCharactersBeforeTheAnchor)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(SteppedName(c.text, c.numeral, c.name, c.step), c.expected);
}

// Description-style cases. A "1" inside a longer run such as "12" never anchors. The "1" after 图
// is passed over for a later one. A numeral at the very start leaves no characters before it, so
// the name is empty rather than absent.
INSTANTIATE_TEST_SUITE_P(
    Description, SteppedNameCaseTest,
    ::testing::Values(
        StepCase{"RightOnAnEmptyNameGivesOneCharacter", "所述底座1上", "1", "", NameStep::Shorter,
                 QStringLiteral("座")},
        StepCase{"FigureNumberPassedOver", "如图1所示，底座1……", "1", "", NameStep::Longer, QStringLiteral("座")},
        StepCase{"LongerDigitRunPassedOver", "支架12……底座1", "1", "x", NameStep::Longer, QStringLiteral("底座")},
        StepCase{"NumeralAtTheStartGivesAnEmptyName", "1为底座，底座1", "1", "", NameStep::Longer, QString()},
        StepCase{"FewerCharactersThanWantedTakesAll", "座1", "1", "abc", NameStep::Longer, QStringLiteral("座")},
        StepCase{"BreakBeforeTheAnchorEntersAsCrLf", "底座" + L + "1上", "1", "x", NameStep::Longer, L},
        StepCase{"NameAcrossABreak", "底座" + L + "1上", "1", "xy", NameStep::Longer, "座" + L},
        // The current name need not be what stands before the anchor.
        StepCase{"ImportedNameOnlyGivesTheLength", "所述底座1", "1", "支架件", NameStep::Longer,
                 QStringLiteral("所述底座")},
        StepCase{"NoAnchor", "如图1所示，底座12", "1", "座", NameStep::Longer, std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

// Claims-style cases: only a bracketed occurrence anchors, and the numeral is matched as literal
// text, so "+" or "(" in it cannot act as pattern syntax or cause an error.
INSTANTIATE_TEST_SUITE_P(Claims, SteppedNameCaseTest,
                         ::testing::Values(
                             // The anchor is the "（" of the first "（1）" of the whole text, not
                             // the claim number 1 or the bare 1 before it.
                             StepCase{"FirstBracketedNumeral", "1. 一种支架1，包括底座（1），其特征在于，支座（1）",
                                      "1", "x", NameStep::Longer, QStringLiteral("底座")},
                             StepCase{"BracketedNumeralAfterABreak", "1. 一种支架，其特征在于，" + L + "（2）", "2",
                                      "x", NameStep::Longer, L},
                             StepCase{"NoBracketedNumeral", "1. 一种支架，其特征在于，底座1固定", "1", "",
                                      NameStep::Longer, std::nullopt},
                             // Pattern characters in a numeral are matched literally.
                             StepCase{"PlusInNumeralIsLiteral", "1. 一种支架，其特征在于，底座（11），支架（1+）", "1+",
                                      "", NameStep::Longer, QStringLiteral("架")},
                             StepCase{"BracketNumeralFoundLiterally", "1. 其特征在于，底座（(），支架", "(", "x",
                                      NameStep::Longer, QStringLiteral("底座")},
                             StepCase{"BracketNumeralAbsentIsNoError", "1. 其特征在于，底座（1）", "(", "x",
                                      NameStep::Longer, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.label); });

// As the check reads the text: the first occurrence inside the scope, the
// name from its line only.
TEST(SteppedNameAsCheckedTest, TakesTheNameFromTheScopeAndOneLine)
{
    // A legend paragraph, then a 具体实施方式 line, then the description. The first "1" occurrences
    // stand in the legend, so each option changes which occurrence anchors.
    const QString legendFirst =
        "附图标记说明：" + L + "1、底座；2、支架。" + L + "具体实施方式" + L + "如图1所示，所述底座1上设有支架2。";
    const struct {
        const char* label;
        QString text;
        QString numeral;
        QString name;
        std::optional<QString> expected;
    } cases[] = {
        // The legend paragraph before 具体实施方式 is outside the scope.
        {"LegendBeforeTheScopeSkipped", legendFirst, "1", "", QStringLiteral("座")},
        {"LongerWithinItsLine", legendFirst, "1", "所述底座上设", QStringLiteral("所示，所述底座")},
        {"AtMostItsLine", legendFirst, "1", "底座底座底座底座底座", QStringLiteral("如图1所示，所述底座")},
        {"SecondNumeral", legendFirst, "2", "x", QStringLiteral("支架")},
        // A break before the anchor ends the name.
        {"NeverAcrossABreak", "底座" + L + "支架1上", "1", "xyz", QStringLiteral("支架")},
        // An occurrence at a line's start (a legend row) offers no name: the next one does.
        {"LineStartPassedOver", "1、底座" + L + "所述底座1上", "1", "x", QStringLiteral("底座")},
        {"OnlyAtLineStarts", "1、底座" + L + "2、支架", "1", "x", std::nullopt},
        {"ClaimsInOneLine", "1. 一种支架，其特征在于，" + L + "（2）" + L + "支架（2）", "2", "xyz",
         QStringLiteral("支架")},
    };
    // Default options: scope limited to the embodiment, line-start occurrences skipped, names cut
    // at the start of their line. For example, a 10-character request is capped at "如图1所示，所述底座".
    for (const auto& c : cases)
        EXPECT_EQ(SteppedName(c.text, c.numeral, c.name, NameStep::Longer, CheckOptions{}), c.expected) << c.label;

    // With the options all off the name is taken as before.
    EXPECT_EQ(SteppedName(legendFirst, u"1", u"xy", NameStep::Longer, CheckOptions::Strict()), "：" + L);
    // Only the scope is widened. Line-start rows and the "如图1" occurrence are still passed over,
    // so the anchor is again the "1" after 底座.
    CheckOptions whole;
    whole.scopeToEmbodiment = false;
    EXPECT_EQ(SteppedName(legendFirst, u"1", u"", NameStep::Longer, whole), QStringLiteral("座"));
}

TEST(NameAnchorTest, IndexOfBracketOrFirstDigit)
{
    // Claims: the "（" of the first bracketed numeral.
    EXPECT_EQ(NameAnchor(u"其特征在于底座（1）", u"1"), 8);
    // Description: the first digit of the first qualifying run.
    EXPECT_EQ(NameAnchor(u"图1底座1", u"1"), 5);
    // A numeral at index 0 gives 1, telling "found at the start" apart from 0. An empty numeral
    // never anchors.
    EXPECT_EQ(NameAnchor(u"1底座", u"1"), 1);
    EXPECT_EQ(NameAnchor(u"底座", u"1"), 0);
    EXPECT_EQ(NameAnchor(u"底座1", u""), 0);
}

// ---- "添加标号名称"

struct SelectionCase {
    // The selection end is a rich-text position, where a CRLF break counts as one step: in the
    // far-down case, "a", break, "b", break, "底", "座" put the end at 6.
    const char* label;
    QString text;
    RichPosition selectionEnd;
    QString expected;
};

void PrintTo(const SelectionCase& c, std::ostream* os)
{
    *os << c.label;
}

class NumeralAfterSelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(NumeralAfterSelectionTest, ReadsUpToTheClosingBracket)
{
    // The numeral is the text between the first character after the selection and the first "）"
    // within the ten characters that follow. If that bracket is first or second, the result is
    // empty.
    const SelectionCase& c = GetParam();
    EXPECT_EQ(NumeralAfterSelection(c.text, c.selectionEnd), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumeralAfterSelectionTest,
    ::testing::Values(SelectionCase{"Bracketed", "所述底座（1）固定", 4, "1"},
                      SelectionCase{"WholeNumeralNotItsFirstDigit", "底座（12）", 2, "12"},
                      SelectionCase{"FirstCharacterNotExamined", "底座、3）", 2, "3"},
                      SelectionCase{"EightCharacters", "底座（12345678）", 2, "12345678"},
                      SelectionCase{"NineCharactersHaveNoBracketAmongTheTen", "底座（123456789）", 2, ""},
                      SelectionCase{"NoClosingBracket", "底座（1", 2, ""},
                      SelectionCase{"BracketSecondGivesEmpty", "底座（）", 2, ""},
                      SelectionCase{"BracketFirstGivesEmpty", "底座）1）", 2, ""},
                      SelectionCase{"CaretAtTheEnd", "底座", 2, ""},
                      // a ↵ b ↵ 底座（7）: the selection ends after 「座」 at position 6.
                      SelectionCase{"FarDownAfterLineBreaks", "a" + L + "b" + L + "底座（7）" + L + "（8）", 6, "7"},
                      SelectionCase{"TenCharactersReachOverABreak", "底座（1" + L + "2）", 2, "1" + L + "2"}),
    [](const auto& info) { return std::string(info.param.label); });

// Every row starts named "旧", so a changed name is visible.
LegendTable Legend(const std::vector<QString>& numerals)
{
    LegendTable legend;
    for (const QString& numeral : numerals)
        legend.addRow(LegendEntry{numeral, QStringLiteral("旧"), 0, 0, StatusIcon::None});
    return legend;
}

// Names in row order, for comparing which rows were renamed.
std::vector<QString> Names(const LegendTable& legend)
{
    std::vector<QString> out;
    for (const LegendEntry& row : legend)
        out.push_back(row.name);
    return out;
}

TEST(NameRowsWithNumeralTest, NamesEveryRowWithThatNumeralOnly)
{
    // Numerals compare as exact strings: "12" and "01" are not "1".
    LegendTable legend = Legend({"1", "12", "1", "01"});
    // The return value counts renamed rows; both rows with "1" are named.
    EXPECT_EQ(NameRowsWithNumeral(legend, u"1", QStringLiteral("底座")), 2);
    EXPECT_EQ(Names(legend), (std::vector<QString>{"底座", "旧", "底座", "旧"}));
}

TEST(NameRowsWithNumeralTest, UnknownOrEmptyNumeralChangesNothing)
{
    // An unmatched numeral renames nothing and returns 0.
    LegendTable legend = Legend({"1", ""});
    EXPECT_EQ(NameRowsWithNumeral(legend, u"7", QStringLiteral("底座")), 0);
    // A row without a numeral (a legend item without "、") is not named by
    // a selection that read no numeral.
    EXPECT_EQ(NameRowsWithNumeral(legend, u"", QStringLiteral("底座")), 0);
    EXPECT_EQ(Names(legend), (std::vector<QString>{"旧", "旧"}));
}

TEST(NameRowsWithNumeralTest, EmptySelectionGivesAnEmptyName)
{
    LegendTable legend = Legend({"3"});
    // An empty name is still written and counted, replacing the old name.
    EXPECT_EQ(NameRowsWithNumeral(legend, u"3", QString()), 1);
    EXPECT_EQ(legend.row(0).name, QString());
}

}  // namespace
}  // namespace vorlane
