// The status table with the options on points at errors: the examples of
// real descriptions that gave red and yellow rows without one, each on a
// small made-up text, counted as written and, for contrast, as the program's
// own check counts them.
#include "core/check/Check.h"

#include "core/text/CheckOptions.h"

#include <gtest/gtest.h>

#include <QString>

#include <vector>

using namespace vorlane;
using namespace Qt::StringLiterals;

namespace {

// One legend line handed to Check: the numeral and the name as written in the table.
struct Row {
    QString numeral;
    QString name;
};

// What the check left in one legend row: numerals found, names found and the row's icon; the
// defaulted equality lets whole vectors of rows be compared with EXPECT_EQ.
struct Counts {
    int numerals;
    int names;
    StatusIcon status;
    friend bool operator==(const Counts&, const Counts&) = default;
};

// Lets gtest print a Counts on a failed comparison, showing the icon as its underlying integer.
void PrintTo(const Counts& c, std::ostream* os)
{
    *os << "{" << c.numerals << ", " << c.names << ", " << static_cast<int>(c.status) << "}";
}

struct Checked {
    std::vector<Counts> rows;
    std::vector<QString> suspects;
    CheckOutcome outcome;
};

// Builds a legend from the rows in their given order and runs the check on the text with a fresh
// suspect table. It then reads back each row's counts in legend order and each suspect's numeral
// in the table's order. Leaving mode empty lets the check settle the mode itself.
Checked Check(const QString& text, const std::vector<Row>& rows, const CheckOptions& options,
              std::optional<DocumentMode> mode = std::nullopt)
{
    LegendTable legend;
    for (const Row& row : rows)
        legend.addRow(LegendEntry{row.numeral, row.name});
    SuspectTable suspects;
    Checked checked;
    checked.outcome = RunCheck(text, legend, suspects, options, {}, mode);
    for (const LegendEntry& row : legend)
        checked.rows.push_back({row.numeralCount, row.nameCount, row.status});
    for (const SuspectEntry& suspect : suspects)
        checked.suspects.push_back(suspect.numeral);
    return checked;
}

constexpr StatusIcon Ok = StatusIcon::Ok;
constexpr StatusIcon Error = StatusIcon::Error;
constexpr StatusIcon Warning = StatusIcon::Warning;

// Every 底座板 contains 底座 and every 足基座总成 contains 足基座. As written, the longer name takes those
// places, so 底座 has 2 names for 2 numerals. The strict check counts 底座 4 times and 足基座 3 times, an
// Error against 2 and 1 numerals.
TEST(CountAsWritten, TheLongestLegendNameCounts)
{
    const QString text = u"底座1上设有底座板2，底座板2与底座1相连。足基座3装在足基座总成4内，足基座总成4。"_s;
    const std::vector<Row> rows = {{"1", u"底座"_s}, {"2", u"底座板"_s}, {"3", u"足基座"_s}, {"4", u"足基座总成"_s}};
    EXPECT_EQ(Check(text, rows, CheckOptions{}).rows,
              (std::vector<Counts>{{2, 2, Ok}, {2, 2, Ok}, {1, 1, Ok}, {2, 2, Ok}}));
    EXPECT_EQ(Check(text, rows, CheckOptions::Strict()).rows,
              (std::vector<Counts>{{2, 4, Error}, {2, 2, Ok}, {1, 3, Error}, {2, 2, Ok}}));
}

// Decimals, units, M8 and figure numbers are not reference signs, so as written only 底座1 and 螺栓2
// count, twice each, and no suspect is left. The strict check counts a third 1, turning the 底座 row
// to Warning, and reports seven suspect numerals.
TEST(CountAsWritten, NumbersThatAreNoSignsAreNeitherCountedNorSuspects)
{
    const QString text = u"如图5和6所示，底座1中加入0.5L水，转速为1.5倍，转动30度，厚0.25mm，采用M8螺栓2，"
                         u"见图5、6，如图1- 3所示，底座1与螺栓2。"_s;
    const std::vector<Row> rows = {{"1", u"底座"_s}, {"2", u"螺栓"_s}};
    const Checked asWritten = Check(text, rows, CheckOptions{});
    EXPECT_EQ(asWritten.rows, (std::vector<Counts>{{2, 2, Ok}, {2, 2, Ok}}));
    EXPECT_TRUE(asWritten.suspects.empty());
    const Checked strict = Check(text, rows, CheckOptions::Strict());
    EXPECT_EQ(strict.rows, (std::vector<Counts>{{3, 2, Warning}, {2, 2, Ok}}));
    EXPECT_EQ(strict.suspects, (std::vector<QString>{"0", "25", "3", "30", "5", "6", "8"}));
}

TEST(CountAsWritten, NamesCountThroughLineWrapSpaces)
{
    const QString text = u"底 座1上设有侧　门2，侧门2与底座1铰接，两个底  座。"_s;
    const std::vector<Row> rows = {{"1", u"底座"_s}, {"2", u"侧门"_s}};
    EXPECT_EQ(Check(text, rows, CheckOptions{}).rows, (std::vector<Counts>{{2, 2, Ok}, {2, 2, Ok}}));
    EXPECT_EQ(Check(text, rows, CheckOptions::Strict()).rows, (std::vector<Counts>{{2, 1, Warning}, {2, 1, Warning}}));
}

// Five spellings of 2-1 with different dashes and blanks all count for 2-1 and none for the bare
// 2, whose row stays at zero with an Error.
TEST(CountAsWritten, EveryDashAndBlankOfACompoundLabel)
{
    const QString text = u"传感部件2-1，传感部件2- 1，传感部件2-　1，传感部件2‑1，传感部件2–1。"_s;
    const std::vector<Row> rows = {{"2", u"足基座总成"_s}, {"2-1", u"传感部件"_s}};
    EXPECT_EQ(Check(text, rows, CheckOptions{}).rows, (std::vector<Counts>{{0, 0, Error}, {5, 5, Ok}}));
}

// Numbered sentences with bracketed numerals are read as claims by their form. Only the bracketed
// numerals count, so each row has 2, and the 1 in 权利要求1 and in 1‑2 is neither counted nor a
// suspect.
TEST(CountAsWritten, ClaimsWithoutTheKeywordAreClaimsByTheirForm)
{
    const QString text = u"1.一种夹持装置，包括底座（1）和支架（2）。\r\n"
                         u"2.根据权利要求1所述的夹持装置，还包括螺栓（3），所述螺栓（3）穿过所述支架（2）。\r\n"
                         u"3.根据权利要求1‑2任一项所述的夹持装置，所述底座（1）为方形。"_s;
    const std::vector<Row> rows = {{"1", u"底座"_s}, {"2", u"支架"_s}, {"3", u"螺栓"_s}};
    const Checked asWritten = Check(text, rows, CheckOptions{});
    EXPECT_EQ(asWritten.outcome.mode, DocumentMode::Claims);
    EXPECT_EQ(asWritten.outcome.modeBasis, ModeBasis::ClaimForm);
    EXPECT_EQ(asWritten.rows, (std::vector<Counts>{{2, 2, Ok}, {2, 2, Ok}, {2, 2, Ok}}));
    EXPECT_TRUE(asWritten.suspects.empty());
    // The program's own check takes it for a description.
    const Checked strict = Check(text, rows, CheckOptions::Strict());
    EXPECT_EQ(strict.outcome.mode, DocumentMode::Description);
    EXPECT_EQ(strict.outcome.modeBasis, ModeBasis::Keyword);
}

// As written, the description headings decide the mode even though the text quotes 其特征在于; the
// strict check reads the same text as claims.
TEST(CountAsWritten, ADescriptionQuotingTheKeywordStaysADescription)
{
    const QString text = u"技术领域\r\n[0001] 本实用新型涉及一种夹具。\r\n发明内容\r\n"
                         u"[0002] 一种夹具，其特征在于，包括底座。\r\n具体实施方式\r\n[0003] 底座1。"_s;
    const Checked asWritten = Check(text, {{"1", u"底座"_s}}, CheckOptions{});
    EXPECT_EQ(asWritten.outcome.mode, DocumentMode::Description);
    EXPECT_EQ(asWritten.outcome.modeBasis, ModeBasis::DescriptionHeadings);
    EXPECT_EQ(Check(text, {{"1", u"底座"_s}}, CheckOptions::Strict()).outcome.mode, DocumentMode::Claims);
}

// A mode given by the caller is taken as is, with Chosen as its basis, although the text reads
// like a claim.
TEST(CountAsWritten, AChosenModeWins)
{
    const QString text = u"一种夹具，其特征在于，底座1。"_s;
    const Checked chosen = Check(text, {{"1", u"底座"_s}}, CheckOptions{}, DocumentMode::Description);
    EXPECT_EQ(chosen.outcome.mode, DocumentMode::Description);
    EXPECT_EQ(chosen.outcome.modeBasis, ModeBasis::Chosen);
    EXPECT_EQ(chosen.rows, (std::vector<Counts>{{1, 1, Ok}}));
}

}  // namespace
