/*
 * Tests how ReadApplicationParts splits a patent application's text into claims, description and
 * abstract parts, and how PartOfHeadingLine recognises a part's heading line. Headings may be
 * spaced out, marked with a Markdown hash or put in lenticular brackets. Page header lines
 * carrying a publication number and a page count are recorded as page marks, not headings.
 * WithoutPageMarks hides those marks while keeping the text's length, so every offset stays in
 * place.
 */
#include "core/text/ApplicationParts.h"

#include <gtest/gtest.h>

using namespace vorlane;
using namespace Qt::StringLiterals;

TEST(PartOfHeadingLine, ReadsTheHeadingsInTheirForms)
{
    // A line that only mentions a part, a section heading inside the description, and a page
    // header naming a part each give no part.
    const struct {
        QString line;
        std::optional<DocumentPart> part;
    } cases[] = {
        {u"权利要求书"_s, DocumentPart::Claims},
        {u"权 利 要 求 书"_s, DocumentPart::Claims},
        {u"# 说明书"_s, DocumentPart::Description},
        {u"说 明 书 摘 要"_s, DocumentPart::Abstract},
        {u"摘要"_s, DocumentPart::Abstract},
        {u"摘要附图"_s, DocumentPart::AbstractDrawing},
        {u"【说明书附图】"_s, DocumentPart::Drawings},
        {u"详见权利要求书。"_s, std::nullopt},
        {u"技术领域"_s, std::nullopt},
        {u"CN 213034612 U 权 利 要 求 书 1/2 页"_s, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PartOfHeadingLine(c.line), c.part) << c.line.toStdString();
}

TEST(ReadApplicationParts, FindsThePartsAndThePageMarks)
{
    const QString text = u"CN 213034612 U 权 利 要 求 书 1/2 页\n权 利 要 求 书\n1.一种夹具，包括底座。\n"
                         u"CN 213034612 U 说 明 书 1/3 页\n说 明 书\n一种夹具\n技术领域\n本实用新型涉及夹具。\n"
                         u"说明书摘要\n一种夹具。CN213034612U说明书摘要1/1页\n"_s;
    const ApplicationParts parts = ReadApplicationParts(text);
    ASSERT_EQ(parts.parts.size(), 3u);
    EXPECT_EQ(parts.parts[0].part, DocumentPart::Claims);
    EXPECT_EQ(parts.parts[0].line, 2);
    // Parts are contiguous: each ends where the next begins.
    EXPECT_EQ(parts.parts[0].end, parts.parts[1].begin);
    EXPECT_EQ(parts.parts[1].part, DocumentPart::Description);
    EXPECT_EQ(parts.parts[1].line, 5);
    // body starts after the heading line, so the description's body opens with its title 一种夹具.
    EXPECT_EQ(text.sliced(parts.parts[1].body, 4), u"一种夹具"_s);
    EXPECT_EQ(parts.parts[2].part, DocumentPart::Abstract);
    // The last part runs to the end of the text.
    EXPECT_EQ(parts.parts[2].end, text.size());
    // There are three marks: the two header lines, and the header written without blanks at the
    // end of the abstract's sentence.
    ASSERT_EQ(parts.pageMarks.size(), 3u);
    const QString read = WithoutPageMarks(text, parts);
    // The marks are hidden in place, so the length is unchanged, no CN remains, and the abstract's
    // own sentence survives.
    EXPECT_EQ(read.size(), text.size());
    EXPECT_FALSE(read.contains(u"CN"_s));
    EXPECT_TRUE(read.contains(u"一种夹具。"_s));
}

// Claims without a heading before 说明书, a description without its own
// heading after the claims (its title line taken along); one part alone is
// no application.
TEST(ReadApplicationParts, PartsWithoutHeadings)
{
    const QString claimsFirst =
        u"1.一种夹具，包括底座。\n2.根据权利要求1所述的夹具，其特征在于，底座为铝。\n说明书\n技术领域\n夹具。\n"_s;
    ApplicationParts parts = ReadApplicationParts(claimsFirst);
    ASSERT_EQ(parts.parts.size(), 2u);
    EXPECT_EQ(parts.parts[0].part, DocumentPart::Claims);
    // Claims with no heading start at offset 0.
    EXPECT_EQ(parts.parts[0].begin, 0);

    const QString titled = u"权利要求书\n1.一种夹具，包括底座。\n一种夹具\n技术领域\n夹具。\n"_s;
    parts = ReadApplicationParts(titled);
    ASSERT_EQ(parts.parts.size(), 2u);
    EXPECT_EQ(parts.parts[1].part, DocumentPart::Description);
    // A description without a heading begins at its title line, which directly follows the last
    // claim.
    EXPECT_EQ(titled.sliced(parts.parts[1].begin, 4), u"一种夹具"_s);

    // Claims alone, a description without a heading, and a description under its heading are each
    // a single part and so not an application.
    for (const QString& single : {u"权利要求书\n1.一种夹具，包括底座。\n"_s,
                                  u"技术领域\n夹具。\n具体实施方式\n底座1。\n"_s, u"说明书\n技术领域\n夹具。\n"_s}) {
        EXPECT_FALSE(ReadApplicationParts(single).isApplication()) << single.toStdString();
    }
}
