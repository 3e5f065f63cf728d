#include "core/findings/ClaimTerms.h"

#include "core/findings/Labels.h"
#include "core/text/CharClass.h"
#include "core/text/CharSet.h"
#include "core/text/Names.h"

#include <string>
#include <string_view>

namespace vorlane::findings {

namespace {

constexpr std::u16string_view Introducers[] = {u"还包括", u"包括", u"包含", u"设置有", u"安装有", u"设有", u"具有"};
// Counts that introduce a term, and that are skipped after an introducer.
constexpr std::u16string_view Counts[] = {u"至少一个", u"至少两个", u"复数个", u"一个", u"一种", u"若干", u"多个",
                                          u"两个",     u"一对",     u"一根",   u"一块", u"一组", u"一套", u"一条"};
// Words that join the items of a list.
constexpr std::u16string_view Joins[] = {u"以及", u"和", u"及", u"与", u"或"};

bool StartsWith(QStringView text, qsizetype at, qsizetype end, std::u16string_view word)
{
    const auto n = static_cast<qsizetype>(word.size());
    if (at + n > end)
        return false;
    for (qsizetype k = 0; k < n; ++k) {
        if (text[at + k].unicode() != word[static_cast<size_t>(k)])
            return false;
    }
    return true;
}

// The first and the second ideographs of the introducers and counts (each
// of two or more): a word can start only where both stand.
const CharTable& IntroducerUnits(size_t k)
{
    const auto units = [](size_t at) {
        std::u16string out;
        for (const std::u16string_view word : Introducers)
            out += word[at];
        for (const std::u16string_view word : Counts)
            out += word[at];
        return out;
    };
    static const CharTable firsts{units(0)};
    static const CharTable seconds{units(1)};
    return k == 0 ? firsts : seconds;
}

// The first ideographs of the joins.
const CharTable& JoinStarts()
{
    static const CharTable table = [] {
        std::u16string firsts;
        for (const std::u16string_view word : Joins)
            firsts += word.front();
        return CharTable{firsts};
    }();
    return table;
}

// An ideograph that ends a term when it stands third or later: a verb, a
// particle or a place word after the name (「安装座上」, 「固定板固定」).
bool EndsTerm(char16_t c)
{
    static const CharTable stops{u"的和及与或在于将使被为是并且其上下内外中之处沿朝经从通设连固安位用穿"
                                 u"套嵌插抵把对以可能均分相呈具包还也都由至所该"};
    return stops.has(c);
}

// A particle or a join ends a term wherever it stands after the first
// ideograph (「口或凸出」 is two words).
bool JoinsTerms(char16_t c)
{
    return c == u'的' || c == u'和' || c == u'及' || c == u'或' || c == u'与';
}

// A word that shows a term is not a part: two words are never close when
// they differ in one of these.
bool IsOrdinalOrPlace(QChar c)
{
    static constexpr std::u16string_view Words =
        u"一二三四五六七八九十上下左右前后内外顶底首末甲乙丙丁大小长短高低主副";
    return Words.find(c.unicode()) != std::u16string_view::npos || !IsHanUnit(c);
}

constexpr qsizetype MinTerm = 2;
constexpr qsizetype MaxTerm = 12;

// The term that starts at `at`: ideographs up to a mark or, from the third
// on, a word that ends a term. An ordinal 「第一」… is kept whole.
qsizetype TermEnd(QStringView text, qsizetype at, qsizetype end)
{
    qsizetype k = at;
    qsizetype keep = MinTerm;
    if (k + 1 < end && text[k] == u'第')
        keep += 2;
    while (k < end && IsHanUnit(text[k]) && k - at < MaxTerm) {
        if (k - at >= keep && EndsTerm(text[k].unicode()))
            break;
        if (k > at && JoinsTerms(text[k].unicode()))
            break;
        ++k;
    }
    return k;
}

}  // namespace

Span ReadUsedTerm(QStringView text, qsizetype begin, qsizetype end)
{
    const qsizetype e = TermEnd(text, begin, end);
    if (e - begin < MinTerm)
        return {begin, begin};
    return {begin, e};
}

void ReadIntroducedTerms(QStringView text, Span span, std::vector<Span>& out)
{
    const auto isMark = [&](qsizetype k) { return !IsHanUnit(text[k]); };
    const CharTable& firsts = IntroducerUnits(0);
    const CharTable& seconds = IntroducerUnits(1);
    const CharTable& joinStarts = JoinStarts();
    const char16_t* d = text.utf16();
    qsizetype i = span.begin;
    while (i < span.end) {
        const qsizetype last = span.end - 1;
        while (i < last && !(firsts.has(d[i]) && seconds.has(d[i + 1])))
            ++i;
        if (i >= last)
            break;
        qsizetype after = -1;
        for (const std::u16string_view word : Introducers) {
            if (StartsWith(text, i, span.end, word)) {
                after = i + static_cast<qsizetype>(word.size());
                break;
            }
        }
        bool counted = false;
        if (after < 0) {
            for (const std::u16string_view word : Counts) {
                if (StartsWith(text, i, span.end, word)) {
                    after = i + static_cast<qsizetype>(word.size());
                    counted = true;
                    break;
                }
            }
        }
        if (after < 0) {
            ++i;
            continue;
        }
        qsizetype at = after;
        if (!counted) {
            while (at < span.end && (text[at] == u'：' || text[at] == u':'))
                ++at;
            for (const std::u16string_view word : Counts) {
                if (StartsWith(text, at, span.end, word)) {
                    at += static_cast<qsizetype>(word.size());
                    break;
                }
            }
        }
        // The items of the list, up to a mark other than 「、」.
        while (at < span.end) {
            qsizetype itemEnd = at;
            qsizetype lastOf = -1;  // after the last 的
            while (itemEnd < span.end && !isMark(itemEnd)) {
                if (text[itemEnd] == u'的')
                    lastOf = itemEnd + 1;
                ++itemEnd;
            }
            // 「包括如权利要求1所述的…」: a claim's reference, no term.
            if (text.sliced(at, itemEnd - at).contains(u"权利要求"))
                break;
            // A join splits the item unless a 的 follows it.
            qsizetype termBegin = lastOf >= 0 ? lastOf : at;
            qsizetype next = itemEnd;
            if (lastOf < 0) {
                for (qsizetype k = at + 1; k < itemEnd; ++k) {
                    if (!joinStarts.has(d[k]))
                        continue;
                    bool joined = false;
                    for (const std::u16string_view word : Joins) {
                        if (StartsWith(text, k, itemEnd, word)) {
                            next = k + static_cast<qsizetype>(word.size());
                            joined = true;
                            break;
                        }
                    }
                    if (joined) {
                        itemEnd = k;
                        break;
                    }
                }
            }
            for (const std::u16string_view word : Counts) {
                if (StartsWith(text, termBegin, itemEnd, word)) {
                    termBegin += static_cast<qsizetype>(word.size());
                    break;
                }
            }
            const qsizetype termEnd = TermEnd(text, termBegin, itemEnd);
            if (termEnd - termBegin >= MinTerm)
                out.push_back({termBegin, termEnd});
            if (next < itemEnd || next >= span.end)
                break;
            if (next == itemEnd) {
                if (text[next] != u'、')
                    break;
                ++next;
            }
            at = next;
        }
        i = std::max(i + 1, at);
    }
}

bool IsNearWording(QStringView used, QStringView introduced)
{
    if (used.size() < 3 || introduced.size() < 3 || used == introduced || used.first(2) != introduced.first(2))
        return false;
    if (used.size() == introduced.size()) {
        int differing = 0;
        for (qsizetype k = 2; k < used.size(); ++k) {
            if (used[k] == introduced[k])
                continue;
            if (IsOrdinalOrPlace(used[k]) || IsOrdinalOrPlace(introduced[k]))
                return false;
            ++differing;
        }
        return differing >= 1 && differing <= 2;
    }
    const QStringView longer = used.size() > introduced.size() ? used : introduced;
    const QStringView shorter = used.size() > introduced.size() ? introduced : used;
    if (longer.size() != shorter.size() + 1)
        return false;
    for (qsizetype skip = 2; skip < longer.size(); ++skip) {
        if (IsOrdinalOrPlace(longer[skip]))
            continue;
        if (longer.first(skip) == shorter.first(skip) && longer.sliced(skip + 1) == shorter.sliced(skip))
            return true;
    }
    return false;
}

void ReadSignedTerms(QStringView text, Span span, std::vector<SignedTerm>& out)
{
    for (qsizetype i = span.begin; i < span.end; ++i) {
        if (text[i] != u'（')
            continue;
        const BracketLabel sign = ReadBracketLabel(text, i, true);
        if (!sign.isSign)
            continue;
        qsizetype nameEnd = i;
        while (nameEnd > span.begin && IsBlank(text[nameEnd - 1]))
            --nameEnd;
        const BackRun run = ReadBackRun(text, nameEnd);
        const QStringView name = WithoutLeadingVerb(NameOfRun(run.view()));
        if (name.size() < MinTerm)
            continue;
        const qsizetype begin = run.startOfLast(static_cast<int>(name.size()));
        if (begin < span.begin)
            continue;
        out.push_back({{begin, nameEnd}, sign.label.view().toString()});
        i = sign.end - 1;
    }
}

}  // namespace vorlane::findings
