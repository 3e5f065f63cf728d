/*
 * Tests RunCheck, which counts each legend row's numeral and name in a text, gives each row a
 * status icon, and refills a suspect table with numerals that no row holds. Parameterised cases
 * pin down small texts with their expected counts, statuses and suspects in claims and description
 * mode. Other tests cover the guards for blank text and an empty legend, invalid names and match
 * or time limits that stop the run at the faulty row, and repeated runs. Randomised tests compare
 * RunCheck with definitions rebuilt from ForEachNumeral, ClaimLineBody, IsFigureNumber and
 * Regex::count.
 */
#include "core/check/Check.h"

#include "core/legend/LegendEditing.h"
#include "core/support/RandomText.h"
#include "core/text/DocumentText.h"
#include "core/text/Regex.h"
#include "core/text/TextOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace vorlane;
using vorlane::test::RandomText;

namespace {

using W = StatusIcon;

// One legend input row as typed; MakeLegend turns it into an entry with zero counts and no status.
struct Row {
    QString numeral;
    QString name;
};

// What the check should leave in one legend row.
struct Expected {
    // Compared with the row's numeralCount after the check; nameCount and status likewise.
    int numeralCount;
    int nameCount;
    StatusIcon status;
};

// An expected suspect row; ExpectSuspects also requires its status to be Warning for every
// suspect.
struct Suspect {
    QString numeral;
    int occurrences;
};

// Rows keep the given order, and counts start at 0 with status None, so any other value after
// RunCheck was written by the check.
LegendTable MakeLegend(const std::vector<Row>& rows)
{
    LegendTable legend;
    for (const Row& row : rows)
        legend.addRow(LegendEntry{row.numeral, row.name, 0, 0, StatusIcon::None});
    return legend;
}

// ASSERT_EQ on the row count returns from the helper on a mismatch, so the loop never reads past
// the end of expected.
void ExpectLegend(const LegendTable& legend, const std::vector<Expected>& expected)
{
    ASSERT_EQ(legend.rowCount(), static_cast<int>(expected.size()));
    for (int r = 0; r < legend.rowCount(); ++r) {
        SCOPED_TRACE("legend row " + std::to_string(r));
        const Expected& e = expected[static_cast<size_t>(r)];
        EXPECT_EQ(legend.row(r).numeralCount, e.numeralCount);
        EXPECT_EQ(legend.row(r).nameCount, e.nameCount);
        // Both sides are cast to int so that a failing comparison prints the enum as a number.
        EXPECT_EQ(static_cast<int>(legend.row(r).status), static_cast<int>(e.status));
    }
}

// Compares rows in order, so a suspect table in the wrong sort order fails here as well as one
// with wrong counts.
void ExpectSuspects(const SuspectTable& suspects, const std::vector<Suspect>& expected)
{
    ASSERT_EQ(suspects.rowCount(), static_cast<int>(expected.size()));
    for (int r = 0; r < suspects.rowCount(); ++r) {
        SCOPED_TRACE("suspect row " + std::to_string(r));
        const Suspect& e = expected[static_cast<size_t>(r)];
        EXPECT_EQ(suspects.row(r).numeral, e.numeral);
        EXPECT_EQ(suspects.row(r).occurrences, e.occurrences);
        EXPECT_EQ(suspects.row(r).status, StatusIcon::Warning);
    }
}

// ---- worked cases over small texts and legends

struct CheckCase {
    // The label names the test instance through the lambda at the end of the instantiation and is
    // printed by PrintTo.
    const char* label;
    QString text;
    std::vector<Row> legend;
    std::vector<Expected> expectedLegend;
    std::vector<Suspect> expectedSuspects;
};

// Found by gtest when it prints a parameter, so failure output shows the case label instead of a
// byte dump of the struct.
void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.label;
}

class CheckCases : public ::testing::TestWithParam<CheckCase> {};

