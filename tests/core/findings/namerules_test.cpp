/*
 * Checks NamesConflict on pairs of names. It must give true where the names differ by ordinal,
 * place word, prefix or changed ideographs, and false for short forms, forms with a verb before
 * them, and owner-qualified forms of one generic part.
 */
#include "core/findings/NameRules.h"

#include <gtest/gtest.h>

using namespace vorlane::findings;

namespace {

TEST(NameRules, WhichNamesNameDifferentParts)
{
    const std::vector<std::tuple<const char*, const char*, bool>> cases = {
        {"承托板", "托盘", true},        {"储液箱", "回收箱", true},
        {"第一连杆", "第二连杆", true},  {"上盖板", "下盖板", true},
        {"进水管", "出水管", true},      {"盖板", "上盖板", false},
        {"穿设太阳轮", "太阳轮", false}, {"设置太阳轮", "穿设太阳轮", false},
        {"加热元件", "电元件", false},   {"接收器磁屏蔽构件", "接收器屏蔽构件", true},
        {"LED光源", "UV光源", true},     {"MEMS传感器", "传感器", false},
        {"操作面板", "控制面板", true},  {"安装板", "固定板", true},
        {"导向杆", "导向柱", true},      {"底座外表面", "壳体外表面", false},
        {"电机外壁", "壳体外壁", false}, {"左侧面板", "右侧面板", true},
    };
    for (const auto& [a, b, conflict] : cases)
        EXPECT_EQ(NamesConflict(QString::fromUtf8(a), QString::fromUtf8(b)), conflict) << a << " " << b;
}

}  // namespace
