#include "core/findings/Findings.h"
#include "core/highlight/FindingHighlight.h"
#include "core/legend/LegendText.h"
#include "core/text/PastedText.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorlane {
namespace {

Finding WithPlaces(std::vector<std::pair<TextIndex, qsizetype>> places)
{
    Finding f;
    for (const auto& [index, length] : places)
        f.places.push_back(FindingPlace{index, 0, 0, length, {}});
    return f;
}

struct Case {
    const char* label;
    QString text;
    std::vector<std::pair<TextIndex, qsizetype>> places;
    std::vector<HLColorRange> expected;
};

class FindingHighlightTest : public ::testing::TestWithParam<Case> {};

TEST_P(FindingHighlightTest, PlacesBecomeEditorRanges)
{
    const Case& c = GetParam();
    EXPECT_EQ(FindingHighlight(c.text, WithPlaces(c.places)), c.expected);
}

const HighlightColor F = HighlightColor::Finding;

INSTANTIATE_TEST_SUITE_P(
    Cases, FindingHighlightTest,
    ::testing::Values(
        // Each CR LF before a place is one editor position.
        Case{"BreaksBeforeCountOnce", QStringLiteral("ab\r\ncd\r\nef底板2"), {{1, 1}, {11, 3}}, {{0, 1, F}, {8, 3, F}}},
        // A place across a line break covers one position for it.
        Case{"AcrossABreak", QStringLiteral("x接收器\r\n屏蔽构件"), {{2, 9}}, {{1, 8, F}}},
        // Out of the text: cut at its end, or no range at all.
        Case{"PastTheEnd", QStringLiteral("底座1"), {{2, 10}, {4, 1}, {0, 1}}, {{1, 2, F}}},
        // Places out of order still land where they are.
        Case{"OutOfOrder", QStringLiteral("a\r\nb\r\nc"), {{7, 1}, {4, 1}}, {{4, 1, F}, {2, 1, F}}}),
    [](const auto& info) { return std::string(info.param.label); });

// The places of real findings cover exactly the text they name.
TEST(FindingHighlightTest, RealFindingsColourWhatTheyName)
{
    const QString text = PastedText(QStringLiteral("[0010] 如图1所示，底座1上设有支架2，\r\n支架2与底板2相连。\n"
                                                   "底板2的一端连接所述支架2。"));
    const LegendTable legend = ReadLegendText(QStringLiteral("1、底座；2、支架；"));
    const FindingsResult result = FindFindings(text, DocumentModeOf(text), legend);
    ASSERT_FALSE(result.findings.empty());
    QString editorText = text;
    editorText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const Finding& f : result.findings) {
        const std::vector<HLColorRange> ranges = FindingHighlight(text, f);
        ASSERT_EQ(ranges.size(), f.places.size());
        for (size_t k = 0; k < ranges.size(); ++k)
            EXPECT_EQ(editorText.mid(ranges[k].position, ranges[k].length),
                      text.mid(f.places[k].index - 1, f.places[k].length));
    }
}

}  // namespace
}  // namespace vorlane
