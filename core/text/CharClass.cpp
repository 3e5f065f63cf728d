/*
 * Builds the character class table at compile time; the header's inline tests index it by code
 * unit. Also adds the Han tests that pair surrogates for ideographs beyond the BMP. The two
 * finders hand the units the table marks as blanks or breaks to the unit searches.
 */
#include "core/text/CharClass.h"

#include "core/text/UnitSearch.h"

namespace vorlane {

namespace {

constexpr std::array<quint16, 0x10000> BuildTable()
{
    std::array<quint16, 0x10000> t{};
    // ORs the classes into every unit of an inclusive range, so one unit can gather several
    // classes.
    const auto mark = [&t](char32_t from, char32_t to, quint16 classes) {
        for (char32_t c = from; c <= to; ++c)
            t[c] |= classes;
    };
    mark(0x00, 0x20, chars::Blank);
    // Assigned rather than ORed after the blank range: CR and LF lose Blank and are line breaks
    // only, while the other C0 controls stay blanks.
    for (const char16_t c : {u'\r', u'\n'})
        t[c] = chars::LineBreak;
    mark(0x2028, 0x2029, chars::LineBreak);
    mark(0x00A0, 0x00A0, chars::Blank);
    mark(0x3000, 0x3000, chars::Blank);
    for (const char16_t c :
         {u'-', u'\u2010', u'\u2011', u'\u2012', u'\u2013', u'\u2014', u'\u2212', u'\uFE63', u'\uFF0D'})
        t[c] |= chars::Dash | chars::RangeMark;
    for (const char16_t c : {u'～', u'~', u'〜'})
        t[c] |= chars::RangeMark;
    mark(u'0', u'9', chars::Digit);
    mark(u'A', u'Z', chars::Latin);
    mark(u'a', u'z', chars::Latin);
    mark(0x2160, 0x2188, chars::Roman);
    for (const char16_t c : {u'\'', u'′'})
        t[c] |= chars::Prime;
    for (const char16_t c : {u'[', u'【', u'［'})
        t[c] |= chars::ParagraphOpen;
    for (const char16_t c : {u']', u'】', u'］'})
        t[c] |= chars::ParagraphClose;
    // The Han script of the BMP: radicals (converted texts put them for
    // their look-alike ideographs), 々 〇 and the Hangzhou numerals, the
    // ideographs with extension A and the compatibility ideographs.
    mark(0x2E80, 0x2E99, chars::Han);
    // With the range before it, this leaves U+2E9A alone unmarked.
    mark(0x2E9B, 0x2EF3, chars::Han);
    mark(0x2F00, 0x2FD5, chars::Han);
    mark(0x3005, 0x3005, chars::Han);
    mark(0x3007, 0x3007, chars::Han);
    mark(0x3021, 0x3029, chars::Han);
    mark(0x3038, 0x303B, chars::Han);
    mark(0x3400, 0x4DBF, chars::Han);
    mark(0x4E00, 0x9FFF, chars::Han);
    mark(0xF900, 0xFAFF, chars::Han);
    return t;
}

// The planes of the ideographs beyond the BMP (extensions B to H).
bool IsHanBeyondBmp(char32_t c)
{
    return c >= 0x20000 && c <= 0x3FFFF;
}

}  // namespace

// Being constexpr, the table is constant-initialised, so code running during static initialisation
// already sees it filled.
constexpr std::array<quint16, 0x10000> CharClassTable = BuildTable();

bool IsHanAt(QStringView text, qsizetype i)
{
    if (i < 0 || i >= text.size())
        return false;
    const QChar c = text[i];
    // A high surrogate counts only with a low one after it and a code point in planes 2 or 3; a
    // lone surrogate is never Han, as the table marks no surrogate.
    if (c.isHighSurrogate())
        return i + 1 < text.size() && text[i + 1].isLowSurrogate()
               && IsHanBeyondBmp(QChar::surrogateToUcs4(c, text[i + 1]));
    return IsHanUnit(c);
}

bool IsHanBefore(QStringView text, qsizetype end)
{
    if (end <= 0 || end > text.size())
        return false;
    const QChar c = text[end - 1];
    if (c.isLowSurrogate())
        return end >= 2 && text[end - 2].isHighSurrogate() && IsHanBeyondBmp(QChar::surrogateToUcs4(text[end - 2], c));
    return IsHanUnit(c);
}

qsizetype FindBlankOrBreak(const char16_t* d, qsizetype from, qsizetype to)
{
    return FindUnitAtMostOrAny(d, from, to, u' ', {u'\u00A0', u'\u2028', u'\u2029', u'\u3000'});
}

qsizetype FindLineBreak(const char16_t* d, qsizetype from, qsizetype to)
{
    return FindAnyUnit(d, from, to, {u'\r', u'\n', u'\u2028', u'\u2029'});
}

}  // namespace vorlane
