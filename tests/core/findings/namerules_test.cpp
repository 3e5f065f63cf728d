#include "core/findings/NameRules.h"

#include <gtest/gtest.h>

using namespace vorlane::findings;

namespace {

TEST(NameRules, TheNameARunEndsWith)
{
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
    };
    for (const auto& [run, name] : cases)
        EXPECT_EQ(NameOfRun(QString::fromUtf8(run)), QString::fromUtf8(name)) << run;
}

TEST(NameRules, NamesAreFoundThroughLineWraps)
{
    EXPECT_TRUE(ContainsName(QStringLiteral("上端设有一个提 手，"), QStringLiteral("提手")));
    EXPECT_TRUE(ContainsName(QStringLiteral("提手"), QStringLiteral("提手")));
    EXPECT_FALSE(ContainsName(QStringLiteral("提  手"), QStringLiteral("提手")));
    EXPECT_FALSE(ContainsName(QStringLiteral("提a手"), QStringLiteral("提手")));
}

TEST(NameRules, ReadingBackThroughLineWrapsAndPageFooters)
{
    const QString text = QStringLiteral("所述侧 门2，滚CN110036149A权利要求书3/3页筒(50)，[0012] 底座1");
    EXPECT_EQ(ReadBackRun(text, text.indexOf(u'2')).view(), QStringLiteral("所述侧门"));
    EXPECT_EQ(ReadBackRun(text, text.indexOf(u'(')).view(), QStringLiteral("滚筒"));
    EXPECT_EQ(ReadBackRun(text, text.lastIndexOf(u'1')).view(), QStringLiteral("底座"));
}

TEST(NameRules, WhichNamesNameDifferentParts)
{
    const std::vector<std::tuple<const char*, const char*, bool>> cases = {
        {"承托板", "托盘", true},        {"储液箱", "回收箱", true},
        {"第一连杆", "第二连杆", true},  {"上盖板", "下盖板", true},
        {"进水管", "出水管", true},      {"盖板", "上盖板", false},
        {"穿设太阳轮", "太阳轮", false}, {"设置太阳轮", "穿设太阳轮", false},
        {"加热元件", "电元件", false},   {"接收器磁屏蔽构件", "接收器屏蔽构件", true},
    };
    for (const auto& [a, b, conflict] : cases)
        EXPECT_EQ(NamesConflict(QString::fromUtf8(a), QString::fromUtf8(b)), conflict) << a << " " << b;
}

// Letters after a numeral (「5mm」) are read by the label reader.
TEST(NameRules, UnitsAfterANumeral)
{
    for (const char* after : {"个", "倍", "°", "℃", "%", "毫米", "分钟", "层"})
        EXPECT_TRUE(StartsWithUnit(QString::fromUtf8(after), 0)) << after;
    for (const char* after : {"上", "分别", "根部", "组成", "张紧", "内", "的", "层叠"})
        EXPECT_FALSE(StartsWithUnit(QString::fromUtf8(after), 0)) << after;
}

}  // namespace
