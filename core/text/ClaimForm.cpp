/*
 * Reads the form of claims: a claim's number and its mark, the openings of independent and
 * dependent claims, and references to other claims with the numbers they name. Each reader takes a
 * position and reads forward from it past blanks, except that ReadClaimReference also looks a few
 * units back. The opening words sit in three fixed lists that OpensWithAny tests by prefix.
 */
#include "core/text/ClaimForm.h"

#include "core/text/CharClass.h"
#include "core/text/TextOps.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace vorlane {

namespace {

// Bounds-checked, so a negative or too-late position simply fails; ReadClaimReference relies on
// this when it looks three units back.
bool StartsWith(QStringView text, qsizetype at, std::u16string_view word)
{
    const auto n = static_cast<qsizetype>(word.size());
    return at >= 0 && at + n <= text.size() && text.sliced(at, n) == QStringView(word.data(), n);
}

qsizetype SkipBlanks(QStringView text, qsizetype at)
{
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

constexpr std::u16string_view IndependentOpenings[] = {u"一种", u"一个", u"一套"};
constexpr std::u16string_view DependentOpenings[] = {u"根据", u"如", u"按照", u"依据", u"基于"};
constexpr std::u16string_view OtherOpenings[] = {u"权利要求", u"用于", u"使用", u"在"};

template <size_t N>
bool OpensWithAny(QStringView text, qsizetype at, const std::u16string_view (&words)[N])
{
    return std::any_of(std::begin(words), std::end(words),
                       [&](std::u16string_view word) { return StartsWith(text, at, word); });
}

}  // namespace

bool ReadClaimNumber(QStringView text, qsizetype at, ClaimNumber& number)
{
    qsizetype e = at;
    while (e < text.size() && IsAsciiDigit(text[e]) && e - at < 6)
        ++e;
    // One to five ASCII digits and no sixth: the loop stops at six, so a longer run is rejected
    // rather than split.
    if (e == at || e - at > 5 || (e < text.size() && IsAsciiDigit(text[e])))
        return false;
    const qsizetype m = SkipBlanks(text, e);
    if (m >= text.size() || !(text[m] == u'.' || text[m] == u'．' || text[m] == u'、'))
        return false;
    // A digit after the mark makes it a decimal such as 1.5. Example: 「12 、一种」 gives value 12,
    // digits [0, 2), and the text after the mark at 4.
    if (m + 1 < text.size() && IsAsciiDigit(text[m + 1]))
        return false;
    int value = 0;
    for (qsizetype k = at; k < e; ++k)
        value = value * 10 + (text[k].unicode() - u'0');
    number = ClaimNumber{value, at, e, m + 1};
    return true;
}

bool OpensClaim(QStringView text, qsizetype at)
{
    at = SkipBlanks(text, at);
    return OpensWithAny(text, at, IndependentOpenings) || OpensWithAny(text, at, DependentOpenings)
           || OpensWithAny(text, at, OtherOpenings);
}

bool OpensIndependentClaim(QStringView text, qsizetype at)
{
    return OpensWithAny(text, SkipBlanks(text, at), IndependentOpenings);
}

bool OpensDependentClaim(QStringView text, qsizetype at)
{
    at = SkipBlanks(text, at);
    for (const std::u16string_view word : DependentOpenings) {
        if (StartsWith(text, at, word)) {
            at += static_cast<qsizetype>(word.size());
            break;
        }
    }
    // The dependent opening is optional, so 「权利要求3所述的」 without 根据 still counts, but a digit must
    // follow 权利要求 after any blanks.
    if (!StartsWith(text, at, u"权利要求"))
        return false;
    const qsizetype digit = SkipBlanks(text, at + 4);
    return digit < text.size() && IsAsciiDigit(text[digit]);
}

bool ReadClaimReference(QStringView text, qsizetype at, ClaimReferenceSpan& ref, std::vector<int>& numbers)
{
    // 「从属于权利要求6时的权利要求7」 depends on 7 alone.
    if (StartsWith(text, at - 3, u"从属于"))
        return false;
    ref = ClaimReferenceSpan{at, at + 4, false};
    // `first` marks where this reference's numbers start in the shared vector, so a range fills
    // only from a number of its own.
    const size_t first = numbers.size();
    const qsizetype n = text.size();
    qsizetype i = at + 4;
    while (i < n && IsBlank(text[i]))
        ++i;
    if (i >= n || !IsAsciiDigit(text[i])) {
        // 「前述权利要求」, 「上述任一项权利要求」, 「以上任意一项权利要求」 …
        const QStringView before = text.sliced(std::max<qsizetype>(0, at - 6), std::min<qsizetype>(at, 6));
        // Looks back over at most the six units before 权利要求 for a word that means all earlier
        // claims.
        for (const std::u16string_view word : {u"前述", u"上述", u"以上", u"前面", u"在前", u"在先"}) {
            if (before.contains(QStringView(word.data(), static_cast<qsizetype>(word.size())))) {
                ref.allEarlier = true;
                return true;
            }
        }
        return false;
    }
    bool range = false;
    while (true) {
        qsizetype e = i;
        while (e < n && IsAsciiDigit(text[e]) && e - i < 6)
            ++e;
        int number = 0;
        for (qsizetype k = i; k < e; ++k)
            number = number * 10 + (text[k].unicode() - u'0');
        // A range fills the numbers between: 「权利要求1至3」 gives 1, 2, 3. A range that runs backwards
        // or spans more than 1000 adds only its end.
        if (range && numbers.size() > first && number > numbers.back() && number - numbers.back() <= 1000) {
            for (int k = numbers.back() + 1; k < number; ++k)
                numbers.push_back(k);
        }
        numbers.push_back(number);
        ref.end = e;
        // The next number of a list or a range, with or without 「权利要求」.
        qsizetype j = e;
        while (j < n && IsBlank(text[j]))
            ++j;
        range = false;
        qsizetype joinLength = 0;
        if (j < n) {
            if (IsListJoin(text[j]))
                joinLength = 1;
            else if (IsRangeMark(text[j]) || IsRangeWord(text[j]))
                joinLength = 1, range = true;
            // 或 alone is a one-unit join, but 以及 and 或者 take two units and cancel any range.
            if (StartsWith(text, j, u"以及") || StartsWith(text, j, u"或者"))
                joinLength = 2, range = false;
        }
        if (joinLength == 0)
            break;
        qsizetype k = j + joinLength;
        while (k < n && IsBlank(text[k]))
            ++k;
        if (StartsWith(text, k, u"权利要求"))
            k += 4;
        while (k < n && IsBlank(text[k]))
            ++k;
        // The list goes on only where a digit follows, optionally after 权利要求; otherwise ref.end
        // stays after the last number read.
        if (k >= n || !IsAsciiDigit(text[k]))
            break;
        i = k;
    }
    return true;
}

}  // namespace vorlane
