/*
 * Tests the numeral helpers. StartsWithUnit says whether the text at a place begins with a unit or
 * measure word. IsQuantity classifies a digit run as a quantity or a reference numeral from what
 * stands on either side. ReadFigureReference reports each figure number read after a 图. Each test
 * walks a table and prints the input on failure.
 */
#include "core/text/Numbers.h"

#include <gtest/gtest.h>

#include <QString>

using namespace vorlane;
using namespace Qt::StringLiterals;

namespace {

// Letters after a numeral (「5mm」) are read by the label reader.
TEST(Numbers, UnitsAfterANumeral)
{
    for (const char* after : {"个", "倍", "°", "℃", "%", "毫米", "分钟", "层", "度"})
        EXPECT_TRUE(StartsWithUnit(QString::fromUtf8(after), 0)) << after;
    // Words that only start like a measure, such as 层叠 or 分别, are not units.
    for (const char* after : {"上", "分别", "根部", "组成", "张紧", "内", "的", "层叠"})
        EXPECT_FALSE(StartsWithUnit(QString::fromUtf8(after), 0)) << after;
}

// Each digit run of the text and whether it is a quantity.
struct QuantityCase {
    // The expected answers are listed in the order the digit runs appear in text.
    const char* text;
    std::vector<bool> quantities;
    // dashIsRange defaults to true. The second 部件2-1 row turns it off, and then both runs around
    // the ASCII hyphen read as reference numerals.
    bool dashIsRange = true;
};

TEST(Numbers, QuantitiesOnEitherSide)
{
    const std::vector<QuantityCase> cases = {
        {"加入0.5L水", {true, true}},         {"是1.5倍", {true, true}}, {"转动30度", {true}},
        {"厚0.25mm", {true, true}},           {"角度为45°", {true}},     {"比例1：2", {true, true}},
        {"长2～3厘米", {true, true}},         {"电机11W", {true}},       {"12.01", {true, true}},
        {"底座1上的支架2，", {false, false}}, {"支架2根部", {false}},    {"部件2-1", {true, true}},
        {"部件2-1", {false, false}, false},   {"部件2‑1", {true, true}},
    };
    for (const QuantityCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        std::vector<bool> quantities;
        // Splits the text into maximal runs of digits and asks IsQuantity about each, so 12.01
        // gives two runs, 12 and 01. In 底座1上的支架2， both runs are reference numerals.
        for (qsizetype i = 0; i < text.size();) {
            if (!text[i].isDigit()) {
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < text.size() && text[end].isDigit())
                ++end;
            quantities.push_back(IsQuantity(text, i, end, c.dashIsRange));
            i = end;
        }
        EXPECT_EQ(quantities, c.quantities) << c.text;
    }
}

// The figures of a reference as written: their digits, and how each joins
// the one before.
TEST(Numbers, FigureReferences)
{
    // Each row pairs a written reference with the figure digits read from it. A digit followed by
    // 个 after 、 or ， is a count, so it is not read. 3a yields only 3, and 图中 yields nothing.
    const std::vector<std::pair<const char*, std::vector<const char*>>> cases = {
        {"如图5和6所示", {"5", "6"}}, {"图5、6", {"5", "6"}},   {"如图1- 3所示", {"1", "3"}},
        {"图4‑6", {"4", "6"}},        {"图1至图3", {"1", "3"}}, {"图3a为", {"3"}},
        {"图1、3个", {"1"}},          {"图1，3个支架", {"1"}},  {"图中", {}},
    };
    for (const auto& [written, figures] : cases) {
        const QString text = QString::fromUtf8(written);
        std::vector<QString> read;
        // The callback runs once per figure. digits and digitsEnd are the start and exclusive end
        // of its numeral in text, so slicing between them gives the digits as written.
        ReadFigureReference(text, text.indexOf(u'图'), [&](const WrittenFigure& figure) {
            read.push_back(text.sliced(figure.digits, figure.digitsEnd - figure.digits));
        });
        std::vector<QString> expected;
        for (const char* figure : figures)
            expected.push_back(QString::fromUtf8(figure));
        EXPECT_EQ(read, expected) << written;
    }
}

}  // namespace
