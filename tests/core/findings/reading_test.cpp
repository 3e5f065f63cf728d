// The findings of texts the reading used to get wrong: every dash and blank
// of a label, names with letters, names ending in 计, claim ranges with other
// dashes, claims without 其特征在于, and legends with the doubts they carry.
#include "core/findings/FindingsTestSupport.h"
#include "core/legend/LegendParagraph.h"
#include "core/text/DocumentMode.h"

#include <gtest/gtest.h>

#include <QString>

using namespace vorlane;
using namespace Qt::StringLiterals;
using vorlane::test::Summaries;
using vorlane::test::Summary;

namespace {

TEST(ReadingFindings, EveryDashAndBlankOfALabel)
{
    // 「传感部件2-　1」 with U+3000 after the dash is row 2-1 written right.
    const QString legend = u"1、保护罩总成；2、足基座总成；2-1、传感部件。"_s;
    EXPECT_TRUE(Summaries(u"传感部件2-　1设在足基座总成2内，传感部件2‑1与传感部件2- 1。"_s, legend).empty());
    EXPECT_EQ(Summaries(u"传感部件2-　1设在足基座总成2内，保护罩总成2-　1。"_s, legend),
              (std::vector<std::string>{"wrong-name 2-1 保护罩总成 传感部件 @保护罩总成2-　1"}));
}

TEST(ReadingFindings, ALegendWithNonBreakingHyphensNamesItsPartsRight)
{
    const QString text =
        PastedText(u"[0020] 图中：1‑底架，2‑立柱，3‑横梁。\r\n具体实施方式\r\n[0021] 底架1上设有立柱2，"
                   u"立柱2上设有横梁3，横梁3与底架1相连。"_s);
    const LegendParagraph found = FindLegendParagraph(text);
    ASSERT_TRUE(found.found);
    EXPECT_TRUE(FindFindings(text, DocumentMode::Description, found.legend).findings.empty());
}

TEST(ReadingFindings, NamesWithLettersAreNamesOfTheirOwn)
{
    // Without a legend: one part in each name, so no finding.
    EXPECT_TRUE(
        Summaries(u"主MEMS传感器1与MEMS传感器2相连，传感器3位于MEMS传感器2旁，主MEMS传感器1，传感器3。"_s, {}).empty());
    // A slip between two names that differ before their last ideographs.
    EXPECT_EQ(Summaries(u"LED光源5位于壳体6内，壳体6上设有LED光源5，UV光源5。"_s, {}),
              (std::vector<std::string>{"numeral-two-names 5 UV光源 LED光源 @UV光源5"}));
    EXPECT_EQ(Summaries(u"第一LED灯板4固定在底座1上，第一LED灯板4，第二LED灯板4。"_s, {}),
              (std::vector<std::string>{"numeral-two-names 4 第二LED灯板 第一LED灯板 @第二LED灯板4"}));
    // Against a legend, the message names the whole name.
    EXPECT_EQ(Summaries(u"T形槽7内设有滑块8，U型槽7。"_s, u"7、T形槽；8、滑块。"_s),
              (std::vector<std::string>{"wrong-name 7 U型槽 T形槽 @U型槽7"}));
}

TEST(ReadingFindings, NamesEndingIn计AreNames)
{
    EXPECT_EQ(Summaries(u"加速计3固定在壳体2上，壳体2内的加速计3，温度计3。"_s, {}),
              (std::vector<std::string>{"numeral-two-names 3 温度计 加速计 @温度计3"}));
    EXPECT_TRUE(Summaries(u"压力计4和流量计5装在管道6上，压力计4，流量计5，共计3个。"_s, {}).empty());
}

TEST(ReadingFindings, ClaimRangesWithAnyDash)
{
    const QString claims =
        u"1.一种装置，其特征在于，包括底座。\r\n2.根据权利要求1所述的装置，其特征在于，包括支架。\r\n"
        u"3.根据权利要求1‑2任一项所述的装置，其特征在于，包括螺栓。\r\n"
        u"4.根据权利要求2－3任一项所述的装置，其特征在于，所述螺栓穿过所述支架。"_s;
    // Claim 4 also uses 螺栓 and 支架, which its paths 4→2→1 and 4→3→1 lack.
    const std::vector<std::string> found = Summaries(claims, {});
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].rfind("multiple-dependency 4 3 ", 0), 0u) << found[0];
    EXPECT_EQ(found[1], "antecedent 4 螺栓 4→2→1 @所述螺栓");
    EXPECT_EQ(found[2], "antecedent 4 支架 4→3→1 @所述支架");
    FindingsOptions strict;
    strict.check = CheckOptions::Strict();
    EXPECT_EQ(Summaries(claims, {}, strict).size(), 1u);
}

TEST(ReadingFindings, ClaimsWithoutTheKeywordAreCheckedAsClaims)
{
    const QString text =
        PastedText(u"1.一种平板支架，包括底座（1）。\r\n2.根据权利要求1所述的平板支架，"
                   u"所述螺栓（3）穿过所述底座（1）。\r\n3.根据权利要求3所述的平板支架，还包括螺栓（3）。"_s);
    const DocumentMode mode = ReadDocumentMode(text, true).mode;
    ASSERT_EQ(mode, DocumentMode::Claims);
    std::vector<std::string> found;
    for (const Finding& f : FindFindings(text, mode, LegendTable()).findings)
        found.push_back(Summary(text, f));
    EXPECT_EQ(found, (std::vector<std::string>{"antecedent 2 螺栓 2→1 @所述螺栓", "claim-reference 3 3  @权利要求3"}));
}

TEST(ReadingFindings, LegendDoubtsAreFindingsAtTheirPlace)
{
    const QString text = PastedText(u"[0030] 图中：1、机座；托架；2、销钉；3、挡板；3、侧板。\r\n具体实施方式\r\n"
                                    u"[0031] 机座1上设有销钉2和挡板3。"_s);
    const LegendParagraph found = FindLegendParagraph(text);
    ASSERT_TRUE(found.found);
    FindingsOptions options;
    options.legendDoubts = found.doubts;
    std::vector<std::string> summaries;
    for (const Finding& f : FindFindings(text, DocumentMode::Description, found.legend, options).findings) {
        if (f.kind == FindingKind::LegendDoubt)
            summaries.push_back(Summary(text, f));
    }
    EXPECT_EQ(summaries, (std::vector<std::string>{"legend-doubt  托架 no-numeral @托架；",
                                                   "legend-doubt 3 侧板 numeral-twice @3、侧板。"}));
}

}  // namespace