// Each case checks counts, statuses and suspects for one text in the mode DocumentModeOf gives it.
TEST_P(CheckCases, FillsCountsSuspectsAndStatuses)
{
    const CheckCase& c = GetParam();
    LegendTable legend = MakeLegend(c.legend);
    SuspectTable suspects;
    // A stale suspect that no case expects: RunCheck must replace the suspect table, not append to
    // it.
    suspects.addRow(SuspectEntry{QStringLiteral("stale"), 7, StatusIcon::Warning});

    const CheckOutcome outcome = RunCheck(c.text, legend, suspects);

    EXPECT_EQ(outcome.result, CheckResult::Done);
    EXPECT_TRUE(outcome.message.isEmpty());
    // A finished run reports no faulty row as -1 and an empty message.
    EXPECT_EQ(outcome.faultyRow, -1);
    EXPECT_EQ(outcome.mode, DocumentModeOf(c.text));
    ExpectLegend(legend, c.expectedLegend);
    ExpectSuspects(suspects, c.expectedSuspects);
    // The check writes only counts and status; numeral and name of each row must come back as
    // given.
    for (int r = 0; r < legend.rowCount(); ++r) {
        EXPECT_EQ(legend.row(r).numeral, c.legend[static_cast<size_t>(r)].numeral);
        EXPECT_EQ(legend.row(r).name, c.legend[static_cast<size_t>(r)].name);
    }
}

// Claim lines are joined with CR LF, since claims mode works line by line.
const QString CrLf = QStringLiteral("\r\n");

