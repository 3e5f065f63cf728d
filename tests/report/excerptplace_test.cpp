#include "report/ExcerptPlace.h"

#include <gtest/gtest.h>

using namespace vorlane;
using namespace Qt::StringLiterals;

TEST(ExcerptPlace, FindsThePlaceItselfInItsExcerpt)
{
    const QString text = u"底座1上设有底座1的支架2，\r\n支架2连接底座1。"_s;
    struct Case {
        const char* what;
        FindingPlace place;
        std::optional<ExcerptSpan> span;
    };
    // Spans end one past the last character: in "second of two" 底座1 occurs at 0 and 6 and the
    // place is the second, giving {6, 9}; in "cut at the front" the excerpt starts with …设有, so
    // 底座1 begins at index 3, giving {3, 6}.
    const Case cases[] = {
        {"whole line", {1, 1, 1, 3, u"底座1上设有底座1的…"_s}, ExcerptSpan{0, 3}},
        // The second 「底座1」 of the line, in an excerpt that holds both.
        {"second of two", {7, 1, 7, 3, u"底座1上设有底座1的支架2，"_s}, ExcerptSpan{6, 9}},
        {"cut at the front", {7, 1, 7, 3, u"…设有底座1的支…"_s}, ExcerptSpan{3, 6}},
        {"next line", {22, 2, 7, 3, u"…连接底座1。"_s}, ExcerptSpan{3, 6}},
        // The excerpt shows the place differently (tabs, spaces): its only
        // occurrence, else nothing.
        {"only occurrence, other context", {7, 1, 7, 3, u"…x 底座1 y…"_s}, ExcerptSpan{3, 6}},
        {"ambiguous", {7, 1, 7, 3, u"x底座1 y底座1"_s}, std::nullopt},
        {"not in the excerpt", {1, 1, 1, 3, u"支架2"_s}, std::nullopt},
        {"outside the text", {40, 3, 1, 3, u"底座1"_s}, std::nullopt},
        {"before the text", {0, 1, 0, 3, u"底座1"_s}, std::nullopt},
        {"no length", {1, 1, 1, 0, u"底座1"_s}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceInExcerpt(text, c.place), c.span) << c.what;
    // An empty text holds no places, so even a well-formed place yields no span.
    EXPECT_EQ(PlaceInExcerpt(QString(), FindingPlace{1, 1, 1, 3, u"底座1"_s}), std::nullopt);
}
