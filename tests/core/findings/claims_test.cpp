/*
 * Runs claim texts through Summaries and compares the one-line findings with expected lists for
 * numbering, claim references, multiple dependency and antecedent basis. An empty list means the
 * text must give no finding at all. Each case's legend is in the program's format, and an empty
 * legend means none. Separate tests check strict options, the Chinese messages, where ReadClaims
 * ends the claims region, and how limitPerKind cuts findings and records the cut kind.
 */
#include "core/findings/FindingsTestSupport.h"

#include "core/findings/ClaimStructure.h"

#include <gtest/gtest.h>

using namespace vorlane;
using vorlane::test::Summaries;

namespace {

// One parameterized case: a description shown on failure, the legend text, the claims, and the
// summaries expected in order.
struct ClaimCase {
    const char* what;
    const char* legend;
    const char* claims;  // one claim a line
    std::vector<std::string> expected;
};

class ClaimFindingsTest : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(ClaimFindingsTest, FindsWhatIsWrongAndNothingElse)
{
    const ClaimCase& c = GetParam();
    // Summaries runs the claims through PastedText and checks them in the mode DocumentModeOf
    // gives, so these texts must be recognised as claims.
    EXPECT_EQ(Summaries(QString::fromUtf8(c.claims), QString::fromUtf8(c.legend)), c.expected) << c.what;
}

// Take "claim-numbering 2  1 @2": the kind, then the claim number written, then an empty name
// (hence the two spaces), then the expected number 1, then the text at the place. In the "a
// repeat" case only the second "2" is reported, and the following "3" is not. For antecedent
// findings, the expected field holds the reference path, as in "3→1".
const ClaimCase ClaimCases[] = {
    // Numbering.
    {"numbered in order",
     "",
     "1.一种装置，其特征在于，包括底座。\n2.根据权利要求1所述的装置，其特征在于，还包括支架。\n"
     "3.根据权利要求2所述的装置，其特征在于，所述支架为钢制。",
     {}},
    {"converted forms of claim numbers",
     "",
     "1 .一种装置，其特征在于，包括底座。\n\n2、根据权利要求1所述的装置，其特征在于，还包括支架。\n"
     "# 3．根据权利要求1所述的装置，其特征在于，还包括螺栓。",
     {}},
    {"not starting at 1",
     "",
     "2.一种装置，其特征在于，包括底座。\n3.根据权利要求2所述的装置，其特征在于，还包括支架。",
     {"claim-numbering 2  1 @2"}},
    {"a gap",
     "",
     "1.一种装置，其特征在于，包括底座。\n2.根据权利要求1所述的装置，其特征在于，还包括支架。\n"
     "4.根据权利要求1所述的装置，其特征在于，还包括螺栓。",
     {"claim-numbering 4  3 @4"}},
    {"a repeat",
     "",
     "1.一种装置，其特征在于，包括底座。\n2.根据权利要求1所述的装置，其特征在于，还包括支架。\n"
     "2.根据权利要求1所述的装置，其特征在于，还包括螺栓。\n3.根据权利要求1所述的装置，其特征在于，还包括垫片。",
     {"claim-numbering 2  3 @2"}},
    {"numbers inside a claim are no claims",
     "",
     "1.一种装置，其特征在于，包括底座，长度为\n1.5米，\n2.5倍。\n2.根据权利要求1所述的装置，其特征在于，还包括支架。",
     {}},

    // References.
    {"references to earlier claims in their forms",
     "",
     "1.一种装置，其特征在于，包括底座。\n2.根据权利要求1所述的装置，其特征在于，还包括支架。\n"
     "3.如权利要求1或2所述的装置，其特征在于，还包括螺栓。\n4.根据权利要求1-"
     "2任一项所述的装置，其特征在于，还包括垫片。\n"
     "5.根据权利要求1至2中任一项所述的装置，其特征在于，还包括弹簧。\n6."
     "根据权利要求3所述的装置，其特征在于，还包括销。",
     {}},
    {"a reference to a later claim",
     "",
     "1.一种装置，其特征在于，包括底座。\n2.根据权利要求3所述的装置，其特征在于，还包括支架。\n"
     "3.根据权利要求1所述的装置，其特征在于，还包括螺栓。",
     {"claim-reference 2 3  @权利要求3"}},
    {"a reference to itself and to a missing claim",
     "",
     "1.一种装置，其特征在于，包括底座。\n2.根据权利要求2所述的装置，其特征在于，还包括支架。\n"
     "3.根据权利要求1或9所述的装置，其特征在于，还包括螺栓。",
     {"claim-reference 2 2  @权利要求2", "claim-reference 3 9  @权利要求1或9"}},

    // Multiple dependency.
    {"a multiple dependent claim on a single dependent one",
     "",
     "1.一种装置，其特征在于，包括底座。\n2.根据权利要求1所述的装置，其特征在于，还包括支架。\n"
     "3.根据权利要求1或2所述的装置，其特征在于，还包括螺栓。\n4.根据权利要求3所述的装置，其特征在于，还包括垫片。",
     {}},
    {"a multiple dependent claim on a multiple dependent one",
     "",
     "1.一种装置，其特征在于，包括底座。\n2.根据权利要求1所述的装置，其特征在于，还包括支架。\n"
     "3.根据权利要求1或2所述的装置，其特征在于，还包括螺栓。\n4.根据权利要求2或3所述的装置，其特征在于，还包括垫片。\n"
     "5.根据前述权利要求中任一项所述的装置，其特征在于，还包括弹簧。",
     {"multiple-dependency 4 3  @权利要求2或3", "multiple-dependency 5 3、4  @权利要求"}},
    {"a claim of another kind that includes several claims depends on none",
     "",
     "1.一种装置，其特征在于，包括底座。\n2.根据权利要求1所述的装置，其特征在于，还包括支架。\n"
     "3.根据权利要求1或2所述的装置，其特征在于，还包括螺栓。\n4.一种机器人，其特征在于，包括如权利要求1-"
     "3任一项所述的装置。",
     {}},
    {"从属于权利要求6时的权利要求7 depends on 7 alone",
     "",
     "1.一种装置，其特征在于，包括底座。\n2.根据权利要求1所述的装置，其特征在于，还包括支架。\n"
     "3.根据权利要求1或2所述的装置，其特征在于，还包括螺栓。\n"
     "4.根据从属于权利要求2时的权利要求3所述的装置，其特征在于，还包括垫片。",
     {}},

    // Antecedent basis.
    {"introduced in the claim or the claims it depends on",
     "",
     "1.一种装置，其特征在于，包括底座(1)和支架(2)，所述支架(2)固定在所述底座(1)上。\n"
     "2.根据权利要求1所述的装置，其特征在于，所述底座(1)上设有螺栓(3)，所述螺栓(3)穿过所述支架(2)。",
     {}},
    {"never introduced",
     "",
     "1.一种装置，其特征在于，包括底座(1)，所述底座(1)上设有所述支架(2)。",
     {"antecedent 1 支架 1 @所述支架"}},
    {"introduced in a claim it does not depend on",
     "",
     "1.一种装置，其特征在于，包括底座(1)。\n2.根据权利要求1所述的装置，其特征在于，还包括支架(2)。\n"
     "3.根据权利要求1所述的装置，其特征在于，所述支架(2)固定。",
     {"antecedent 3 支架 3→1 @所述支架"}},
    {"lacking on one path only",
     "",
     "1.一种装置，其特征在于，包括底座(1)。\n2.根据权利要求1所述的装置，其特征在于，还包括支架(2)。\n"
     "3.根据权利要求1或2所述的装置，其特征在于，所述支架(2)固定。",
     {"antecedent 3 支架 3→1 @所述支架"}},
    {"a legend name without a numeral",
     "1、大腿；2、小腿。",
     "1.一种腿结构，其特征在于，包括：大腿与小腿，所述大腿与所述小腿铰接。\n"
     "2.根据权利要求1所述的腿结构，其特征在于，所述大腿的末端与所述小腿连接。",
     {}},
    {"a legend name used before it is introduced",
     "1、大腿；2、小腿。",
     "1.一种腿结构，其特征在于，所述大腿与小腿铰接。",
     {"antecedent 1 大腿 1 @所述大腿"}},
    {"a wording never introduced, numeral or not",
     "",
     "1.一种装置，其特征在于，所述电机的转子转动，包括底座(1)。",
     {"antecedent 1 电机 1 @所述电机"}},

    // Terms introduced without numerals.
    {"a term introduced in a claim the path does not pass",
     "",
     "1.一种装置，其特征在于，包括箱体，所述箱体设有滚筒。\n2.根据权利要求1所述的装置，其特征在于，所述滚筒包括外桶。\n"
     "3.根据权利要求1所述的装置，其特征在于，所述外桶设有圆周面。",
     {"antecedent 3 外桶 3→1 @所述外桶"}},
    {"introduced by the claim's own lists, after counts and before 的",
     "",
     "1.一种装置，其特征在于，包括底座、两个支架和设于所述底座上的安装板，所述安装板上设有一个电机。\n"
     "2.根据权利要求1所述的装置，其特征在于，所述支架与所述电机连接，该安装板为钢制，上述底座为铸件。",
     {}},
    {"该 and 上述 are uses too; a name with its sign is read whole",
     "",
     "1.一种设备，包括：桶(30)、可旋转地安装在该桶(30)内的滚筒(50)。\n"
     "2.根据权利要求1所述的设备，其特征在于，该滚筒(50)包括滚筒提升器(500)。\n"
     "3.根据权利要求1所述的设备，其特征在于，该滚筒提升器(500)中设有上述滚筒。",
     {"antecedent 3 滚筒提升器 3→1 @该滚筒提升器"}},
    {"a use with a basis in one of its readings has a basis",
     "",
     "1.一种设备，其特征在于，包括至少一个温度感测元件，该至少一个温度感测元件定位在桶内。\n"
     "2.根据权利要求1所述的设备，其特征在于，所述温度感测元件定位准确。",
     {}},
    {"a wording close to a term introduced names the term",
     "",
     "1.一种夹具，其特征在于，包括底座和安装架。\n2.根据权利要求1所述的夹具，其特征在于，所述安装座上设有螺栓。",
     {"antecedent-wording 2 安装座 安装架 @所述安装座"}},
    {"close wordings: a changed ideograph, two, one more",
     "",
     "1.一种装置，其特征在于，包括储水箱、驱动机构和工作平台。\n"
     "2.根据权利要求1所述的装置，其特征在于，所述储水罐与所述驱动装置连接，所述工作台的一侧设有所述升降模块。",
     {"antecedent-wording 2 储水罐 储水箱 @所述储水罐", "antecedent-wording 2 驱动装置 驱动机构 @所述驱动装置",
      "antecedent-wording 2 工作台 工作平台 @所述工作台", "antecedent 2 升降模块 2→1 @所述升降模块"}},
    {"ordinals and place words are no close wordings",
     "",
     "1.一种装置，其特征在于，包括第一滑块和上模板，所述第二滑块与所述下模板连接，所述第一滑块上设有凸台。",
     {"antecedent 1 第二滑块 1 @所述第二滑块", "antecedent 1 下模板 1 @所述下模板"}},
    {"references to invalid claims are left to claim-reference",
     "",
     "1.一种装置，其特征在于，包括底座(1)。\n2.根据权利要求5所述的装置，其特征在于，所述支架(2)固定。",
     {"claim-reference 2 5  @权利要求5"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ClaimFindingsTest, ::testing::ValuesIn(ClaimCases));

// With CheckOptions::Strict the same text gives nothing. With default options, both 所述电机 and
// 该支架(2) lack a basis.
TEST(ClaimFindings, StrictChecksOnlyLegendAndBracketedNames)
{
    FindingsOptions options;
    options.check = CheckOptions::Strict();
    const char* claims = "1.一种装置，其特征在于，所述电机的转子转动，包括底座(1)，该支架(2)固定。";
    EXPECT_EQ(Summaries(QString::fromUtf8(claims), {}, options), std::vector<std::string>{});
    EXPECT_EQ(Summaries(QString::fromUtf8(claims), {}),
              (std::vector<std::string>{"antecedent 1 电机 1 @所述电机", "antecedent 1 支架 1 @该支架"}));
}

TEST(ClaimFindings, MessagesSayWhatToFix)
{
    const QString text = PastedText(
        QStringLiteral("1.一种装置，其特征在于，包括底座(1)。\n2.根据权利要求1所述的装置，其特征在于，还包括支架(2)。\n"
                       "3.根据权利要求1所述的装置，其特征在于，所述支架(2)固定。\n5."
                       "根据权利要求6所述的装置，其特征在于，还包括螺栓。"));
    // FindFindings is called directly with an empty legend. The messages come in text order: claim
    // 3's antecedent, then the gap before claim 5, then claim 5's reference to the absent claim 6.
    const FindingsResult result = FindFindings(text, DocumentMode::Claims, {});
    std::vector<QString> messages;
    for (const Finding& f : result.findings)
        messages.push_back(f.message);
    EXPECT_EQ(messages, (std::vector<QString>{
                            QStringLiteral("权利要求3中的“所述支架”缺少引用基础：引用路径3→1上没有在前引入“支架”"),
                            QStringLiteral("缺少权利要求4：权利要求3之后是权利要求5"),
                            QStringLiteral("权利要求5引用的权利要求6不存在"),
                        }));
    const FindingsResult near =
        FindFindings(PastedText(QStringLiteral("1.一种夹具，其特征在于，包括底座和安装架。\n2."
                                               "根据权利要求1所述的夹具，其特征在于，所述安装座上设有螺栓。")),
                     DocumentMode::Claims, {});
    ASSERT_EQ(near.findings.size(), 1u);
    // A use close to an introduced term gets a message asking whether the introduced term was
    // meant.
    EXPECT_EQ(near.findings[0].message, QStringLiteral("权利要求2中的“所述安装座”缺少引用基础，是否指“安装架”？"));
}

TEST(ClaimStructure, ClaimsEndWhereTheDescriptionBegins)
{
    const QString text = QStringLiteral("1.一种装置，其特征在于，包括底座。\n2."
                                        "根据权利要求1所述的装置，其特征在于，还包括支架。说明书1/4页[0001]本发明涉及"
                                        "一种装置。\n3.根据权利要求1所述的方法。");
    // The description starts in the middle of claim 2's line. The claims region ends after
    // 「说明书1/4页」, so the "3." after that heading is not read as a claim.
    const findings::ClaimSet claims = findings::ReadClaims(text);
    ASSERT_EQ(claims.all().size(), 2u);
    EXPECT_TRUE(text.first(claims.region.end).endsWith(QStringLiteral("说明书1/4页")));
    EXPECT_EQ(claims.all()[1].number, 2);
    EXPECT_TRUE(claims.all()[1].dependent);
    EXPECT_FALSE(claims.all()[0].dependent);
}

TEST(ClaimFindings, TheLimitKeepsEachKindShort)
{
    // Claims 2 to 40, each using a part that no claim introduces.
    const QString marks =
        QStringLiteral("金木水火土日月星云雨风雷电山川河海江湖田石玉竹松柏梅兰菊桃李杏桑麻葛藤芦苇荷莲");
    QString text = QStringLiteral("1.一种装置，其特征在于，包括底座(1)。");
    for (int k = 2; k <= 40; ++k)
        text += QStringLiteral("\n%1.根据权利要求1所述的装置，其特征在于，所述%2板(%3)固定。")
                    .arg(k)
                    .arg(marks[k - 2])
                    .arg(k + 10);
    FindingsOptions options;
    // A limit of 5 cuts the 39 antecedent findings to 5 and lists Antecedent in truncated. A limit
    // of 0 then returns all 39.
    options.limitPerKind = 5;
    const FindingsResult result = FindFindings(PastedText(text), DocumentMode::Claims, {}, options);
    EXPECT_EQ(result.findings.size(), 5u);
    EXPECT_EQ(result.truncated, std::vector<FindingKind>{FindingKind::Antecedent});
    options.limitPerKind = 0;
    EXPECT_EQ(FindFindings(PastedText(text), DocumentMode::Claims, {}, options).findings.size(), 39u);
}

}  // namespace