// Worked example, leading_zero_is_another_numeral: the text holds numerals 「1」 and 「01」; row 「01」
// counts only its exact digit run, so 1 numeral against 2 matches of 底座 gives Error, and 「1」, held
// by no row, is a suspect with 1 occurrence. In suspects_sorted_as_text the order is 1, 10, 11, 2,
// 20, 3, a comparison of text, not of values.
INSTANTIATE_TEST_SUITE_P(
    Check, CheckCases,
    ::testing::Values(
        CheckCase{"description_figure_number_skipped",
                  QStringLiteral("如图3所示，支架3与底座1相连，支架3固定。"),
                  {{"3", "支架"}},
                  {{2, 2, W::Ok}},
                  {{"1", 1}}},
        CheckCase{"claims_claim_number_and_back_reference_not_suspects",
                  QStringLiteral("2. 根据权利要求1所述的装置，其特征在于，所述底座（3）固定。"),
                  {{"3", "底座"}},
                  {{1, 1, W::Ok}},
                  {}},
        // 「1」 is a suspect through the body of the first line; its
        // occurrences count the claim number and the back-reference too,
        // while the legend's 「2」 counts only line bodies.
        CheckCase{"claims_suspect_counts_whole_lines_legend_only_bodies",
                  QStringLiteral("1. 一种装置，包括底座（1）和支架（2）。") + CrLf
                      + QStringLiteral("2. 根据权利要求1所述的装置，其特征在于，所述支架（2）固定。"),
                  {{"2", "支架"}},
                  {{2, 2, W::Ok}},
                  {{"1", 3}}},
        CheckCase{"claims_line_without_comma_is_all_body",
                  QStringLiteral("1. 一种装置，其特征在于，包括底座（3）。") + CrLf + QStringLiteral("底座3和支架4"),
                  {{"3", "底座"}},
                  {{2, 2, W::Ok}},
                  {{"4", 1}}},
        CheckCase{"claims_figure_numbers_are_counted",
                  QStringLiteral("1. 一种装置，其特征在于，如图1所示底座1和图2中的支架2。"),
                  {{"1", "底座"}},
                  {{2, 1, W::Warning}},
                  {{"2", 2}}},
        CheckCase{"description_figure_numbers_skipped_for_legend_and_suspects",
                  QStringLiteral("如图1所示，底座1和图2中的支架2。"),
                  {{"1", "底座"}},
                  {{1, 1, W::Ok}},
                  {{"2", 1}}},
        CheckCase{"description_numeral_at_start_and_figure_with_space_counted",
                  QStringLiteral("1号底座，见图 1。"),
                  {{"1", "底座"}},
                  {{2, 1, W::Warning}},
                  {}},
        CheckCase{"duplicate_rows_each_counted_in_full",
                  QStringLiteral("支架3与底座1相连，支架3固定。"),
                  {{"3", "支架"}, {"1", "底座"}, {"3", "支架"}},
                  {{2, 2, W::Ok}, {1, 1, W::Ok}, {2, 2, W::Ok}},
                  {}},
        CheckCase{"leading_zero_is_another_numeral",
                  QStringLiteral("底座1和底座01。"),
                  {{"01", "底座"}},
                  {{1, 2, W::Error}},
                  {{"1", 1}}},
        CheckCase{"blank_names_description",
                  QStringLiteral("底座1，支架2，螺栓3。"),
                  {{"1", ""}, {"2", " \t"}, {"3", "螺栓"}},
                  {{1, 0, W::Error}, {1, 0, W::Error}, {1, 1, W::Ok}},
                  {}},
        CheckCase{"blank_names_claims",
                  QStringLiteral("1. 一种装置，其特征在于，底座1，支架2，螺栓3。"),
                  {{"1", ""}, {"2", " \t"}, {"3", "螺栓"}},
                  {{1, 0, W::Warning}, {1, 0, W::Warning}, {1, 1, W::Ok}},
                  {}},
        // Rule 3, rule 4, rule 2, rule 1 without a numeral, rule 1 without a name.
        CheckCase{"status_rules_description",
                  QStringLiteral("轴7轴7轴轴轴；杆8杆8杆8杆8杆8，8，8；板9板9板9；无"),
                  {{"7", "轴"}, {"8", "杆"}, {"9", "板"}, {"6", "无"}, {"9", "盖"}},
                  {{2, 5, W::Error}, {7, 5, W::Warning}, {3, 3, W::Ok}, {0, 1, W::Error}, {3, 0, W::Error}},
                  {}},
        CheckCase{"status_rules_claims",
                  QStringLiteral("1. 一种装置，其特征在于，轴7轴7轴轴轴；杆8杆8杆8杆8杆8，8，8；板9板9板9；无"),
                  {{"7", "轴"}, {"8", "杆"}, {"9", "板"}, {"6", "无"}, {"9", "盖"}},
                  {{2, 5, W::Error}, {7, 5, W::Warning}, {3, 3, W::Ok}, {0, 1, W::Warning}, {3, 0, W::Warning}},
                  {}},
        CheckCase{"suspects_sorted_as_text",
                  QStringLiteral("零件2和零件10和零件1和零件20和零件3和零件11，零件2"),
                  {{"99", "零件"}},
                  {{0, 7, W::Error}},
                  {{"1", 1}, {"10", 1}, {"11", 1}, {"2", 2}, {"20", 1}, {"3", 1}}},
        CheckCase{"numeral_held_by_row_with_empty_name_is_no_suspect",
                  QStringLiteral("零件5和零件6"),
                  {{"5", ""}},
                  {{1, 0, W::Error}},
                  {{"6", 1}}},
        CheckCase{"name_is_a_pattern_over_the_whole_text",
                  QStringLiteral("螺栓M8和螺栓（M8）和螺栓M8"),
                  {{"1", "螺栓(M8)"}, {"2", "螺栓（M8）"}, {"3", "螺栓M[0-9]"}},
                  {{0, 2, W::Error}, {0, 1, W::Error}, {0, 2, W::Error}},
                  {{"8", 3}}},
        CheckCase{"name_untrimmed_and_non_overlapping",
                  QStringLiteral("aaaa 底座，底座 b"),
                  {{"1", "aa"}, {"2", "aaa"}, {"3", " 底座"}, {"4", "底座|b"}},
                  {{0, 2, W::Error}, {0, 1, W::Error}, {0, 1, W::Error}, {0, 3, W::Error}},
                  {}},
        CheckCase{"name_counted_over_claim_prefixes_and_figure_numbers",
                  QStringLiteral("1. 一种图1装置，其特征在于，装置（1）。"),
                  {{"1", "装置"}, {"2", "图1"}},
                  {{1, 2, W::Error}, {0, 1, W::Warning}},
                  {}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.label); });

// ---- status rule table

TEST(CheckStatus, FirstMatchingRuleInBothModes)
{
    // Expected status for one pair of counts, in each mode.
    struct Case {
        int numerals;
        int names;
        StatusIcon claims;
        StatusIcon description;
    };
    // Worked rules: a zero count on either side gives Warning in claims and Error in a
    // description; equal counts 3 and 3 give Ok; 2 numerals against 5 names gives Error in both; 5
    // against 2 gives Warning in both.
    const Case cases[] = {
        {0, 0, W::Warning, W::Error}, {0, 3, W::Warning, W::Error}, {3, 0, W::Warning, W::Error},
        {3, 3, W::Ok, W::Ok},         {2, 5, W::Error, W::Error},   {5, 2, W::Warning, W::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.numerals) + " numerals, " + std::to_string(c.names) + " names");
        EXPECT_EQ(CheckStatus(DocumentMode::Claims, c.numerals, c.names), c.claims);
        EXPECT_EQ(CheckStatus(DocumentMode::Description, c.numerals, c.names), c.description);
    }
}

