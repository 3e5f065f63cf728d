/*
 * Tests the literal counting used in place of a regex scan. IsLiteralPattern tells whether a name,
 * read as a regex, means only itself. CountLiterals counts each name's non-overlapping occurrences
 * in a text, each name on its own. Short random texts from small alphabets, and 60 000-unit texts
 * whose counting runs block by block, are checked against counting each name with Regex.
 */
#include "core/text/LiteralCounting.h"

#include "core/support/RandomText.h"
#include "core/text/Regex.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace vorlane;
using vorlane::test::RandomText;

namespace {

TEST(IsLiteralPattern, MetacharactersMakeAPattern)
{
    EXPECT_TRUE(IsLiteralPattern(u"底座"));
    EXPECT_TRUE(IsLiteralPattern(u" 底 座 "));
    EXPECT_TRUE(IsLiteralPattern(u"M8-螺栓,#&/"));
    // The empty name is never literal.
    EXPECT_FALSE(IsLiteralPattern(u""));
    // The string literal's terminating zero is part of the range and is skipped.
    for (const char16_t c : u"\\^$.|?*+()[]{}") {
        if (c == 0)
            continue;
        const QString name = QStringLiteral("底") + QChar(c) + QStringLiteral("座");
        EXPECT_FALSE(IsLiteralPattern(name)) << name.toStdString();
    }
    // A lone surrogate makes the name fail as a pattern; it must be compiled.
    EXPECT_FALSE(IsLiteralPattern(QString(QChar(0xD800))));
}

TEST(CountLiterals, EachLiteralCountedOnItsOwn)
{
    const std::vector<QStringView> literals = {u"aa", u"a", u"aaa", u"aa", u"b", u"ab"};
    // Trace on "aaaaab": aa matches at 0 and 2, giving 2. a gives 5, aaa gives 1, the repeated aa
    // again gives 2, and b and ab give 1 each. Results keep the input order, and a duplicate gets
    // its own count.
    EXPECT_EQ(CountLiterals(u"aaaaab", literals), (std::vector<int>{2, 5, 1, 2, 1, 1}));
    EXPECT_EQ(CountLiterals(u"", literals), (std::vector<int>(6, 0)));
    // No names give an empty result.
    EXPECT_TRUE(CountLiterals(u"abc", {}).empty());
}

TEST(CountLiterals, MatchesScanningEachNameAsAPattern)
{
    // a and 座 appear twice to make them likelier, so names match and overlap more often.
    const QString alphabet = QStringLiteral("aab底座座1 \r\n");
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::mt19937 random(seed);
        const QString text = RandomText(random, alphabet, 60);
        std::vector<QString> names;
        std::uniform_int_distribution<int> nameCount(1, 12);
        for (int k = nameCount(random); k > 0; --k) {
            QString name;
            // RandomText may return an empty name, which is not literal, so the draw repeats.
            while (name.isEmpty())
                name = RandomText(random, alphabet, 5);
            names.push_back(name);
        }
        const std::vector<QStringView> views(names.begin(), names.end());
        const std::vector<int> counts = CountLiterals(text, views);
        ASSERT_EQ(counts.size(), names.size());
        for (size_t k = 0; k < names.size(); ++k) {
            ASSERT_TRUE(IsLiteralPattern(names[k]));
            ASSERT_EQ(counts[k], Regex(names[k]).count(text))
                << "seed " << seed << " name '" << names[k].toStdString() << "' text '" << text.toStdString() << "'";
        }
    }
}

// ---- long texts: the counting runs block by block over the text

TEST(CountLiterals, LongTextsMatchScanningEachNameAsAPattern)
{
    // A tiny alphabet makes names overlap and repeat; a large one leaves
    // most of the automaton without full transition rows. One name is
    // longer than a block of the scan.
    const auto unit = [](int k) { return QChar(static_cast<char16_t>(0x4E00 + k)); };
    // unit gives consecutive ideographs from U+4E00. The alphabet size also seeds the generator.
    for (const int alphabet : {3, 3000}) {
        SCOPED_TRACE("alphabet of " + std::to_string(alphabet));
        std::mt19937 random(static_cast<unsigned>(alphabet));
        std::uniform_int_distribution<int> pick(0, alphabet - 1);
        QString text;
        for (int i = 0; i < 60000; ++i)
            text.append(unit(pick(random)));
        std::uniform_int_distribution<int> length(1, 6);
        // The upper bound keeps a name of up to 6 units inside the text.
        std::uniform_int_distribution<qsizetype> at(0, text.size() - 6);
        std::vector<QString> names;
        for (int k = 0; k < 300; ++k) {
            QString name = text.mid(at(random), length(random));
            // Every third name gets a random first unit, so some names occur rarely or never.
            if (k % 3 == 0)
                name[0] = unit(pick(random));
            names.push_back(name);
        }
        // A 12 000-unit name cut from the middle of the text, which occurs at least once.
        names.push_back(text.mid(25000, 12000));
        const std::vector<QStringView> views(names.begin(), names.end());
        const std::vector<int> counts = CountLiterals(text, views);
        ASSERT_EQ(counts.size(), names.size());
        for (size_t k = 0; k < names.size(); ++k)
            ASSERT_EQ(counts[k], Regex(names[k]).count(text)) << "name " << k;
    }
}

}  // namespace
