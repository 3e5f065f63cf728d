#include "core/text/Headings.h"

#include <gtest/gtest.h>

#include <QString>

using namespace vorlane;
using namespace Qt::StringLiterals;

namespace {

TEST(Headings, LineContentWithoutTheMarksOfAConversion)
{
    EXPECT_EQ(LineContent(u"## [0030] 具体实施方式："_s), u"具体实施方式"_s);
    EXPECT_EQ(LineContent(u"【附图说明】"_s), u"附图说明"_s);
    // Table bars and bold marks are stripped together.
    EXPECT_EQ(LineContent(u"| **技术领域** |"_s), u"技术领域"_s);
    EXPECT_EQ(LineContent(u"- 背景技术"_s), u"背景技术"_s);
    EXPECT_EQ(LineContent(u"> 发明内容:  "_s), u"发明内容"_s);
    EXPECT_EQ(LineContent(u"-1 机座"_s), u"-1 机座"_s);  // a dash without a blank is no list mark
}

TEST(Headings, TheSectionsOfAPatentDocument)
{
    // Both wordings of the drawings heading give Drawings; 具体实施例 is a section of its own. A
    // mention, the heading word followed by text, and two paragraph numbers give none.
    const std::vector<std::pair<QString, std::optional<Section>>> cases = {
        {u"技术领域"_s, Section::TechnicalField},
        {u"# 背景技术"_s, Section::Background},
        {u"实用新型内容"_s, Section::Summary},
        {u"[0017] 附图说明"_s, Section::Drawings},
        {u"附图的简要说明"_s, Section::Drawings},
        {u"具体实施方式："_s, Section::Embodiment},
        {u"具体实施例"_s, Section::OtherEmbodiment},
        {u"权利要求书"_s, Section::Claims},
        {u"说明书摘要"_s, Section::Abstract},
        {u"说明书"_s, Section::Description},
        {u"详见具体实施方式。"_s, std::nullopt},
        {u"具体实施方式中的机座"_s, std::nullopt},
        {u"[0030] [0031] 具体实施方式"_s, std::nullopt},
    };
    for (const auto& [line, section] : cases)
        EXPECT_EQ(SectionOfHeadingLine(line), section) << line.toStdString();
    // Embodiment belongs to the description; the claims do not.
    EXPECT_TRUE(IsDescriptionSection(Section::Embodiment));
    EXPECT_FALSE(IsDescriptionSection(Section::Claims));
}

}  // namespace