// ---- guards

class CheckGuards : public ::testing::Test {
protected:
    // Rows with nonzero counts, an Ok status and one suspect, copied before each test, so a guard
    // that writes anything is seen as a difference from the copies.
    void SetUp() override
    {
        legend = MakeLegend({{"1", "底座"}});
        legend.row(0).numeralCount = 4;
        legend.row(0).nameCount = 5;
        legend.row(0).status = StatusIcon::Ok;
        suspects.addRow(SuspectEntry{QStringLiteral("9"), 2, StatusIcon::Warning});
        legendBefore = legend;
        suspectsBefore = suspects;
    }

    LegendTable legend;
    SuspectTable suspects;
    LegendTable legendBefore;
    SuspectTable suspectsBefore;
};

TEST_F(CheckGuards, BlankTextTouchesNoTable)
{
    // A null string, whitespace with breaks, and breaks alone all count as blank text.
    for (const QString& text : {QString(), QStringLiteral(" \r\n\t "), QStringLiteral("\r\n\r\n")}) {
        const CheckOutcome outcome = RunCheck(text, legend, suspects);
        EXPECT_EQ(outcome.result, CheckResult::BlankText);
        EXPECT_EQ(outcome.message, QStringLiteral("请先输入待检查的权利要求书或者具体实施方式！"));
        EXPECT_EQ(legend, legendBefore);
        EXPECT_EQ(suspects, suspectsBefore);
    }
}

TEST_F(CheckGuards, IdeographicSpaceIsText)
{
    // U+3000 does not count as blank, so the run goes on to Done.
    EXPECT_EQ(RunCheck(QStringLiteral("\u3000"), legend, suspects).result, CheckResult::Done);
}

TEST_F(CheckGuards, EmptyLegendTouchesNoTable)
{
    // A separate empty legend; the fixture's suspect table must stay as it was.
    LegendTable empty;
    const CheckOutcome outcome = RunCheck(QStringLiteral("底座1"), empty, suspects);
    EXPECT_EQ(outcome.result, CheckResult::EmptyLegend);
    EXPECT_EQ(outcome.message, QStringLiteral("请先输入或者从剪切板导入图例说明！"));
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(suspects, suspectsBefore);
}

TEST_F(CheckGuards, BlankTextWinsOverEmptyLegend)
{
    LegendTable empty;
    // With both faults present the blank-text guard is reported, so it is checked before the
    // legend.
    EXPECT_EQ(RunCheck(QStringLiteral("  "), empty, suspects).result, CheckResult::BlankText);
    EXPECT_EQ(suspects, suspectsBefore);
}

// ---- invalid names

struct InvalidNameCase {
    const char* label;
    QString badName;
};

class CheckInvalidName : public ::testing::TestWithParam<InvalidNameCase> {};

TEST_P(CheckInvalidName, StopsAtTheFaultyRowLeavingThePartialState)
{
    // The expected message is built from the RegexError that Regex throws for the same name, so
    // the test follows the library's own wording.
    const QString badName = GetParam().badName;
    QString expectedMessage;
    try {
        Regex pattern(badName);
        FAIL() << "the name should not compile";
    } catch (const RegexError& e) {
        // The row is named, as for a name that exceeds a matching limit.
        expectedMessage = e.message() + QStringLiteral(" (legend row 3、") + badName + QStringLiteral(")");
    }
    // Rows 0 and 1 come before the bad name at index 2, rows 3 and 4 after it; row 1 is a pattern
    // matching both names.
    LegendTable legend = MakeLegend({{"1", "底座"}, {"2", "支架|底座"}, {"3", badName}, {"4", "螺栓"}, {"2", "支架"}});
    // Stale values: the run must reset them even though it stops before this row's name.
    legend.row(4).nameCount = 9;  // a count left from an earlier run is reset
    legend.row(4).status = StatusIcon::Ok;
    SuspectTable suspects;

    const CheckOutcome outcome =
        RunCheck(QStringLiteral("底座1，支架2，支架2，螺栓4，螺栓5，底座1，图6"), legend, suspects);

    EXPECT_EQ(outcome.result, CheckResult::InvalidName);
    EXPECT_EQ(outcome.faultyRow, 2);
    EXPECT_EQ(outcome.message, expectedMessage);
    EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("Error in regular expression at offset ")));
    // Worked state: numeral counts are filled for every row, before and after the fault (row 3
    // gets 1 for 「4」, row 4 gets 2 for 「2」); names are counted only before it (row 1's pattern
    // matches 支架 twice and 底座 twice, giving 4); all statuses stay None and row 4's stale 9 becomes
    // 0.
    ExpectLegend(legend, {{2, 2, W::None}, {2, 4, W::None}, {0, 0, W::None}, {1, 0, W::None}, {2, 0, W::None}});
    // 「5」 is held by no row; 「6」 follows 图 in a description, so it is a figure number and no
    // suspect.
    ExpectSuspects(suspects, {{"5", 1}});
}

