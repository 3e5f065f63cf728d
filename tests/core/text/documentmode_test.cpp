/*
 * Tests ReadDocumentMode, which decides whether a text is claims or a description and reports on
 * what basis. With the form rule on, numbered claims from the first line read as claims by their
 * form, and description section headings outweigh a quoted 其特征在于. Otherwise the keyword decides.
 * With the form rule off, only the keyword rule applies, and a chosen mode overrides both rules.
 * Mode words and captions are checked as well.
 */
#include "core/text/DocumentMode.h"

#include <gtest/gtest.h>

#include <QString>

using namespace vorlane;
using namespace Qt::StringLiterals;

namespace {

struct ModeCase {
    const char* label;
    QString text;
    // The reading expected when the claim form is taken into account.
    ModeReading byForm;
};

TEST(DocumentMode, ClaimsByTheirFormAndDescriptionsByTheirHeadings)
{
    // A numbered list that is not claim-shaped, and a first claim not on the first line, are not
    // read as claims by form. Without the keyword they read as a description.
    const std::vector<ModeCase> cases = {
        {"claims without 其特征在于, a first claim",
         u"1.一种平板支架，包括底座（1）和支架（2）。\r\n2.根据权利要求1所述的平板支架，还包括螺栓（3）。"_s,
         {DocumentMode::Claims, ModeBasis::ClaimForm}},
        {"a dependent claim alone",
         u"2. 根据权利要求1所述的平板支架，还包括螺栓（3）。"_s,
         {DocumentMode::Claims, ModeBasis::ClaimForm}},
        {"claims under their heading",
         u"权利要求书\r\n1 .一种平板支架，包括底座。"_s,
         {DocumentMode::Claims, ModeBasis::ClaimForm}},
        {"claims with the keyword",
         u"一种夹具，其特征在于，包括底座（1）。"_s,
         {DocumentMode::Claims, ModeBasis::Keyword}},
        {"a description quoting the keyword",
         u"技术领域\r\n[0001] 本实用新型涉及夹具。\r\n发明内容\r\n[0002] 一种夹具，其特征在于，包括底座。"_s,
         {DocumentMode::Description, ModeBasis::DescriptionHeadings}},
        {"a description without headings", u"底座1上设有支架2。"_s, {DocumentMode::Description, ModeBasis::Keyword}},
        {"a numbered list is no claim", u"1.底座；\r\n2.支架。"_s, {DocumentMode::Description, ModeBasis::Keyword}},
        {"a first claim not on the first line",
         u"说明\r\n1.一种平板支架，包括底座。"_s,
         {DocumentMode::Description, ModeBasis::Keyword}},
    };
    for (const ModeCase& c : cases) {
        EXPECT_EQ(ReadDocumentMode(c.text, true), c.byForm) << c.label;
        // The keyword rule alone, and a chosen mode, whatever the text.
        EXPECT_EQ(ReadDocumentMode(c.text, false), (ModeReading{DocumentModeOf(c.text), ModeBasis::Keyword}))
            << c.label;
        EXPECT_EQ(ReadDocumentMode(c.text, true, DocumentMode::Description),
                  (ModeReading{DocumentMode::Description, ModeBasis::Chosen}))
            << c.label;
    }
}

TEST(DocumentMode, WordsAndCaptions)
{
    EXPECT_EQ(ModeOfWord(u"claims"), DocumentMode::Claims);
    EXPECT_EQ(ModeOfWord(u"description"), DocumentMode::Description);
    // ModeOfWord is case-sensitive: "Claims" gives no mode.
    EXPECT_EQ(ModeOfWord(u"Claims"), std::nullopt);
    EXPECT_EQ(ModeWord(DocumentMode::Claims), u"claims"_s);
    EXPECT_EQ(ModeReadingCaption({DocumentMode::Claims, ModeBasis::Keyword}), u"权利要求书"_s);
    // Only the claim-form basis adds a note to the caption; the keyword basis gives the bare
    // section name.
    EXPECT_EQ(ModeReadingCaption({DocumentMode::Claims, ModeBasis::ClaimForm}),
              u"权利要求书（按权利要求编号格式识别）"_s);
}

}  // namespace
