/*
 * Tests the character classes used by the text checks: blanks, line breaks, dashes and range
 * marks, Han ideographs, Latin letters and digits. It also tests the gap test for a single blank
 * left between two ideographs by a line wrap. Two tests run over every UTF-16 unit from 0 to
 * 0xFFFF, so that FindBlankOrBreak and FindLineBreak agree with IsBlank and IsLineBreak for every
 * unit.
 */
#include "core/text/CharClass.h"

#include <gtest/gtest.h>

#include <QString>

using namespace vorlane;
using namespace Qt::StringLiterals;

namespace {

TEST(CharClass, BlanksBreaksAndDashes)
{
    // The no-break space and the ideographic space count as blanks, like the ASCII space and tab.
    for (const char16_t c : {u' ', u'\t', u'\u00A0', u'\u3000'})
        EXPECT_TRUE(IsBlank(QChar(c))) << int(c);
    // The Unicode line and paragraph separators are breaks too, and no break is ever a blank.
    for (const char16_t c : {u'\r', u'\n', u'\u2028', u'\u2029'}) {
        EXPECT_TRUE(IsLineBreak(QChar(c))) << int(c);
        EXPECT_FALSE(IsBlank(QChar(c))) << int(c);
    }
    // Every dash is also a range mark.
    for (const char16_t c :
         {u'-', u'\u2010', u'\u2011', u'\u2012', u'\u2013', u'\u2014', u'\u2212', u'\uFE63', u'\uFF0D'}) {
        EXPECT_TRUE(IsDash(QChar(c))) << int(c);
        EXPECT_TRUE(IsRangeMark(QChar(c))) << int(c);
    }
    // The tildes mark ranges without being dashes.
    for (const char16_t c : {u'～', u'~'}) {
        EXPECT_TRUE(IsRangeMark(QChar(c)));
        EXPECT_FALSE(IsDash(QChar(c)));
    }
    EXPECT_TRUE(IsRangeWord(u'至'));
    // The underscore, the enumeration comma, a letter, a digit and an ideograph fall in none of
    // the three classes.
    for (const char16_t c : {u'_', u'、', u'a', u'1', u'底'})
        EXPECT_FALSE(IsDash(QChar(c)) || IsBlank(QChar(c)) || IsLineBreak(QChar(c))) << int(c);
}

// The search for blanks stops at every blank and break of the table.
TEST(CharClass, TheBlankSearchStopsAtEveryBlankAndBreak)
{
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const char16_t unit = static_cast<char16_t>(c);
        if (!IsBlank(QChar(unit)) && !IsLineBreak(QChar(unit)))
            continue;
        // The candidate sits at index 2 between ideographs, so a search over 0 to 4 must return 2.
        // With no candidate the search returns its end, 3 in the case below.
        const char16_t text[] = {u'底', u'座', unit, u'座'};
        EXPECT_EQ(FindBlankOrBreak(text, 0, 4), 2) << int(c);
    }
    const char16_t none[] = {u'底', u'座', u'a'};
    EXPECT_EQ(FindBlankOrBreak(none, 0, 3), 3);
}

// The search for line breaks stops exactly at the units IsLineBreak holds,
// past the first eight units as well as within them.
TEST(CharClass, TheLineBreakSearchStopsAtEveryBreakAndNothingElse)
{
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const char16_t unit = static_cast<char16_t>(c);
        char16_t text[12] = {u'底', u'座', u'支', u'架', u'螺', u'栓', u'连', u'杆', u'滑', u'块', unit, u'座'};
        EXPECT_EQ(FindLineBreak(text, 0, 12), IsLineBreak(QChar(unit)) ? 10 : 12) << int(c);
        // index 10 is restored before the unit moves to index 1, so the array holds exactly one
        // candidate each time.
        text[10] = u'座';
        text[1] = unit;
        EXPECT_EQ(FindLineBreak(text, 0, 12), IsLineBreak(QChar(unit)) ? 1 : 12) << int(c);
    }
}

TEST(CharClass, IdeographsLettersAndDigits)
{
    // The set covers Extension A, a compatibility ideograph, the ideographic zero, the iteration
    // mark and a supplementary radical. Katakana, punctuation and the ideographic space are
    // excluded.
    for (const char16_t c : {u'底', u'㐀', u'\uF900', u'〇', u'々', u'⻓'})
        EXPECT_TRUE(IsHanUnit(QChar(c))) << int(c);
    for (const char16_t c : {u'A', u'1', u'、', u'，', u'ア', u'\u3000'})
        EXPECT_FALSE(IsHanUnit(QChar(c))) << int(c);
    // Full-width letters and digits count as neither Latin letters nor digits.
    EXPECT_TRUE(IsLatinLetter(u'z') && IsLatinLetter(u'A') && !IsLatinLetter(u'１'));
    EXPECT_TRUE(IsLatinOrDigit(u'7') && !IsLatinOrDigit(u'７'));
    // An ideograph beyond the BMP counts whole, a lone surrogate never.
    const QString astral = u"底\U00020000座"_s;
    // The astral ideograph takes indexes 1 and 2. IsHanAt(1) reads the whole pair from its high
    // surrogate, IsHanBefore(3) reads the pair ending before 3, and index 2 alone is a low
    // surrogate.
    EXPECT_TRUE(IsHanAt(astral, 1));
    EXPECT_TRUE(IsHanBefore(astral, 3));
    EXPECT_FALSE(IsHanAt(astral, 2));
    EXPECT_FALSE(IsHanAt(u"\xD840"_s, 0));
}

TEST(CharClass, LineWrapSpaces)
{
    const QString text = u"底 座，底　座，底  座，A 型，底 A"_s;
    // Indexes 1 and 5 hold a single ASCII or ideographic blank between ideographs. Indexes 9 and
    // 10 are a double blank, 14 follows A, 18 precedes A, and 0 is no blank at all.
    EXPECT_TRUE(IsLineWrapGap(text, 1));
    EXPECT_TRUE(IsLineWrapGap(text, 5));
    EXPECT_FALSE(IsLineWrapGap(text, 9));  // two blanks: no line wrap
    EXPECT_FALSE(IsLineWrapGap(text, 10));
    EXPECT_FALSE(IsLineWrapGap(text, 14));  // not between two ideographs
    EXPECT_FALSE(IsLineWrapGap(text, 18));
    EXPECT_FALSE(IsLineWrapGap(text, 0));
}

}  // namespace