// Each name fails to compile: an unclosed group, a quantifier with nothing before it, and a
// trailing escape.
INSTANTIATE_TEST_SUITE_P(Check, CheckInvalidName,
                         ::testing::Values(InvalidNameCase{"unbalanced_paren", QStringLiteral("支架(左")},
                                           InvalidNameCase{"lone_star", QStringLiteral("*")},
                                           InvalidNameCase{"trailing_backslash", QStringLiteral("螺栓\\")}),
                         [](const ::testing::TestParamInfo<InvalidNameCase>& info) {
                             return std::string(info.param.label);
                         });

TEST(CheckInvalidName, OffsetCountsUtf8Bytes)
{
    // The name is 支架(左, four UTF-16 code units but ten UTF-8 bytes.
    LegendTable legend = MakeLegend({{"1", "支架(左"}});
    SuspectTable suspects;
    const CheckOutcome outcome = RunCheck(QStringLiteral("支架1"), legend, suspects);
    ASSERT_EQ(outcome.result, CheckResult::InvalidName);
    // 支架 and 左 take three bytes each in UTF-8; the error is at the end.
    EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("Error in regular expression at offset 10: ")))
        << outcome.message.toStdString();
}

// ---- matching limits

// A name that exceeds the library's match limit on a run of 「a」.
const QString RunawayName = QStringLiteral("(*LIMIT_MATCH=50)(a+)+[bc]");

// The expected outcome of one legend: which result, at which 0-based row, and the counts left
// behind.
struct MatchLimitCase {
    const char* label;
    std::vector<Row> legend;
    CheckResult result;
    int faultyRow;
    std::vector<Expected> expectedLegend;
};

class CheckMatchLimit : public ::testing::TestWithParam<MatchLimitCase> {};

// The text ends with twenty 「a」 before 「3」, the run on which RunawayName passes its match limit of
// 50.
TEST_P(CheckMatchLimit, StopsAtTheFirstFaultyRowLeavingThePartialState)
{
    const MatchLimitCase& c = GetParam();
    LegendTable legend = MakeLegend(c.legend);
    SuspectTable suspects;

    const CheckOutcome outcome =
        RunCheck(QStringLiteral("底座1，支架2，支架2，aaaaaaaaaaaaaaaaaaaa3"), legend, suspects);

    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.faultyRow, c.faultyRow);
    EXPECT_EQ(outcome.mode, DocumentMode::Description);
    if (c.result == CheckResult::MatchLimit) {
        const LegendEntry& row = legend.row(c.faultyRow);
        // The message names the faulty row by its own numeral and name, as in 「legend row 9、…」.
        EXPECT_EQ(outcome.message, QStringLiteral("Error in regular expression matching: match limit exceeded "
                                                  "(legend row %1、%2)")
                                       .arg(row.numeral, row.name));
    }
    ExpectLegend(legend, c.expectedLegend);
    // Suspects are still filled when a name scan fails; 「3」 is held by no row in any case.
    ExpectSuspects(suspects, {{"3", 1}});
}

