/*
 * Tests findings on name–numeral pairs. With a legend, they cover a legend numeral written after
 * another name and a legend name written with a numeral no row holds. Without a legend, the pairs
 * come from the text itself: one numeral with two names, or one name with two numerals.
 * Parameterized cases go through Summaries, and in claims only bracketed numerals form pairs.
 * Separate tests check the messages, reading a description from its embodiment heading unless the
 * check is strict, and turning compound labels off.
 */
#include "core/findings/FindingsTestSupport.h"

#include <gtest/gtest.h>

using namespace vorlane;
using vorlane::test::Summaries;

namespace {

struct PairCase {
    const char* what;
    const char* legend;  // the program's format; "" for none
    const char* text;
    std::vector<std::string> expected;
};

// The shared legend in the program's format has rows 1, 2, 5 and 13.
const char* const Parts = "1、底座；2、支架；5、螺栓；13、连杆。";

class PairFindingsTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairFindingsTest, FindsWhatIsWrongAndNothingElse)
{
    const PairCase& c = GetParam();
    EXPECT_EQ(Summaries(QString::fromUtf8(c.text), QString::fromUtf8(c.legend)), c.expected) << c.what;
}

// In "wrong-name 2 底座 支架 @底座2", numeral 2 is written after 底座 while the legend expects 支架, and the
// text at the place is 底座2. Several places of one pair share a finding and are joined by "|".
const PairCase PairCases[] = {
    // Description, with a legend.
    {"consistent pairs", Parts, "如图1所示，底座1上设有支架2，所述支架2与底座1通过螺栓5连接，连杆13转动。", {}},
    {"another row's name before a numeral",
     Parts,
     "底座1上设有支架2，底座2与支架2相连。",
     {"wrong-name 2 底座 支架 @底座2"}},
    {"a name in no row, one finding for both places",
     Parts,
     "支架2固定，底板2转动，所述底板2。",
     {"wrong-name 2 底板 支架 @底板2|底板2"}},
    {"a verb before a name in no row", Parts, "支架2固定，连接底板2。", {"wrong-name 2 底板 支架 @底板2"}},
    {"a longer name around another row's name",
     "1、齿轮；2、锥齿轮。",
     "锥齿轮2与齿轮1啮合，小齿轮2转动。",
     {"wrong-name 2 小齿轮 锥齿轮 @小齿轮2"}},
    {"a short form of the row's name", "41、输出端编码器芯片。", "输出端编码器芯片41靠近编码器芯片41，芯片41。", {}},
    {"a legend name with a numeral no row holds",
     Parts,
     "连杆13通过连杆14与所述连杆14连接。",
     {"wrong-numeral 14 连杆 13 @连杆14|连杆14"}},
    {"a verb before a legend name with a numeral no row holds",
     "3、螺钉；7、套筒。",
     "螺钉3旋入套筒75内，套筒7固定。",
     {"wrong-numeral 75 套筒 7 @套筒75"}},
    {"a different part with a numeral no row holds is left to the suspects", Parts, "支架2和第二支架12。", {}},
    {"a line-wrap space inside a name", Parts, "支 架2固定在底 座1上。", {}},
    {"quantities, ranges and decimals",
     Parts,
     "支架2的长度为5mm，底座1上有3个螺栓5，温度30℃，放大30倍，倾斜45°，间距2~3，厚度1.5，含量30%，比例1：2，"
     "型号M8，直径5毫米，转速3000转/分。",
     {}},
    {"numbers that are no reference signs",
     Parts,
     "如图13所示，[0013]第13，步骤S13，步骤13，实施例13，权利要求13，表13，公开号CN1305U，申请号201110451677.3。",
     {}},
    {"a unit after a legend name", Parts, "连杆13的长度为连杆14mm。", {}},
    {"compound labels",
     "2、足基座总成；2-1、传感部件；2-2、应变片；2-1-1、敏感部。",
     "足基座总成2包括传感部件2- 1和应变片2-2，所述传感部件2-1的敏感部2- 1- 1。",
     {}},
    {"a compound label after another row's name",
     "2、足基座总成；2-1、传感部件；2-2、应变片。",
     "传感部件2-1和应变片2- 1。",
     {"wrong-name 2-1 应变片 传感部件 @应变片2- 1"}},
    {"lettered and primed labels", "11、连接部；11a、连接头；10'、补偿块。", "连接部11上的连接头11a与补偿块10'。", {}},
    {"letter labels",
     "A、原轮廓；B、变形后轮廓。",
     "原轮廓A变形为变形后轮廓B，轮廓A与结构A- A，变形后轮廓A。",
     {"wrong-name A 变形后轮廓 原轮廓 @变形后轮廓A"}},

    // Description, no legend: the names come from the text.
    {"one numeral, two names", "", "托盘8上的承托板8，承托板8固定。", {"numeral-two-names 8 托盘 承托板 @托盘8"}},
    {"two ideographs changed before a shared ending",
     "",
     "机架1上设有操作面板3，操作面板3上设有按钮4，操作面板3与机架1连接，控制面板3位于机架1前侧。",
     {"numeral-two-names 3 控制面板 操作面板 @控制面板3"}},
    {"one ideograph changed",
     "",
     "安装板6固定，安装板6上设有孔，固定板6位于下方。",
     {"numeral-two-names 6 固定板 安装板 @固定板6"}},
    {"owners of one generic part are no two names", "", "底座外表面2涂漆，壳体外表面2抛光，底座外表面2光滑。", {}},
    {"one name, two numerals",
     "",
     "储液箱21与泵3相连，储液箱21内的液体，储液箱31。",
     {"name-two-numerals 31 储液箱 21 @储液箱31"}},
    {"qualified names tell parts apart",
     "",
     "第一连杆7与第二连杆7铰接，第一连杆7转动。",
     {"numeral-two-names 7 第二连杆 第一连杆 @第二连杆7"}},
    {"short and long forms of one name agree",
     "",
     "上盖板4与壳体2，所述盖板4，盖板4上，穿设盖板4，太阳轮13与设置太阳轮13。",
     {}},
    {"a numeral written once", "", "底座1上固定有支架2。", {}},

    // Claims: the numeral in full-width brackets.
    {"claims, consistent", Parts, "1.一种装置，其特征在于，包括底座(1)和支架(2)，所述支架(2)固定在所述底座(1)上。", {}},
    {"claims, another name",
     Parts,
     "1.一种装置，其特征在于，包括底座（1）和支架（2），底板（2）固定在所述底座（1）上。",
     {"wrong-name 2 底板 支架 @底板（2）"}},
    {"claims, a space before the bracket and a group of numerals",
     "",
     "1.一种装置，其特征在于，包括滚筒 (50)、电元件(200,61)和加热元件(200)，所述滚筒(50)转动。",
     {}},
    {"claims, numerals outside brackets are no pairs",
     Parts,
     "1.一种装置，其特征在于，包括底座（1）和支架（2），底板2固定在底座1上。",
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PairFindingsTest, ::testing::ValuesIn(PairCases));

TEST(PairFindings, MessagesNameTheNumeralTheNamesAndHowItIsWritten)
{
    const QString text = PastedText(QStringLiteral("支架2固定，底板2转动，连杆14。"));
    const LegendTable legend = ReadLegendText(QString::fromUtf8(Parts));
    const FindingsResult result = FindFindings(text, DocumentMode::Description, legend);
    ASSERT_EQ(result.findings.size(), 2u);
    // There are two findings, in text order. The first names the numeral and the legend's name.
    // The second names the legend name and its numeral 13, and both quote the text as written.
    EXPECT_EQ(result.findings[0].message, QStringLiteral("标号2在图例说明中为“支架”，此处写作“底板2”"));
    EXPECT_EQ(result.findings[1].message, QStringLiteral("“连杆”在图例说明中的标号为13，此处写作“连杆14”"));
}

TEST(PairFindings, ReadADescriptionFromItsEmbodimentHeadingLikeTheCheck)
{
    const QString text = QStringLiteral("底板2在前。\r\n## 具体实施方式\r\n[0012] 支架2，底板2在后，[0013]底板2。");
    const LegendTable legend = ReadLegendText(QString::fromUtf8(Parts));
    const FindingsResult scoped = FindFindings(text, DocumentMode::Description, legend);
    ASSERT_EQ(scoped.findings.size(), 1u);
    ASSERT_EQ(scoped.findings[0].places.size(), 2u);
    EXPECT_EQ(scoped.findings[0].places[0].line, 3);

    FindingsOptions strict;
    strict.check = CheckOptions::Strict();
    const FindingsResult whole = FindFindings(text, DocumentMode::Description, legend, strict);
    ASSERT_EQ(whole.findings.size(), 1u);
    EXPECT_EQ(whole.findings[0].places.size(), 3u);
}

TEST(PairFindings, WithoutCompoundLabelsOnlyDigitRunsAreLabels)
{
    const QString legend = QStringLiteral("2、足基座总成；2-1、传感部件。");
    const QString text = QStringLiteral("足基座总成2包括传感部件2-1。");
    // With compound labels on, 2-1 is 传感部件's label, so there is no finding.
    EXPECT_EQ(Summaries(text, legend), std::vector<std::string>{});
    FindingsOptions options;
    options.check.compoundLabels = false;
    // The 2 of 「2-1」 is then followed by a range mark and is no sign either.
    EXPECT_EQ(Summaries(text, legend, options), std::vector<std::string>{});
    // With compound labels off, a bare 2 after 传感部件 is a label. It then belongs to 足基座总成's row,
    // which gives wrong-name.
    EXPECT_EQ(Summaries(QStringLiteral("足基座总成2，传感部件2。"), legend, options),
              std::vector<std::string>{"wrong-name 2 传感部件 足基座总成 @传感部件2"});
}

}  // namespace
