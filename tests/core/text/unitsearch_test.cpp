/*
 * Compares FindWord and the unit scanners FindAnyUnit, FindUnitAtMostOr and FindUnitAtMost with
 * plain reference searches over seeded random texts. FindWord is checked for every start up to one
 * past the end. The scanners are checked for every range [from, to) of each text. A scanner
 * returns `to` when nothing in the range matches.
 */
#include "core/text/UnitSearch.h"

#include "core/support/RandomText.h"

#include <gtest/gtest.h>

#include <QString>

#include <random>

using namespace vorlane;

namespace {

// Small alphabets make the searched units and the word's first and last
// code units common, so that every lane of a block is tried.
TEST(FindWord, AgreesWithThePlainSearchFromAnyStart)
{
    // Each seed gives a reproducible 80-unit text. The text reuses the word's own units, so
    // partial matches are frequent.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        const QString text = test::RandomText(random, QStringLiteral("具具体实施方式a"), 80);
        QString word;
        // Words are drawn again until they have at least two units.
        while (word.size() < 2)
            word = test::RandomText(random, QStringLiteral("具体式"), 7);
        for (qsizetype from = 0; from <= text.size() + 1; ++from)
            ASSERT_EQ(FindWord(text, word, from), QStringView(text).indexOf(word, from))
                << "seed " << seed << " from " << from;
    }
    // Called without a start, FindWord searches from 0. A word equal to the whole text is found at
    // 0, and one a unit longer than the text is not found.
    EXPECT_EQ(FindWord(u"具体实施方式", u"具体实施方式"), 0);
    EXPECT_EQ(FindWord(u"具体实施方", u"具体实施方式"), -1);
}

TEST(UnitSearch, FindsTheFirstUnitSoughtInAnyRange)
{
    static constexpr char16_t Units[] = {u'\n', u'，', u'所'};
    for (unsigned seed = 1; seed <= 100; ++seed) {
        std::mt19937 random(seed);
        const QString text = test::RandomText(random, QStringLiteral("机座\n，所09:"), 40);
        const char16_t* d = QStringView(text).utf16();
        const qsizetype n = text.size();
        for (qsizetype from = 0; from <= n; ++from) {
            for (qsizetype to = from; to <= n; ++to) {
                // Reference scan: the first index in [from, to) whose unit satisfies `sought`, or
                // `to` when none does.
                const auto first = [&](auto sought) {
                    qsizetype i = from;
                    while (i < to && !sought(d[i]))
                        ++i;
                    return i;
                };
                ASSERT_EQ(FindAnyUnit(d, from, to, Units),
                          first([](char16_t c) { return c == u'\n' || c == u'，' || c == u'所'; }))
                    << "seed " << seed << " [" << from << ", " << to << ")";
                // Matches units at or below '9', or equal to '，'. In this alphabet '\n' and the
                // digits match, and ':' does not, since it sorts above '9'.
                ASSERT_EQ(FindUnitAtMostOr(d, from, to, u'9', u'，'),
                          first([](char16_t c) { return c <= u'9' || c == u'，'; }))
                    << "seed " << seed << " [" << from << ", " << to << ")";
                ASSERT_EQ(FindUnitAtMost(d, from, to, u'9'), first([](char16_t c) { return c <= u'9'; }))
                    << "seed " << seed << " [" << from << ", " << to << ")";
            }
        }
    }
}

}  // namespace