// Worked example, after_counted_rows: row 1's pattern 支架|底座 finds 支架 twice and 底座 once, giving 3;
// the runaway at index 2 stops the names, so rows 2 to 4 keep name count 0 while their numerals
// are still counted (「2」 twice, 「1」 once, 「9」 never). The last two cases show that the first
// faulty row in table order decides the result, whether it is a match limit or an invalid name.
INSTANTIATE_TEST_SUITE_P(
    Check, CheckMatchLimit,
    ::testing::Values(
        MatchLimitCase{"first_row",
                       {{"1", RunawayName}, {"2", "支架"}},
                       CheckResult::MatchLimit,
                       0,
                       {{1, 0, W::None}, {2, 0, W::None}}},
        // Rows before it keep their counts, literal and pattern alike; the
        // same runaway name further down is the same pattern.
        MatchLimitCase{"after_counted_rows",
                       {{"1", "底座"}, {"2", "支架|底座"}, {"9", RunawayName}, {"2", "支架"}, {"1", RunawayName}},
                       CheckResult::MatchLimit,
                       2,
                       {{1, 1, W::None}, {2, 3, W::None}, {0, 0, W::None}, {2, 0, W::None}, {1, 0, W::None}}},
        // The first faulty row in table order is the one reported.
        MatchLimitCase{"before_an_invalid_name",
                       {{"1", "底座"}, {"2", RunawayName}, {"2", "支架(左"}},
                       CheckResult::MatchLimit,
                       1,
                       {{1, 1, W::None}, {2, 0, W::None}, {2, 0, W::None}}},
        MatchLimitCase{"after_an_invalid_name",
                       {{"1", "底座"}, {"2", "支架(左"}, {"2", RunawayName}},
                       CheckResult::InvalidName,
                       1,
                       {{1, 1, W::None}, {2, 0, W::None}, {2, 0, W::None}}}),
    [](const ::testing::TestParamInfo<MatchLimitCase>& info) { return std::string(info.param.label); });

// ---- time budgets of the name scans

TEST(CheckBudget, ANameScanPastItsBudgetStopsTheRunAtItsRow)
{
    // Literal names are counted in the pass over the text and need no scan.
    const QString text = QStringLiteral("底座1，支架2，支架2，aaaaaaaaaaaaaaaaaaaa3");
    // Each of the two budgets is set to zero in turn, the other to a minute; either zero budget
    // stops the run.
    for (const CheckLimits limits : {CheckLimits{std::chrono::milliseconds(0), std::chrono::minutes(1)},
                                     CheckLimits{std::chrono::minutes(1), std::chrono::milliseconds(0)}}) {
        LegendTable legend = MakeLegend({{"1", "底座"}, {"2", "支架|底座"}, {"2", "支架"}});
        SuspectTable suspects;
        // Row 0 is literal and keeps its counts; row 1 is the first pattern, so the stop is
        // reported there.
        const CheckOutcome outcome = RunCheck(text, legend, suspects, limits);
        EXPECT_EQ(outcome.result, CheckResult::MatchLimit);
        EXPECT_EQ(outcome.faultyRow, 1);
        EXPECT_EQ(outcome.message, QStringLiteral("Error in regular expression matching: scan time limit exceeded "
                                                  "(legend row 2、支架|底座)"));
        // Row 2 is literal too, yet its name count stays 0 because it comes after the faulty row.
        ExpectLegend(legend, {{1, 1, W::None}, {2, 0, W::None}, {2, 0, W::None}});
    }
}

TEST(CheckBudget, ARunawayNameEndsSoonAfterItsBudget)
{
    // Scanned whole, this name takes minutes over the run of 「a」.
    LegendTable legend = MakeLegend({{"1", "底座"}, {"2", "a{0,100}a{0,100}a{0,100}[XY]"}});
    SuspectTable suspects;
    // 200 000 「a」 after one counted row; the pattern can never match, because no X or Y follows.
    const QString text = QStringLiteral("底座1，") + QString(200000, u'a');
    const CheckOutcome outcome =
        RunCheck(text, legend, suspects, CheckLimits{std::chrono::milliseconds(20), std::chrono::minutes(1)});
    EXPECT_EQ(outcome.result, CheckResult::MatchLimit);
    EXPECT_EQ(outcome.faultyRow, 1);
    // Only the result and the state matter here: row 1 stops with no names, and its numeral 「2」 is
    // absent from the text.
    ExpectLegend(legend, {{1, 1, W::None}, {0, 0, W::None}});
}

// ---- repeated runs

