#include "core/text/ClaimForm.h"

#include "core/text/CharClass.h"
#include "core/text/TextOps.h"

#include <algorithm>
#include <string_view>

namespace vorlane {

namespace {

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
    if (e == at || e - at > 5 || (e < text.size() && IsAsciiDigit(text[e])))
        return false;
    const qsizetype m = SkipBlanks(text, e);
    if (m >= text.size() || !(text[m] == u'.' || text[m] == u'．' || text[m] == u'、'))
        return false;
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
    if (!StartsWith(text, at, u"权利要求"))
        return false;
    const qsizetype digit = SkipBlanks(text, at + 4);
    return digit < text.size() && IsAsciiDigit(text[digit]);
}

}  // namespace vorlane
