/*
 * Checks the text helpers in TextOps against fixed cases and random texts. FindFirst gives a
 * one-based position (0 when there is no match) and Contains must agree with it. IndexOf is
 * zero-based and is compared with QStringView::indexOf. Copy takes a one-based index and clips
 * both index and count. Trim and TrimView strip UTF-16 units up to U+0020. ReplaceAll makes one
 * pass, and SplitLines and SplitLineSpans must split the same text at the same breaks. All
 * positions and lengths count UTF-16 units, not code points.
 */
#include "core/text/TextOps.h"

#include "core/support/RandomText.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <random>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace vorlane;

namespace {

// One code point above U+FFFF, so it takes two UTF-16 units. In the case Astral + "底座" the needle
// starts at unit 2, which is one-based 3.
const QString Astral = QStringLiteral("\U0001D400");

// `expected` is the one-based unit position of the first match, or 0 when there is none.
struct FindCase {
    QString text;
    QString needle;
    qsizetype expected;
};

class FindFirstTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindFirstTest, OneBasedIndexOrZero)
{
    const FindCase& c = GetParam();
    EXPECT_EQ(FindFirst(c.text, c.needle), c.expected) << c.text.toStdString() << " / " << c.needle.toStdString();
    // Contains must be true exactly when FindFirst reports a position.
    EXPECT_EQ(Contains(c.text, c.needle), c.expected > 0);
}

// The search is case-sensitive ("ABC" / "b" gives 0), and an empty needle or a needle longer than
// the text gives 0. In "一种装置，其特征在于，" the needle starts at unit 5, so the result is 6.
INSTANTIATE_TEST_SUITE_P(Cases, FindFirstTest,
                         ::testing::Values(FindCase{"abc", "a", 1}, FindCase{"abc", "c", 3},
                                           FindCase{"abcabc", "bc", 2}, FindCase{"abc", "d", 0},
                                           FindCase{"ABC", "b", 0}, FindCase{"", "a", 0}, FindCase{"abc", "", 0},
                                           FindCase{"ab", "abc", 0}, FindCase{Astral + "底座", "底座", 3},
                                           FindCase{"一种装置，其特征在于，", "其特征在于", 6}));

// IndexOf must give the same zero-based index, or -1, as Qt's own search for each start, including
// starts at and past the end.
TEST(IndexOf, AgreesWithThePlainSearchFromAnyStart)
{
    // Texts where the needle's first code unit is common make the jump
    // search hand over to the general one part way.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        // Four 'a' in the alphabet make 'a' frequent. Needles often start with it, so the jump
        // search finds many false starts.
        const QString text = test::RandomText(random, QStringLiteral("aaaab底"), 600);
        QString needle;
        // Needles are drawn again until non-empty because IndexOf treats an empty needle
        // differently, as the last check shows.
        while (needle.isEmpty())
            needle = test::RandomText(random, QStringLiteral("aab底"), 5);
        // Starts of size() and size() + 2 check that positions at or past the end give the same
        // result as the plain search.
        for (const qsizetype from : {qsizetype{0}, qsizetype{1}, text.size() / 3, text.size(), text.size() + 2})
            ASSERT_EQ(IndexOf(text, needle, from), QStringView(text).indexOf(needle, from))
                << "seed " << seed << " from " << from;
    }
    // An empty needle finds nothing, even at start 0.
    EXPECT_EQ(IndexOf(u"abc", u"", 0), -1);
}

struct CopyCase {
    QString text;
    // One-based. Values below 1 are treated as 1.
    qsizetype index;
    qsizetype count;
    QString expected;
};

class CopyTest : public ::testing::TestWithParam<CopyCase> {};

// Copy clips without shifting. Index -5 with count 3 gives "abc", so a low index does not shorten
// the count. Index 5 with count 10 gives "ef". An index past the size gives an empty result, as
// does a count of 0 or less. "底座1" at index 3 gives "1" because each CJK character is one unit.
TEST_P(CopyTest, ClipsIndexAndCount)
{
    const CopyCase& c = GetParam();
    EXPECT_EQ(Copy(c.text, c.index, c.count), c.expected) << c.index << "," << c.count;
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyTest,
                         ::testing::Values(CopyCase{"abcdef", 1, 2, "ab"}, CopyCase{"abcdef", 3, 2, "cd"},
                                           CopyCase{"abcdef", 0, 2, "ab"}, CopyCase{"abcdef", -5, 3, "abc"},
                                           CopyCase{"abcdef", 5, 10, "ef"}, CopyCase{"abcdef", 6, 1, "f"},
                                           CopyCase{"abcdef", 7, 1, ""}, CopyCase{"abcdef", 100, 1, ""},
                                           CopyCase{"abcdef", 2, 0, ""}, CopyCase{"abcdef", 2, -1, ""},
                                           CopyCase{"", 1, 1, ""}, CopyCase{"底座1", 3, 1, "1"}));

struct TrimCase {
    QString text;
    QString expected;
};

class TrimTest : public ::testing::TestWithParam<TrimCase> {};

