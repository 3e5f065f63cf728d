/*
 * Tests the paragraph number finder. ParagraphNumberSpans returns each run of digits enclosed
 * directly by an opening and a closing square, full-width square or lenticular bracket, including
 * mixed pairs. IsParagraphNumber confirms a span, and ParagraphNumberTokenAt measures a whole
 * bracketed token from its opener.
 */
#include "core/text/ParagraphNumbers.h"

#include <gtest/gtest.h>

#include <QString>

#include <utility>
#include <vector>

using namespace vorlane;
using namespace Qt::StringLiterals;

namespace {

using Spans = std::vector<std::pair<qsizetype, qsizetype>>;  // 1-based index, length

// label names the row in failure output, and expected lists the spans in text order.
struct SpanCase {
    const char* label;
    QString text;
    Spans expected;
};

void PrintTo(const SpanCase& c, std::ostream* os)
{
    *os << c.label;
}

class ParagraphNumberSpansCases : public ::testing::TestWithParam<SpanCase> {};

TEST_P(ParagraphNumberSpansCases, DigitRunsDirectlyInsideBrackets)
{
    const SpanCase& c = GetParam();
    Spans got;
    // Match indexes are 1-based, so [0024] at the start gives index 2 and length 4.
    for (const Match& m : ParagraphNumberSpans(c.text))
        got.emplace_back(m.index, m.length);
    EXPECT_EQ(got, c.expected);
    for (const auto& [index, length] : got)
        EXPECT_TRUE(IsParagraphNumber(c.text, index - 1, length));
}

// In 图1；[0052] 图2；【0053】图3 the digit runs start at 0-based 4 and 14, hence indexes 5 and 15. A
// blank, a letter, round brackets or a missing closer each rule the run out.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParagraphNumberSpansCases,
    ::testing::Values(SpanCase{"square brackets at the start", u"[0024] 机座1"_s, {{2, 4}}},
                      SpanCase{"lenticular brackets", u"【0024】机座1"_s, {{2, 4}}},
                      SpanCase{"full-width square brackets", u"［0024］机座1"_s, {{2, 4}}},
                      SpanCase{"mixed brackets of a conversion", u"[0024】机座"_s, {{2, 4}}},
                      SpanCase{"several in one line", u"图1；[0052] 图2；【0053】图3"_s, {{5, 4}, {15, 4}}},
                      SpanCase{"any length of digits", u"见[3]与[12345]"_s, {{3, 1}, {7, 5}}},
                      SpanCase{"a blank inside is no paragraph number", u"[ 0024] [0024 ]"_s, {}},
                      SpanCase{"letters inside", u"[00a4] [A12]"_s, {}},
                      SpanCase{"unclosed at the end", u"机座[0024"_s, {}},
                      SpanCase{"round brackets do not count", u"(0024)（0025）"_s, {}},
                      SpanCase{"empty brackets", u"[]【】"_s, {}}, SpanCase{"plain numerals", u"机座1与托架2"_s, {}}));

TEST(ParagraphNumberTokenAt, WholeTokenOrNothing)
{
    const QString text = u"x[0024] 【12】[3"_s;
    // From the opener at 1, [0024] is six units long, and 【12】 at 8 is four. The result counts the
    // brackets too.
    EXPECT_EQ(ParagraphNumberTokenAt(text, 1), 6);
    EXPECT_EQ(ParagraphNumberTokenAt(text, 8), 4);
    EXPECT_EQ(ParagraphNumberTokenAt(text, 0), 0);   // not an opener
    EXPECT_EQ(ParagraphNumberTokenAt(text, 2), 0);   // inside the token
    EXPECT_EQ(ParagraphNumberTokenAt(text, 12), 0);  // never closed
    // Places outside the text give 0 rather than failing.
    EXPECT_EQ(ParagraphNumberTokenAt(text, -1), 0);
    EXPECT_EQ(ParagraphNumberTokenAt(text, text.size()), 0);
}

}  // namespace