TEST(CheckRepeat, SecondRunGivesTheSameTables)
{
    // Line bodies hold 1 and 2, then 2 and 10; no row holds 1 or 10, so the first run yields
    // exactly those two suspects.
    const QString text = QStringLiteral("1. 一种装置，包括底座（1）和支架（2）。") + CrLf
                         + QStringLiteral("2. 根据权利要求1所述的装置，其特征在于，所述支架（2）和螺栓（10）固定。");
    // Two rows share numeral 2, one with an empty name, and 3 does not occur, so the run leaves
    // nonzero, zero and blank-name counts for the second run to overwrite.
    LegendTable legend = MakeLegend({{"2", "支架"}, {"3", "底座"}, {"2", ""}});
    SuspectTable suspects;
    ASSERT_EQ(RunCheck(text, legend, suspects).result, CheckResult::Done);
    const LegendTable firstLegend = legend;
    const SuspectTable firstSuspects = suspects;
    ASSERT_EQ(firstSuspects.rowCount(), 2);

    // Counts are reset before counting, not added to, so the second run gives equal tables.
    ASSERT_EQ(RunCheck(text, legend, suspects).result, CheckResult::Done);
    EXPECT_EQ(legend, firstLegend);
    EXPECT_EQ(suspects, firstSuspects);
}

// ---- names: literal and pattern names mixed

TEST(CheckNames, CountsEqualScanningEachNameAsAPattern)
{
    // Literal names and patterns mixed, as a legend holds them.
    const QString alphabet = QStringLiteral("ab底座1 ");
    // Appended to a random literal prefix; each part has a regex metacharacter, so the row becomes
    // a pattern name.
    const QString patternParts[] = {QStringLiteral("a+"), QStringLiteral("(b|底)"), QStringLiteral("座?"),
                                    QStringLiteral("[ab]"), QStringLiteral(".")};
    // Fixed seeds make each text and legend reproducible from the seed printed on failure.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        const QString text = RandomText(random, alphabet, 80);
        LegendTable legend;
        std::uniform_int_distribution<int> rows(1, 10);
        std::uniform_int_distribution<int> part(0, 4);
        std::bernoulli_distribution usePattern(0.3);
        // Rows are numbered from the draw down to 1; numerals do not matter here, only names.
        for (int r = rows(random); r > 0; --r) {
            QString name = RandomText(random, alphabet, 4);
            if (usePattern(random))
                name.append(patternParts[part(random)]);
            legend.addRow(LegendEntry{QString::number(r), name, 0, 0, StatusIcon::None});
        }
        SuspectTable suspects;
        // The alphabet holds a space, so a text can be all blank; then no counts are written and
        // the reference does not apply.
        if (RunCheck(text, legend, suspects).result == CheckResult::BlankText)
            continue;
        for (const LegendEntry& row : legend) {
            // Reference: a blank name counts 0, any other name counts Regex matches over the whole
            // text, whether RunCheck takes it as literal or as pattern.
            const int expected = TrimView(row.name).isEmpty() ? 0 : static_cast<int>(Regex(row.name).count(text));
            ASSERT_EQ(row.nameCount, expected)
                << "seed " << seed << " name '" << row.name.toStdString() << "' text '" << text.toStdString() << "'";
        }
    }
}

// ---- long texts: the counting runs block by block over the text

// The check's counts as their definition gives them, one rule at a time.
struct DefinedCheck {
    std::vector<int> numeralCounts;
    std::vector<int> nameCounts;
    std::vector<Suspect> suspects;
};

