#include "core/findings/Labels.h"

#include "core/findings/NameRules.h"
#include "core/legend/Labels.h"
#include "core/text/TextOps.h"

namespace vorlane::findings {

namespace {

bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool IsPrime(QChar c)
{
    return c == u'\'' || c == u'′';
}

qsizetype SkipDigits(QStringView text, qsizetype i)
{
    while (i < text.size() && IsAsciiDigit(text[i]))
        ++i;
    return i;
}

// After a dash at `i`, the digits of the next compound part (one space
// allowed after the dash, as converted documents have it): the index after
// them, or -1.
qsizetype CompoundPart(QStringView text, qsizetype i)
{
    if (i >= text.size() || text[i] != u'-')
        return -1;
    qsizetype j = i + 1;
    if (j < text.size() && text[j] == u' ')
        ++j;
    if (j >= text.size() || !IsAsciiDigit(text[j]))
        return -1;
    return SkipDigits(text, j);
}

// What follows a numeral and makes it no reference sign: a decimal, a
// fraction, a ratio, a range or a product.
bool FollowedByNumber(QStringView text, qsizetype i)
{
    if (i + 1 >= text.size())
        return false;
    const char16_t c = text[i].unicode();
    const bool join = c == u'.' || c == u'．' || c == u'/' || c == u'：' || c == u':' || c == u'～' || c == u'~'
                      || c == u'〜' || c == u'至' || c == u'到' || c == u'×' || c == u'*' || c == u'-' || c == u'－'
                      || c == u'—' || c == u'–';
    if (!join)
        return false;
    qsizetype j = i + 1;
    if (j < text.size() && text[j] == u' ')
        ++j;
    return j < text.size() && IsAsciiDigit(text[j]);
}

}  // namespace

void LabelText::set(QStringView written)
{
    bool canonical = true;
    for (const QChar c : written) {
        if (!(IsAsciiDigit(c) || IsAsciiLetter(c) || c == u'-' || c == u'\'')) {
            canonical = false;
            break;
        }
    }
    m_owned = QString();
    if (canonical)
        m_view = written;
    else
        m_owned = vorlane::CanonicalLabel(written);
}

TextLabel ReadTextLabel(QStringView text, qsizetype start, bool compoundLabels, bool legendHasCompounds,
                        const LabelLookup& inLegend)
{
    TextLabel out;
    const qsizetype digitsEnd = SkipDigits(text, start);
    qsizetype end = digitsEnd;
    const bool more = compoundLabels && digitsEnd < text.size()
                      && (text[digitsEnd] == u'-' || IsAsciiLetter(text[digitsEnd]) || IsPrime(text[digitsEnd]));
    if (more) {
        // The longest compound form first, then shorter ones: the first the
        // legend holds wins.
        qsizetype ends[16];
        int count = 0;
        ends[count++] = digitsEnd;
        for (qsizetype next = CompoundPart(text, digitsEnd); next > 0 && count < 14; next = CompoundPart(text, next))
            ends[count++] = next;
        const qsizetype compoundEnd = ends[count - 1];
        qsizetype withSuffix = compoundEnd;
        if (withSuffix < text.size() && IsAsciiLetter(text[withSuffix])
            && !(withSuffix + 1 < text.size() && IsAsciiLetter(text[withSuffix + 1])))
            ++withSuffix;
        if (withSuffix < text.size() && IsPrime(text[withSuffix]))
            ++withSuffix;
        if (withSuffix != compoundEnd)
            ends[count++] = withSuffix;
        bool found = false;
        for (int k = count - 1; k >= 0 && !found; --k) {
            TextLabel candidate;
            candidate.label.set(text.sliced(start, ends[k] - start));
            if (inLegend.contains(candidate.label.view())) {
                out = candidate;
                end = ends[k];
                found = true;
            }
        }
        if (!found) {
            // Not in the legend: the written form decides. Compound parts
            // make a label only beside a legend that has such labels (or no
            // legend); otherwise 「2-3」 is a range.
            end = compoundEnd != digitsEnd && legendHasCompounds ? compoundEnd : digitsEnd;
            // One small letter after the digits is a lettered label (「11a」);
            // h, l, m, s, t and the rest are units.
            if (end < text.size() && text[end].unicode() >= u'a' && text[end].unicode() <= u'f'
                && !(end + 1 < text.size() && IsAsciiLetter(text[end + 1])))
                ++end;
            if (end < text.size() && IsPrime(text[end]))
                ++end;
            out.label.set(text.sliced(start, end - start));
        }
    } else {
        out.label.set(text.sliced(start, digitsEnd - start));
    }
    out.end = end;

    if (end < text.size()) {
        if (IsAsciiLetter(text[end]) || IsAsciiDigit(text[end]))
            return out;  // 「11W」, 「2-3m」: a model number or a measure
        if (FollowedByNumber(text, end) || StartsWithUnit(text, end))
            return out;
    }
    out.isSign = true;
    return out;
}

BracketLabel ReadBracketLabel(QStringView text, qsizetype open, bool compoundLabels)
{
    BracketLabel out;
    // The common case first: digits and "）".
    {
        qsizetype i = open + 1;
        while (i < text.size() && i - open <= 6 && IsAsciiDigit(text[i]))
            ++i;
        if (i > open + 1 && i < text.size() && text[i] == u'）') {
            out.label.setCanonical(text.sliced(open + 1, i - open - 1));
            out.isSign = true;
            out.end = i + 1;
            return out;
        }
    }
    constexpr qsizetype MaxContent = 16;
    qsizetype close = -1;
    for (qsizetype i = open + 1; i < text.size() && i <= open + 1 + MaxContent; ++i) {
        if (text[i] == u'）') {
            close = i;
            break;
        }
        if (text[i] == u'（' || text[i] == u'\r' || text[i] == u'\n')
            break;
    }
    if (close <= open + 1)
        return out;
    out.label.set(text.sliced(open + 1, close - open - 1).trimmed());
    const QStringView label = out.label.view();
    if (label.isEmpty())
        return out;

    // [A-Z]* digits ( - digits )* [a-zA-Z]? '?  or a single capital.
    qsizetype i = 0;
    const qsizetype n = label.size();
    if (n == 1 && label[0].unicode() >= u'A' && label[0].unicode() <= u'Z') {
        out.isSign = compoundLabels;
        out.end = close + 1;
        return out;
    }
    while (i < n && i < 2 && label[i].unicode() >= u'A' && label[i].unicode() <= u'Z')
        ++i;
    const qsizetype digitsFrom = i;
    i = SkipDigits(label, i);
    if (i == digitsFrom)
        return out;
    const bool plain = digitsFrom == 0;
    bool compound = false;
    while (i + 1 < n && label[i] == u'-' && IsAsciiDigit(label[i + 1])) {
        i = SkipDigits(label, i + 1);
        compound = true;
    }
    if (i < n && IsAsciiLetter(label[i])) {
        ++i;
        compound = true;
    }
    if (i < n && label[i] == u'\'') {
        ++i;
        compound = true;
    }
    if (i != n || (!compoundLabels && (compound || !plain)))
        return out;
    out.isSign = true;
    out.end = close + 1;
    return out;
}

}  // namespace vorlane::findings
