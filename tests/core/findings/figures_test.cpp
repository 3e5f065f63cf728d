/*
 * Compares the figures cited in a description with those listed in its 附图说明 section. Described
 * places each case's text after a section that describes figures 1 to 3. Citing a number above 3
 * then gives figure-not-described, and leaving a described figure uncited gives figure-not-cited.
 * Further tests cover texts with no such heading, the heading forms of converted documents, a
 * single described figure, and descriptions that list or range several figures.
 */
#include "core/findings/FindingsTestSupport.h"

#include <gtest/gtest.h>

using namespace vorlane;
using vorlane::test::Summaries;

namespace {

struct FigureCase {
    const char* what;
    const char* text;
    std::vector<std::string> expected;
};

// A description with a 附图说明 section of three figures, then the text put
// after it.
QString Described(const char* embodiment)
{
    // Paragraph markers and a 具体实施方式 heading come before the case text, so the cases are read as
    // embodiment text.
    return QStringLiteral("# 附图说明\n[0010] 图1为本装置的主视图；[0011] 图2是图1的俯视图；\n"
                          "[0012] 图3为局部放大图。\n# 具体实施方式\n[0013] ")
           + QString::fromUtf8(embodiment);
}

class FigureFindingsTest : public ::testing::TestWithParam<FigureCase> {};

TEST_P(FigureFindingsTest, ComparesCitedWithDescribedFigures)
{
    const FigureCase& c = GetParam();
    EXPECT_EQ(Summaries(Described(c.text), {}), c.expected) << c.what;
}

// In "a range past the described figures", the range 图1-4 is reported once, at the whole range
// text. In "a quantity after a list", the 2 of "2个" is not read as a figure, so 图2 counts as
// uncited.
const FigureCase FigureCases[] = {
    {"each figure cited once", "如图1所示，图2中，图3示出。", {}},
    {"a list with 和", "如图1和图3所示，参见图2。", {}},
    {"a list of bare numbers", "如图1、2所示，图3中。", {}},
    {"a range with a dash and a space", "如图1- 3所示。", {}},
    {"a range with 至", "请参阅图1至图3。", {}},
    {"a lettered figure matches its number", "如图1、图2a和图3b所示。", {}},
    {"a figure cited but not described", "如图1至图3所示，图5中。", {"figure-not-described 5 图5  @图5"}},
    {"every place of an undescribed figure",
     "如图1至图3所示，图4中，见图4。",
     {"figure-not-described 4 图4  @图4|图4"}},
    {"a range past the described figures", "如图1-4所示。", {"figure-not-described 4 图4  @图1-4"}},
    {"a figure described and never cited", "如图1和图2所示。", {"figure-not-cited 3 图3  @图3"}},
    {"a quantity after a list is no figure", "如图1、2个螺栓，图3。", {"figure-not-cited 2 图2  @图2"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FigureFindingsTest, ::testing::ValuesIn(FigureCases));

TEST(FigureFindings, NeedA附图说明Section)
{
    // Without a 附图说明 heading, an uncited or undescribed figure such as 图5 gives no finding.
    EXPECT_EQ(Summaries(QStringLiteral("如图5所示，底座1。"), {}), std::vector<std::string>{});
    // 「附图说明」 inside a sentence is no heading.
    EXPECT_EQ(Summaries(QStringLiteral("本附图说明书中，如图5所示。"), {}), std::vector<std::string>{});
}

TEST(FigureFindings, HeadingFormsOfConvertedDocuments)
{
    for (const char* heading : {"附图说明", "#### 附图说明", "【附图说明】", "附图说明：", "[0009] 附图说明"}) {
        const QString text =
            QString::fromUtf8(heading) + QStringLiteral("\n图1为主视图；图2为俯视图。\n具体实施方式\n如图1所示。");
        // For each heading form, figures 1 and 2 are described but only figure 1 is cited, so
        // exactly one figure-not-cited 2 is expected.
        EXPECT_EQ(Summaries(text, {}), std::vector<std::string>{"figure-not-cited 2 图2  @图2"}) << heading;
    }
}

TEST(FigureFindings, ASingleDescribedFigureNeedsNoCitation)
{
    // A single described figure that is never cited by number gives no finding.
    EXPECT_EQ(Summaries(QStringLiteral("附图说明\n图1为本实用新型的结构示意图。\n具体实施方式\n结合附图说明。"), {}),
              std::vector<std::string>{});
}

TEST(FigureFindings, DescriptionsListingSeveralFigures)
{
    const QString text =
        QStringLiteral("附图说明\n图1、图2分别为主视图和俯视图；图3至图5为剖视图。\n具体实施方式\n如图1-5所示。");
    EXPECT_EQ(Summaries(text, {}), std::vector<std::string>{});
}

}  // namespace
