/*
 * Runs each row of a table of claims texts through GenerateSummary and GenerateEmbodiment and
 * compares both with the expected texts. The summary keeps the claims' wording without bracketed
 * ASCII numerals, writes a further-improvement line before dependent lines that follow an
 * independent claim, and drops repeated dependent lines. The embodiment keeps numerals without
 * their brackets, opens with a figure phrase and writes 本实施例 for an independent claim's 一种 and for
 * a leading 它. Both outputs drop claim numbers, dependent heads and every form of 其特征在于.
 */
#include "core/drafts/Generators.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vorlane {
namespace {

// Claims shared by the worked examples: one independent claim with bracketed numerals and two
// dependent ones, the last starting its body with 它, which the embodiment turns into 本实施例 and the
// summary keeps.
const QString Claim1 = QStringLiteral(
    "1.一种夹具，包括底座（1）和支架（2），其特征在于，所述支架（2）通过螺栓（3）固定在所述底座（1）上。");
const QString Claim2 = QStringLiteral("2.根据权利要求1所述的夹具，其特征在于，所述螺栓（3）为不锈钢螺栓。");
const QString Claim3 = QStringLiteral("3.根据权利要求2所述的夹具，其特征在于，它还包括垫片（4）。");
// The summary writes this line before the dependent lines that follow an independent claim; the
// embodiment never has it.
const QString FurtherLine = QStringLiteral("作为上述技术方案的进一步改进：");

// Joins claims or output lines with CR LF between them.
QString Join(const QStringList& lines)
{
    // No CR LF follows the last claim, so the text ends on its full stop.
    return lines.join(QStringLiteral("\r\n"));
}

// Every line ended by CR LF, as both generators write their output.
QString Lines(const QStringList& lines)
{
    // An empty list gives an empty string, the summary expected from text without a full stop.
    QString out;
    for (const QString& line : lines)
        out += line + QStringLiteral("\r\n");
    return out;
}

// Each expected embodiment opens with 如图1所示， joined to its first line without a break; with no
// lines, the output is that phrase alone.
QString Embodiment(const QStringList& lines)
{
    return QStringLiteral("如图1所示，") + Lines(lines);
}

// One table row: a test name, the claims text, and the exact summary and embodiment expected from
// it.
struct Case {
    std::string name;
    QString claims;
    QString summary;
    QString embodiment;
};

// Prints only the case's name, so a failing parameter is named rather than dumped as text.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class GeneratorsTest : public ::testing::TestWithParam<Case> {};

TEST_P(GeneratorsTest, Summary)
{
    // Only the claims text goes in, and the whole summary must match, line ends included.
    EXPECT_EQ(GenerateSummary(GetParam().claims), GetParam().summary);
}

TEST_P(GeneratorsTest, Embodiment)
{
    EXPECT_EQ(GenerateEmbodiment(GetParam().claims), GetParam().embodiment);
}

// Cases worth tracing: a sentence without "，" is dependent and keeps its number. A 一种 in a
// dependent head makes the claim independent, so no further-improvement line comes before it. A
// heading before claim 1 makes 「利」 the separator, so 「要求书」 and later claim numbers stay. A full
// stop inside a claim splits it, and the second part's body starts after its first "，". Full-width
// digits and brackets around non-digits are kept.
const Case GeneratorCases[] = {
    {"WorkedExampleThreeClaims", Join({Claim1, Claim2, Claim3}),
     Lines({QStringLiteral("一种夹具，包括底座和支架，所述支架通过螺栓固定在所述底座上。"), FurtherLine,
            QStringLiteral("所述螺栓为不锈钢螺栓。"), QStringLiteral("它还包括垫片。")}),
     Embodiment({QStringLiteral("本实施例的夹具，包括底座1和支架2，支架2通过螺栓3固定在底座1上。"),
                 QStringLiteral("螺栓3为不锈钢螺栓。"), QStringLiteral("本实施例还包括垫片4。")})},
    {"WorkedExampleFirstTwoClaims", Join({Claim1, Claim2}),
     Lines({QStringLiteral("一种夹具，包括底座和支架，所述支架通过螺栓固定在所述底座上。"), FurtherLine,
            QStringLiteral("所述螺栓为不锈钢螺栓。")}),
     Embodiment({QStringLiteral("本实施例的夹具，包括底座1和支架2，支架2通过螺栓3固定在底座1上。"),
                 QStringLiteral("螺栓3为不锈钢螺栓。")})},
    {"TextAfterLastFullStopIgnored",
     Join({Claim1, Claim2, QStringLiteral("3.根据权利要求2所述的夹具，其特征在于，它还包括垫片（4）")}),
     Lines({QStringLiteral("一种夹具，包括底座和支架，所述支架通过螺栓固定在所述底座上。"), FurtherLine,
            QStringLiteral("所述螺栓为不锈钢螺栓。")}),
     Embodiment({QStringLiteral("本实施例的夹具，包括底座1和支架2，支架2通过螺栓3固定在底座1上。"),
                 QStringLiteral("螺栓3为不锈钢螺栓。")})},
    {"SurroundingBlanksTrimmedBeforeSeparatorIsTaken", QStringLiteral(" \r\n1.一种夹具，包括底座（1）。 \r\n"),
     Lines({QStringLiteral("一种夹具，包括底座。")}), Embodiment({QStringLiteral("本实施例的夹具，包括底座1。")})},
    {"SentenceWithoutCommaIsDependentWithItsNumber",
     Join({QStringLiteral("1.一种夹具，包括底座（1）。"), QStringLiteral("2.根据权利要求1所述的夹具。")}),
     Lines({QStringLiteral("一种夹具，包括底座。"), FurtherLine, QStringLiteral("2.根据权利要求1所述的夹具。")}),
     Embodiment({QStringLiteral("本实施例的夹具，包括底座1。"), QStringLiteral("2.根据权利要求1的夹具。")})},
    {"YiZhongInDependentHeadMakesItIndependent",
     Join({QStringLiteral("1.一种夹具，包括底座（1）。"),
           QStringLiteral("2.根据权利要求1所述的一种夹具，其特征在于，底座（1）为钢制。")}),
     Lines({QStringLiteral("一种夹具，包括底座。"), QStringLiteral("根据权利要求1所述的一种夹具，底座为钢制。")}),
     Embodiment({QStringLiteral("本实施例的夹具，包括底座1。"),
                 QStringLiteral("根据权利要求1的本实施例的夹具，底座1为钢制。")})},
    {"TwoIndependentClaimsInARowThenOneRun",
     Join({QStringLiteral("1.一种夹具，包括底座（1）。"), QStringLiteral("2.一种夹具，包括底座（1）。"),
           QStringLiteral("3.根据权利要求2所述的夹具，其特征在于，还包括支架（2）。"),
           QStringLiteral("4.根据权利要求3所述的夹具，其特征在于：还包括螺栓（3）。")}),
     Lines({QStringLiteral("一种夹具，包括底座。"), QStringLiteral("一种夹具，包括底座。"), FurtherLine,
            QStringLiteral("还包括支架。"), QStringLiteral("还包括螺栓。")}),
     Embodiment({QStringLiteral("本实施例的夹具，包括底座1。"), QStringLiteral("本实施例的夹具，包括底座1。"),
                 QStringLiteral("还包括支架2。"), QStringLiteral("还包括螺栓3。")})},
    {"DependentFirstHasNoFurtherImprovementLine",
     Join({QStringLiteral("1.根据权利要求1所述的夹具，其特征在于，还包括支架（2）。"),
           QStringLiteral("2.一种夹具，包括底座（1）。")}),
     Lines({QStringLiteral("还包括支架。"), QStringLiteral("一种夹具，包括底座。")}),
     Embodiment({QStringLiteral("还包括支架2。"), QStringLiteral("本实施例的夹具，包括底座1。")})},
    // Lines are compared after cleaning: claim 5 equals claim 2 in the
    // summary only, where the numerals are gone.
    {"RepeatedDependentLinesDroppedAcrossIndependentClaim",
     Join({QStringLiteral("1.一种夹具，包括底座（1）。"),
           QStringLiteral("2.根据权利要求1所述的夹具，其特征在于，底座（1）为钢制。"),
           QStringLiteral("3.根据权利要求1所述的夹具，其特征在于，底座（1）为钢制。"),
           QStringLiteral("4.一种装置，包括夹具。"),
           QStringLiteral("5.根据权利要求4所述的装置，其特征在于，底座（5）为钢制。")}),
     Lines({QStringLiteral("一种夹具，包括底座。"), FurtherLine, QStringLiteral("底座为钢制。"),
            QStringLiteral("一种装置，包括夹具。"), FurtherLine}),
     Embodiment({QStringLiteral("本实施例的夹具，包括底座1。"), QStringLiteral("底座1为钢制。"),
                 QStringLiteral("本实施例的装置，包括夹具。"), QStringLiteral("底座5为钢制。")})},
    {"HeadingBeforeClaimOneMakesLiTheSeparator",
     Join({QStringLiteral("权利要求书"), QStringLiteral("1.一种夹具，包括底座（1）。"),
           QStringLiteral("2.根据权利要求1所述的夹具，其特征在于，底座（1）为钢制。"),
           QStringLiteral("3.一种装置，包括夹具（2）。")}),
     Lines({QStringLiteral("要求书\r\n1.一种夹具，包括底座。"), FurtherLine, QStringLiteral("底座为钢制。"),
            QStringLiteral("3.一种装置，包括夹具。")}),
     Embodiment({QStringLiteral("要求书\r\n1.本实施例的夹具，包括底座1。"), QStringLiteral("底座1为钢制。"),
                 QStringLiteral("3.本实施例的装置，包括夹具2。")})},
    {"FullStopInsideClaimCutsItInTwo",
     Join({QStringLiteral("1.一种夹具，包括底座（1）。底座（1）为钢制，且涂漆。"), Claim3}),
     Lines({QStringLiteral("一种夹具，包括底座。"), FurtherLine, QStringLiteral("且涂漆。"),
            QStringLiteral("它还包括垫片。")}),
     Embodiment({QStringLiteral("本实施例的夹具，包括底座1。"), QStringLiteral("且涂漆。"),
                 QStringLiteral("本实施例还包括垫片4。")})},
    {"FullWidthDigitsAndOtherBracketsKept",
     QStringLiteral("1.一种夹具，包括底座（１）、支架（2a）和螺栓（３0）以及垫片（12）。"),
     Lines({QStringLiteral("一种夹具，包括底座（１）、支架（2a）和螺栓（３0）以及垫片。")}),
     Embodiment({QStringLiteral("本实施例的夹具，包括底座（１）、支架（2a）和螺栓（３0）以及垫片12。")})},
    {"ThreeFormsOfTheClaimsKeyword",
     Join({QStringLiteral("1.一种夹具，其特征在于：包括底座（1）。"),
           QStringLiteral("2.根据权利要求1所述的夹具，其特征在于底座（1）为钢制，其特征在于，涂漆。")}),
     Lines({QStringLiteral("一种夹具，包括底座。"), FurtherLine, QStringLiteral("底座为钢制，涂漆。")}),
     Embodiment({QStringLiteral("本实施例的夹具，包括底座1。"), QStringLiteral("底座1为钢制，涂漆。")})},
    {"EveryYiZhongOfIndependentClaimReplaced",
     Join({QStringLiteral("1.一种夹具，包括一种弹簧和一种垫片。"),
           QStringLiteral("2.根据权利要求1所述的夹具，其特征在于，还包括一种螺栓。")}),
     Lines({QStringLiteral("一种夹具，包括一种弹簧和一种垫片。"), FurtherLine, QStringLiteral("还包括一种螺栓。")}),
     Embodiment(
         {QStringLiteral("本实施例的夹具，包括本实施例的弹簧和本实施例的垫片。"), QStringLiteral("还包括一种螺栓。")})},
    // 「它」 becomes 「本实施例」 only at the start of a dependent line, and
    // lines are compared after that rule: claim 4 equals claim 3.
    {"TaOnlyAtStartOfDependentLine",
     Join({QStringLiteral("1.一种夹具，它包括底座（1）。"),
           QStringLiteral("2.根据权利要求1所述的夹具，其特征在于，底座（1）与它相连。"),
           QStringLiteral("3.根据权利要求1所述的夹具，其特征在于，它为钢制，它涂漆。"),
           QStringLiteral("4.根据权利要求1所述的夹具，其特征在于，本实施例为钢制，它涂漆。")}),
     Lines({QStringLiteral("一种夹具，它包括底座。"), FurtherLine, QStringLiteral("底座与它相连。"),
            QStringLiteral("它为钢制，它涂漆。"), QStringLiteral("本实施例为钢制，它涂漆。")}),
     Embodiment({QStringLiteral("本实施例的夹具，它包括底座1。"), QStringLiteral("底座1与它相连。"),
                 QStringLiteral("本实施例为钢制，它涂漆。")})},
    {"SuoShuDeletedBeforeTaRule",
     QStringLiteral("1.一种夹具，包括底座。\r\n2.根据权利要求1所述的夹具，其特征在于，所述它为钢制。"),
     Lines({QStringLiteral("一种夹具，包括底座。"), FurtherLine, QStringLiteral("所述它为钢制。")}),
     Embodiment({QStringLiteral("本实施例的夹具，包括底座。"), QStringLiteral("本实施例为钢制。")})},
    // Each step works on what the steps before it left: removing a numeral
    // or "所述" can join a new claims keyword, or bring "，" or "：" right
    // after one.
    {"EachStepSeesWhatTheStepsBeforeLeft",
     Join({QStringLiteral("1.一种夹具，其特（1）征在于，包括底座（1）。"),
           QStringLiteral("2.根据权利要求1所述的夹具，其特征所述在于，底座（1）为钢制。"),
           QStringLiteral("3.根据权利要求1所述的夹具，其特征在于其特征在于，：涂漆。"),
           QStringLiteral("4.根据权利要求1所述的夹具，其特征在于所述：镀锌。")}),
     Lines({QStringLiteral("一种夹具，包括底座。"), FurtherLine, QStringLiteral("其特征所述在于，底座为钢制。"),
            QStringLiteral("涂漆。"), QStringLiteral("所述：镀锌。")}),
     Embodiment({QStringLiteral("本实施例的夹具，其特1征在于，包括底座1。"), QStringLiteral("底座1为钢制。"),
                 QStringLiteral("涂漆。"), QStringLiteral("镀锌。")})},
    {"EmptyText", QString(), QString(), QStringLiteral("如图1所示，")},
    {"NoFullStop", QStringLiteral("1.一种夹具，其特征在于，包括底座（1）"), QString(), QStringLiteral("如图1所示，")},
    {"SingleFullStopHasNoSeparator", QStringLiteral("。"), Lines({QStringLiteral("。")}),
     Embodiment({QStringLiteral("。")})},
};

// Names each instance after Case::name, which gtest needs to be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Claims, GeneratorsTest, ::testing::ValuesIn(GeneratorCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace vorlane