// Claims mode holds when the text contains ClaimsKeyword anywhere. In claims, every numeral of a
// line counts toward its suspect count, but only numerals in ClaimLineBody count toward the
// legend; in a description figure numbers are dropped and every other numeral counts toward both.
DefinedCheck DefineCheck(const QString& text, const LegendTable& legend)
{
    const bool claims = text.contains(ClaimsKeyword);
    std::map<QString, int> legendCounted;   // what the legend counts of each numeral
    std::map<QString, int> suspectCounted;  // what a suspect counts of it
    // The callback receives the slice it scanned, since match offsets are relative to that slice,
    // not to the whole text.
    const auto numeralsOf = [](QStringView part, const auto& onNumeral) {
        ForEachNumeral(part, [&](const Match& m) { onNumeral(part, m); });
    };
    if (claims) {
        for (const LineSpan& span : SplitLineSpans(text)) {
            const QStringView line = QStringView(text).sliced(span.start, span.length);
            numeralsOf(line, [&](QStringView part, const Match& m) {
                ++suspectCounted[part.sliced(m.offset(), m.length).toString()];
            });
            numeralsOf(ClaimLineBody(line), [&](QStringView part, const Match& m) {
                ++legendCounted[part.sliced(m.offset(), m.length).toString()];
            });
        }
    } else {
        numeralsOf(text, [&](QStringView part, const Match& m) {
            if (!IsFigureNumber(part, m.index)) {
                ++legendCounted[part.sliced(m.offset(), m.length).toString()];
                ++suspectCounted[part.sliced(m.offset(), m.length).toString()];
            }
        });
    }
    DefinedCheck defined;
    std::map<QString, bool> inLegend;
    for (const LegendEntry& row : legend) {
        const auto it = legendCounted.find(row.numeral);
        defined.numeralCounts.push_back(it == legendCounted.end() ? 0 : it->second);
        // Names are counted over the whole text, not only line bodies, as the claims cases above
        // require.
        defined.nameCounts.push_back(TrimView(row.name).isEmpty() ? 0 : static_cast<int>(Regex(row.name).count(text)));
        // Duplicate rows with one numeral each get the same count.
        inLegend[row.numeral] = true;
    }
    // A suspect needs a legend count: a numeral seen only outside line bodies, such as a claim
    // number, is no suspect, yet a suspect's occurrences include those places.
    for (const auto& [numeral, count] : legendCounted) {
        if (!inLegend.count(numeral))
            defined.suspects.push_back({numeral, suspectCounted[numeral]});
    }
    // NumeralTextLess orders as text, giving 1, 10, 11, 2, 20, 3 as in suspects_sorted_as_text.
    std::sort(defined.suspects.begin(), defined.suspects.end(),
              [](const Suspect& a, const Suspect& b) { return NumeralTextLess(a.numeral, b.numeral); });
    return defined;
}

TEST(CheckLongText, CountsFollowTheirDefinitionOverTheWholeText)
{
    // Numerals of every length, figure numbers, "，" and all kinds of line
    // breaks, at random over about 100 000 code units; the claims keyword,
    // when there is one, comes last of all.
    const QString pieces[] = {"1",  "7", "12",   "01", "007", "123",  "4711", "12345", "120000", "图", "图3",
                              "，", ",", "\r\n", "\r", "\n",  "底座", "支架", "螺栓",  "的",     " "};
    // One fixed seed per mode; the claims text gets the keyword appended after the random pieces.
    for (const bool claims : {false, true}) {
        SCOPED_TRACE(claims ? "claims" : "description");
        std::mt19937 random(claims ? 21 : 22);
        std::uniform_int_distribution<int> piece(0, static_cast<int>(std::size(pieces)) - 1);
        QString text;
        while (text.size() < 100000)
            text.append(pieces[piece(random)]);
        if (claims)
            text.append(ClaimsKeyword);
        // Covers a repeated numeral, an empty name, a numeral absent from the text (99), a name
        // spanning pieces (座支) and a numeral that is no digit run (a).
        const LegendTable legendBefore = MakeLegend({{"1", "底座"},
                                                     {"12", "支架"},
                                                     {"12345", "螺栓"},
                                                     {"3", "座支"},
                                                     {"120000", ""},
                                                     {"99", "底座"},
                                                     {"1", "的"},
                                                     {"a", "图"}});
        LegendTable legend = legendBefore;
        SuspectTable suspects;
        ASSERT_EQ(RunCheck(text, legend, suspects).result, CheckResult::Done);

        // The definition reads legendBefore, the table before RunCheck wrote its counts into
        // legend.
        const DefinedCheck defined = DefineCheck(text, legendBefore);
        for (int r = 0; r < legend.rowCount(); ++r) {
            SCOPED_TRACE("legend row " + std::to_string(r));
            EXPECT_EQ(legend.row(r).numeralCount, defined.numeralCounts[static_cast<size_t>(r)]);
            EXPECT_EQ(legend.row(r).nameCount, defined.nameCounts[static_cast<size_t>(r)]);
            // Status is recomputed from the row's own counts with CheckStatus in the same mode.
            EXPECT_EQ(legend.row(r).status, CheckStatus(claims ? DocumentMode::Claims : DocumentMode::Description,
                                                        legend.row(r).numeralCount, legend.row(r).nameCount));
        }
        ExpectSuspects(suspects, defined.suspects);
    }
}

}  // namespace