// Trim and TrimView must give the same result. The view form returns a slice of the same text.
TEST_P(TrimTest, RemovesUnitsUpToSpaceAtBothEnds)
{
    const TrimCase& c = GetParam();
    EXPECT_EQ(Trim(c.text), c.expected);
    EXPECT_EQ(TrimView(c.text).toString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrimTest,
                         ::testing::Values(TrimCase{" \t\r\n a b \r\n", "a b"}, TrimCase{"", ""},
                                           TrimCase{" \t\r\n\v\f ", ""}, TrimCase{QStringLiteral("\u0001a\u001F"), "a"},
                                           TrimCase{QString(QChar(0)) + "a", "a"}, TrimCase{"!a!", "!a!"},
                                           TrimCase{QStringLiteral("\u3000a\u3000"), QStringLiteral("\u3000a\u3000")},
                                           TrimCase{QStringLiteral("\u00A0a\u00A0"), QStringLiteral("\u00A0a\u00A0")},
                                           TrimCase{QStringLiteral(" \u0085a"), QStringLiteral("\u0085a")},
                                           TrimCase{"\r\n" + Astral + "\r\n", Astral}));

struct ReplaceCase {
    QString text;
    QString find;
    QString replacement;
    QString expected;
};

class ReplaceAllTest : public ::testing::TestWithParam<ReplaceCase> {};

// Matches are replaced left to right without overlap, and inserted text is never searched again.
// "aaa" with "aa"→"b" gives "ba". "，，，，" with "，，"→"，" gives "，，", not "，". "a"→"aa" ends after
// one pass. An empty `find` changes nothing, and an empty replacement deletes the matches.
TEST_P(ReplaceAllTest, OneLeftToRightPass)
{
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(ReplaceAll(c.text, c.find, c.replacement), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceAllTest,
                         ::testing::Values(ReplaceCase{"a,b,c", ",", "，", "a，b，c"},
                                           ReplaceCase{"aaa", "aa", "b", "ba"},
                                           ReplaceCase{"，，，，", "，，", "，", "，，"},
                                           ReplaceCase{"，，，", "，，", "，", "，，"},
                                           ReplaceCase{"a", "a", "aa", "aa"}, ReplaceCase{"abab", "ab", "ba", "baba"},
                                           ReplaceCase{"Aa", "a", "x", "Ax"}, ReplaceCase{"abc", "z", "x", "abc"},
                                           ReplaceCase{"abc", "", "x", "abc"}, ReplaceCase{"a-b-", "-", "", "ab"},
                                           ReplaceCase{"", "a", "b", ""},
                                           ReplaceCase{Astral + "," + Astral, ",", "，", Astral + "，" + Astral}));

struct SplitCase {
    QString text;
    QStringList lines;
    // Zero-based offset of each line in the text. The span lengths are checked against `lines`.
    std::vector<qsizetype> starts;
};

class SplitLinesTest : public ::testing::TestWithParam<SplitCase> {};

// CRLF is one break, and a lone CR or a lone LF is a break of its own. A break at the very end
// adds no empty last line. "\n\r" gives two empty lines. In "a\r\r\nb" the CR and then the CRLF
// give "a", "", "b" at starts 0, 2 and 4. U+2028 is not a break.
TEST_P(SplitLinesTest, BreaksAtCrLfLoneCrLoneLf)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(SplitLines(c.text), c.lines);
    const std::vector<LineSpan> spans = SplitLineSpans(c.text);
    ASSERT_EQ(spans.size(), c.starts.size());
    for (size_t k = 0; k < spans.size(); ++k) {
        EXPECT_EQ(spans[k].start, c.starts[k]) << k;
        EXPECT_EQ(spans[k].length, c.lines[static_cast<qsizetype>(k)].size()) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLinesTest,
    ::testing::Values(SplitCase{"", {}, {}}, SplitCase{"a", {"a"}, {0}}, SplitCase{"a\r\nb", {"a", "b"}, {0, 3}},
                      SplitCase{"a\rb\nc", {"a", "b", "c"}, {0, 2, 4}}, SplitCase{"a\r\n", {"a"}, {0}},
                      SplitCase{"a\r\n\r\nb", {"a", "", "b"}, {0, 3, 5}}, SplitCase{"\r\n", {""}, {0}},
                      SplitCase{"\n\r", {"", ""}, {0, 1}}, SplitCase{"a\r\r\nb", {"a", "", "b"}, {0, 2, 4}},
                      SplitCase{"a\n\nb\n", {"a", "", "b"}, {0, 2, 3}},
                      SplitCase{QStringLiteral("a\u2028b"), {QStringLiteral("a\u2028b")}, {0}}));

// Blank means any unit from 0 to U+0020. Unicode spaces above that range are not blank.
TEST(IsBlankUnit, UpToSpaceOnly)
{
    EXPECT_TRUE(IsBlankUnit(QChar(0)));
    EXPECT_TRUE(IsBlankUnit(QChar(u'\t')));
    EXPECT_TRUE(IsBlankUnit(QChar(u' ')));
    EXPECT_FALSE(IsBlankUnit(QChar(u'!')));
    EXPECT_FALSE(IsBlankUnit(QChar(0x3000)));
    EXPECT_FALSE(IsBlankUnit(QChar(0x00A0)));
}

}  // namespace
