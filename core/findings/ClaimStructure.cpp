#include "core/findings/ClaimStructure.h"

#include "core/text/CharClass.h"
#include "core/text/ClaimForm.h"
#include "core/text/Headings.h"
#include "core/text/ParagraphNumbers.h"
#include "core/text/TextOps.h"
#include "core/text/UnitSearch.h"

#include <algorithm>
#include <vector>

namespace vorlane::findings {

namespace {

bool StartsWith(QStringView text, qsizetype at, std::u16string_view word)
{
    const auto n = static_cast<qsizetype>(word.size());
    if (at < 0 || at + n > text.size())
        return false;
    for (qsizetype k = 0; k < n; ++k) {
        if (text[at + k].unicode() != word[static_cast<size_t>(k)])
            return false;
    }
    return true;
}

// True when the line starting at `at` is a heading of another part: a
// section of the description, 说明书 or 说明书摘要.
bool OtherPartHeadingAt(QStringView text, qsizetype at)
{
    // Heading lines are short; a long line is read no further.
    constexpr qsizetype Longest = 64;
    const qsizetype limit = std::min(text.size(), at + Longest + 1);
    const qsizetype end = FindLineBreak(text.utf16(), at, limit);
    if (end - at > Longest)
        return false;
    const std::optional<Section> section = SectionOfHeadingLine(text.sliced(at, end - at));
    return section && *section != Section::Claims;
}

// Reads the reference whose 「权利要求」 is at `at` into `ref` and its numbers
// into `numbers` (ReadClaimReference).
bool ReadReference(QStringView text, qsizetype at, ClaimReference& ref, std::vector<int>& numbers)
{
    ClaimReferenceSpan read;
    const size_t first = numbers.size();
    if (!ReadClaimReference(text, at, read, numbers))
        return false;
    ref = ClaimReference{};
    ref.span = {read.begin, read.end};
    ref.allEarlier = read.allEarlier;
    ref.numbersBegin = first;
    ref.numbersEnd = numbers.size();
    return true;
}

// What the pass keeps of the claim being read.
struct Open {
    qsizetype headEnd = -1;  // its first 「，」 or 「其特征在于」, -1 before it
    bool dependent = false;
};

}  // namespace

constexpr int MaxAllEarlier = 1000;

int ClaimSet::indexOf(int number) const
{
    return number >= 0 && static_cast<size_t>(number) < m_indexByNumber->size()
               ? (*m_indexByNumber)[static_cast<size_t>(number)]
               : -1;
}

ClaimSet ReadClaims(QStringView text, const BracketReader& onBracket)
{
    ClaimSet set;
    std::vector<Claim>& claims = *set.m_claims;
    std::vector<ClaimReference>& references = *set.m_references;
    std::vector<int>& numbers = *set.m_numbers;
    qsizetype end = text.size();
    Open open;

    const auto due = [&claims] { return claims.empty() ? 1 : claims.back().number + 1; };
    const auto close = [&](qsizetype at) {
        Claim& claim = claims.back();
        claim.text.end = at;
        // Blanks and line breaks at the end are no part of it.
        while (claim.text.end > claim.text.begin
               && (IsBlank(text[claim.text.end - 1]) || IsLineBreak(text[claim.text.end - 1])))
            --claim.text.end;
        claim.referencesEnd = references.size();
        claim.dependent = open.dependent;
    };
    const auto begin = [&](const ClaimNumber& start) {
        if (!claims.empty())
            close(start.begin);
        Claim claim;
        claim.number = start.number;
        claim.numberSpan = {start.begin, start.end};
        claim.text = {start.body, start.body};
        claim.referencesBegin = references.size();
        claims.push_back(claim);
        open = Open{};
    };

    // One pass: claim numbers at line starts and after 「。」, references,
    // heads and brackets; a paragraph number or a heading of the
    // description ends it. The pass runs over every code unit it has no use
    // for; the others have a code of their own.
    // Once a claim's head has ended, its "，" and 「其」 are of no use: the
    // pass runs over them too (claims hold a "，" every few words).
    enum Code : unsigned char { Other, Break, Square, Paragraph, Stop, Comma, Qi, Quan, Bracket };
    const auto makeCodes = [](bool head) {
        std::vector<unsigned char> table(0x10000, Other);
        table[u'\r'] = table[u'\n'] = Break;
        table[u'['] = Square;
        table[u'【'] = table[u'［'] = Paragraph;
        table[u'。'] = Stop;
        if (head) {
            table[u'，'] = Comma;
            table[u'其'] = Qi;
        }
        table[u'权'] = Quan;
        table[u'（'] = Bracket;
        return table;
    };
    static const std::vector<unsigned char> headCodes = makeCodes(true);
    static const std::vector<unsigned char> bodyCodes = makeCodes(false);
    const qsizetype n = text.size();
    const QChar* d = text.data();
    bool lineStart = true;
    qsizetype i = 0;
    while (i < n) {
        if (lineStart) {
            lineStart = false;
            if (!claims.empty() && OtherPartHeadingAt(text, i)) {
                end = i;
                break;
            }
            const qsizetype k = SkipLineMarks(text, i);
            ClaimNumber start;
            if (k < n && IsAsciiDigit(d[k]) && ReadClaimNumber(text, k, start)
                && (start.number == due() || OpensClaim(text, start.body))) {
                begin(start);
                i = start.body;
                continue;
            }
        }
        const unsigned char* code = open.headEnd < 0 ? headCodes.data() : bodyCodes.data();
        // Eight code units at a time to the next that may have a code (the
        // ASCII ones up to '[' among them), then the table decides.
        const char16_t* units = text.utf16();
        while (i < n && code[d[i].unicode()] == Other) {
            i = open.headEnd < 0
                    ? FindUnitAtMostOrAny(units, i + 1, n, u'[', {u'【', u'［', u'。', u'权', u'（', u'，', u'其'})
                    : FindUnitAtMostOrAny(units, i + 1, n, u'[', {u'【', u'［', u'。', u'权', u'（'});
        }
        if (i >= n)
            break;
        const Code at = static_cast<Code>(code[d[i].unicode()]);
        if (at == Break) {
            lineStart = true;
            ++i;
            continue;
        }
        if (claims.empty()) {
            ++i;
            continue;
        }
        switch (at) {
        case Square:
        case Paragraph:
            if (ParagraphNumberTokenAt(text, i, 4) > 0) {
                end = i;
                i = n;
                continue;
            }
            break;
        case Stop: {
            qsizetype m = i + 1;
            while (m < n && IsBlank(d[m]))
                ++m;
            ClaimNumber start;
            if (m < n && IsAsciiDigit(d[m]) && ReadClaimNumber(text, m, start) && OpensClaim(text, start.body)) {
                begin(start);
                i = start.body;
                continue;
            }
            break;
        }
        case Comma:
            if (open.headEnd < 0)
                open.headEnd = i;
            break;
        case Qi:
            if (open.headEnd < 0 && StartsWith(text, i, u"其特征在于"))
                open.headEnd = i;
            break;
        case Quan: {
            ClaimReference ref;
            if (StartsWith(text, i, u"权利要求") && ReadReference(text, i, ref, numbers)) {
                references.push_back(ref);
                if (open.headEnd < 0)
                    open.dependent = true;
                i = std::max(i + 4, ref.span.end);
                continue;
            }
            break;
        }
        case Bracket:
            if (onBracket) {
                i = std::max(i + 1, onBracket(i, claims.front().numberSpan.begin));
                continue;
            }
            break;
        case Other:
        case Break: break;
        }
        ++i;
    }
    if (claims.empty())
        return set;
    close(end);
    set.region = {claims.front().numberSpan.begin, claims.back().text.end};

    // Claim numbers to indexes, and each claim's valid references.
    int largest = 0;
    for (const Claim& claim : claims)
        largest = std::max(largest, claim.number);
    set.m_indexByNumber->assign(static_cast<size_t>(largest) + 1, -1);
    for (size_t k = 0; k < claims.size(); ++k) {
        int& index = (*set.m_indexByNumber)[static_cast<size_t>(claims[k].number)];
        if (index < 0)
            index = static_cast<int>(k);
    }
    std::vector<int>& valid = *set.m_valid;
    for (size_t k = 0; k < claims.size(); ++k) {
        Claim& claim = claims[k];
        claim.validBegin = valid.size();
        for (const ClaimReference& ref : set.references(claim)) {
            // 「前述权利要求」 counts the claims before, at most MaxAllEarlier
            // of them (the nearest), so that absurd inputs stay linear.
            if (ref.allEarlier) {
                for (int r = std::max(0, static_cast<int>(k) - MaxAllEarlier); r < static_cast<int>(k); ++r)
                    valid.push_back(r);
            }
            for (const int number : set.numbers(ref)) {
                const int index = set.indexOf(number);
                if (index >= 0 && index < static_cast<int>(k))
                    valid.push_back(index);
            }
        }
        const auto b = valid.begin() + static_cast<std::ptrdiff_t>(claim.validBegin);
        std::sort(b, valid.end());
        valid.erase(std::unique(b, valid.end()), valid.end());
        claim.validEnd = valid.size();
    }
    return set;
}

}  // namespace vorlane::findings
