/*
 * Checks the name helpers on Chinese technical text. NameOfRun picks the name that a run of text
 * ends with. ContainsName and NameEndsAt match a name across one wrap blank. ReadBackRun walks
 * back from a place to recover the run before it, dropping wrap blanks and page footers. Each test
 * is a table or a short list of expectations, and a failed row prints its input.
 */
#include "core/text/Names.h"

#include <gtest/gtest.h>

using namespace vorlane;

namespace {

TEST(Names, TheNameARunEndsWith)
{
    // Each pair is a run and the name expected from it. An empty name means the run ends in no
    // name, as with verbs, measures and words of the document itself. Counts and measure words
    // before a name go, as in 两个固定板, but 第一 and 一体式 stay because they are part of the name.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"底座", "底座"},
        {"所述底座", "底座"},
        {"与电机转子相连接的太阳轮", "太阳轮"},
        {"两个固定板", "固定板"},
        {"多组喷嘴", "喷嘴"},
        {"四根角钢立柱", "角钢立柱"},
        {"第一束线部", "第一束线部"},
        {"第一组弹簧", "第一组弹簧"},
        {"所述导气管一", "导气管一"},
        {"装配一行星架", "行星架"},
        {"一体式底座", "一体式底座"},
        {"设有", ""},
        {"长度为", ""},
        {"长度", ""},
        {"如图", ""},
        {"步骤", ""},
        {"实施例", ""},
        {"权利要求", ""},
        {"申请号", ""},
        {"的座", ""},
        // Latin letters, Roman numerals and digits inside a name.
        {"主MEMS传感器", "主MEMS传感器"},
        {"所述MEMS传感器", "MEMS传感器"},
        {"所述LED光源", "LED光源"},
        {"设有UV光源", "UV光源"},
        {"的T形槽", "T形槽"},
        {"第一LED灯板", "第一LED灯板"},
        {"所述第二LED灯板", "第二LED灯板"},
        {"滑轮II", "滑轮II"},
        {"滑轮Ⅱ", "滑轮Ⅱ"},
        // Names ending in 计 are names; 合计, 共计 and 总计 take quantities.
        {"加速计", "加速计"},
        {"所述温度计", "温度计"},
        {"压力计", "压力计"},
        {"流量计", "流量计"},
        {"零件合计", ""},
        {"共计", ""},
        {"螺栓总计", ""},
    };
    // The run is streamed after each failed check, so the failing row can be found in the output.
    for (const auto& [run, name] : cases)
        EXPECT_EQ(NameOfRun(QString::fromUtf8(run)), QString::fromUtf8(name)) << run;
}

TEST(Names, NamesAreFoundThroughLineWraps)
{
    // One blank between two characters of the name is read as a line wrap, whether ASCII or
    // ideographic. Two blanks, or any other character, break the match.
    EXPECT_TRUE(ContainsName(QStringLiteral("上端设有一个提 手，"), QStringLiteral("提手")));
    EXPECT_TRUE(ContainsName(QStringLiteral("上端设有一个提\u3000手，"), QStringLiteral("提手")));
    EXPECT_TRUE(ContainsName(QStringLiteral("提手"), QStringLiteral("提手")));
    EXPECT_FALSE(ContainsName(QStringLiteral("提  手"), QStringLiteral("提手")));
    EXPECT_FALSE(ContainsName(QStringLiteral("提a手"), QStringLiteral("提手")));
    // The end given is exclusive. In 底 座1, 底 is at 0, the blank at 1 and 座 at 2, so the name ends
    // at 3. With two blanks 座 moves to 3 and the end to 4, and the match fails.
    EXPECT_TRUE(NameEndsAt(QStringLiteral("底 座1"), 3, QStringLiteral("底座")));
    EXPECT_FALSE(NameEndsAt(QStringLiteral("底  座1"), 4, QStringLiteral("底座")));
}

TEST(Names, ReadingBackThroughLineWrapsAndPageFooters)
{
    const QString text = QStringLiteral("所述侧 门2，滚CN110036149A权利要求书3/3页筒(50)，[0012] 底座1");
    // Each read starts at the numeral after a name. From 2 the wrap blank in 侧 门 is dropped. From
    // ( the page footer between 滚 and 筒 is skipped. From the last 1 the read stops at the
    // bracketed paragraph number before 底座.
    EXPECT_EQ(ReadBackRun(text, text.indexOf(u'2')).view(), QStringLiteral("所述侧门"));
    EXPECT_EQ(ReadBackRun(text, text.indexOf(u'(')).view(), QStringLiteral("滚筒"));
    EXPECT_EQ(ReadBackRun(text, text.lastIndexOf(u'1')).view(), QStringLiteral("底座"));
}

// Letters and the digits beside them belong to the run; a digit run that
// touches no letter of it ends it.
TEST(Names, ReadingBackLettersAndDigits)
{
    // Each read starts at the last character, a reference numeral. M8 and 3D stay with their run.
    // The 1 after 底座 and after 图 touches no letter, so the run begins after it.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"所述主MEMS传感器3", "所述主MEMS传感器"},
        {"第一LED灯板7", "第一LED灯板"},
        {"两个M8螺栓2", "两个M8螺栓"},
        {"所述3D打印头5", "所述3D打印头"},
        {"滑轮Ⅱ4", "滑轮Ⅱ"},
        {"底座1上的支架2", "上的支架"},
        {"图1中支架2", "中支架"},
    };
    for (const auto& [text, run] : cases) {
        const QString t = QString::fromUtf8(text);
        EXPECT_EQ(ReadBackRun(t, t.size() - 1).view(), QString::fromUtf8(run)) << text;
    }
}

}  // namespace
