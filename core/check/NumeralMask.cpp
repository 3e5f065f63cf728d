/*
 * Finds the digit runs of a text that are no reference signs. These are figure numbers written
 * after 图, and in Claims mode claim numbers and the numbers in claim references; IsNoSignNumber
 * adds a test per run. Span lists come out ascending, with spans that overlap or touch joined, the
 * form NumeralCounts::Exclusions::masked takes. JoinSpans merges further lists into the same form.
 */
#include "core/check/NumeralMask.h"

#include "core/text/CharClass.h"
#include "core/text/ClaimForm.h"
#include "core/text/Headings.h"
#include "core/text/Numbers.h"
#include "core/text/TextOps.h"
#include "core/text/UnitSearch.h"

#include <algorithm>

namespace vorlane {

namespace {

using Spans = std::vector<std::pair<qsizetype, qsizetype>>;

// Two ascending lists of spans as one, spans that overlap or touch joined.
Spans Merged(const Spans& a, const Spans& b)
{
    Spans out;
    out.reserve(a.size() + b.size());
    const auto add = [&out](const std::pair<qsizetype, qsizetype>& span) {
        // Each input must be ascending. Touching spans join: [0, 2) then [2, 4) give [0, 4).
        if (!out.empty() && span.first <= out.back().second)
            out.back().second = std::max(out.back().second, span.second);
        else
            out.push_back(span);
    };
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() || j < b.size()) {
        // Pairs compare by start, then by end, so the output stays ascending.
        if (j >= b.size() || (i < a.size() && a[i] < b[j]))
            add(a[i++]);
        else
            add(b[j++]);
    }
    return out;
}

// The digit runs inside [begin, end).
void AddDigitRuns(QStringView text, qsizetype begin, qsizetype end, Spans& out)
{
    for (qsizetype i = begin; i < end;) {
        if (!IsAsciiDigit(text[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        // The run is bounded by the text and not by `end`, so a run that starts inside the range
        // is taken whole.
        while (i < text.size() && IsAsciiDigit(text[i]))
            ++i;
        out.emplace_back(start, i);
    }
}

// Claim numbers where claims start (a line start, or after 「。」 before an
// opening such as 根据 or 一种) and the numbers of claim references, in
// text order.
Spans ClaimNumbers(QStringView text)
{
    Spans spans;
    const char16_t* d = text.utf16();
    const qsizetype n = text.size();
    int previous = 0;
    for (qsizetype at = 0; at < n;) {
        const qsizetype k = SkipLineMarks(text, at);
        ClaimNumber number;
        // At a line start a number counts when it follows the last one taken (previous 0 takes 1,
        // then 2) or its body opens a claim; `previous` carries over from line to line.
        if (k < n && IsAsciiDigit(text[k]) && ReadClaimNumber(text, k, number)
            && (number.number == previous + 1 || OpensClaim(text, number.body))) {
            spans.emplace_back(number.begin, number.end);
            previous = number.number;
        }
        at = FindAnyUnit(d, at, n, {u'\r', u'\n', u'。'});
        if (at < n && text[at] == u'。') {
            const qsizetype m = SkipLineMarks(text, at + 1);
            // After 「。」 the sequence alone is not enough; the body must open a claim.
            if (m < n && IsAsciiDigit(text[m]) && ReadClaimNumber(text, m, number) && OpensClaim(text, number.body)) {
                spans.emplace_back(number.begin, number.end);
                previous = number.number;
            }
        }
        // Steps past the break or 「。」 just handled.
        ++at;
    }
    Spans references;
    std::vector<int> numbers;
    // 4 is the length of 权利要求, so the search resumes just after this word.
    for (qsizetype at = FindWord(text, u"权利要求"); at >= 0; at = FindWord(text, u"权利要求", at + 4)) {
        ClaimReferenceSpan ref;
        numbers.clear();
        // Every digit run inside the reference's span is masked, not only the first number.
        if (ReadClaimReference(text, at, ref, numbers))
            AddDigitRuns(text, ref.begin, ref.end, references);
    }
    return Merged(spans, references);
}

}  // namespace

bool IsNoSignNumber(QStringView text, qsizetype start, qsizetype end, bool dashIsRange)
{
    // Example: the 8 of M8 follows a Latin letter and is no sign.
    return (start > 0 && IsLatinLetter(text[start - 1])) || IsQuantity(text, start, end, dashIsRange);
}

Spans NumbersInFiguresAndClaims(QStringView text, DocumentMode mode)
{
    Spans figures;
    for (qsizetype at = text.indexOf(u'图'); at >= 0; at = text.indexOf(u'图', at + 1)) {
        // The -1 offsets the loop's at + 1, so the next search for 图 starts at the position
        // ReadFigureReference returns, past the reference it read.
        at = ReadFigureReference(text, at,
                                 [&](const WrittenFigure& figure) {
                                     figures.emplace_back(figure.digits, figure.digitsEnd);
                                 })
             - 1;
    }
    if (mode == DocumentMode::Claims)
        return Merged(figures, ClaimNumbers(text));
    // Merging with an empty list still joins figure spans that overlap or touch.
    return Merged(figures, {});
}

Spans JoinSpans(const Spans& a, const Spans& b)
{
    return Merged(a, b);
}

}  // namespace vorlane
