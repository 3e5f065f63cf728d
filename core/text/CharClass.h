#pragma once

#include <QChar>
#include <QStringView>
#include <QtGlobal>

#include <array>

namespace vorlane {

// The one table of character classes every reader of a text goes through:
// what a blank, a line break, a dash, a digit, a letter or an ideograph is
// is decided here and nowhere else. A code unit may be in several classes.
namespace chars {
inline constexpr quint16 Blank = 1 << 0;      // space, tab, other C0 controls but breaks, U+00A0, U+3000
inline constexpr quint16 LineBreak = 1 << 1;  // CR, LF, U+2028, U+2029
// - U+2010 U+2011 U+2012 U+2013 U+2014 U+2212 U+FE63 U+FF0D
inline constexpr quint16 Dash = 1 << 2;
inline constexpr quint16 RangeMark = 1 << 3;        // the dashes, ～ ~ 〜 (至 and 到 are words: IsRangeWord)
inline constexpr quint16 Digit = 1 << 4;            // ASCII 0 to 9, the only digits a numeral holds
inline constexpr quint16 Latin = 1 << 5;            // ASCII letters
inline constexpr quint16 Han = 1 << 6;              // CJK ideographs of the BMP, radicals and 々 〇 included
inline constexpr quint16 Roman = 1 << 7;            // Roman numerals U+2160 to U+2188 (Ⅰ Ⅱ ⅰ …)
inline constexpr quint16 Prime = 1 << 8;            // ' and ′ after a label (10')
inline constexpr quint16 ParagraphOpen = 1 << 9;    // [ 【 ［
inline constexpr quint16 ParagraphClose = 1 << 10;  // ] 】 ］
}  // namespace chars

extern const std::array<quint16, 0x10000> CharClassTable;

inline quint16 ClassesOf(QChar c)
{
    return CharClassTable[c.unicode()];
}

inline bool IsBlank(QChar c)
{
    return (ClassesOf(c) & chars::Blank) != 0;
}
inline bool IsLineBreak(QChar c)
{
    return (ClassesOf(c) & chars::LineBreak) != 0;
}
inline bool IsDash(QChar c)
{
    return (ClassesOf(c) & chars::Dash) != 0;
}
inline bool IsRangeMark(QChar c)
{
    return (ClassesOf(c) & chars::RangeMark) != 0;
}
// 至 and 到 between two numbers make a range as a range mark does.
inline bool IsRangeWord(QChar c)
{
    return c == u'至' || c == u'到';
}
// One code unit that joins the items of a list: 、 ， 和 及 与 或 (以及 and 或者
// are words of two).
inline bool IsListJoin(QChar c)
{
    return c == u'、' || c == u'，' || c == u'和' || c == u'及' || c == u'与' || c == u'或';
}
inline bool IsLatinLetter(QChar c)
{
    return (ClassesOf(c) & chars::Latin) != 0;
}
// An ASCII letter or digit: what a label or a model number is made of.
inline bool IsLatinOrDigit(QChar c)
{
    return (ClassesOf(c) & (chars::Latin | chars::Digit)) != 0;
}
inline bool IsPrime(QChar c)
{
    return (ClassesOf(c) & chars::Prime) != 0;
}
// A CJK ideograph of the BMP; see IsHanAt for the planes beyond.
inline bool IsHanUnit(QChar c)
{
    return (ClassesOf(c) & chars::Han) != 0;
}

// A CJK ideograph starting at `i` (a surrogate pair of the ideograph planes
// counts); false out of range.
bool IsHanAt(QStringView text, qsizetype i);
// A CJK ideograph ending right before `end`.
bool IsHanBefore(QStringView text, qsizetype end);

// The first code unit from `from` (below `to`) that may be a blank or a
// line break: every blank and break of the table is at most U+0020, or
// U+00A0, U+2028, U+2029 or U+3000, so nothing else need be looked at. `to`
// when there is none. Callers test the unit found with IsBlank.
qsizetype FindBlankOrBreak(const char16_t* d, qsizetype from, qsizetype to);
// The first index in [from, to) of `d` whose code unit is a line break
// (IsLineBreak), eight code units at a time; `to` when there is none.
qsizetype FindLineBreak(const char16_t* d, qsizetype from, qsizetype to);

// A line-wrap space: one blank between two CJK ideographs, which converted
// texts leave where a line was wrapped (「底 座」). Names are read through it.
inline bool IsLineWrapGap(QStringView text, qsizetype i)
{
    return i > 0 && i + 1 < text.size() && IsBlank(text[i]) && IsHanBefore(text, i) && IsHanAt(text, i + 1);
}

}  // namespace vorlane
