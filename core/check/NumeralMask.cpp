#include "core/check/NumeralMask.h"

#include "core/findings/ClaimStructure.h"
#include "core/text/CharClass.h"
#include "core/text/Numbers.h"
#include "core/text/TextOps.h"

#include <algorithm>

namespace vorlane {

namespace {

using Spans = std::vector<std::pair<qsizetype, qsizetype>>;

// Sorts and joins spans that overlap or touch.
Spans Joined(Spans spans)
{
    std::sort(spans.begin(), spans.end());
    Spans out;
    out.reserve(spans.size());
    for (const auto& span : spans) {
        if (!out.empty() && span.first <= out.back().second)
            out.back().second = std::max(out.back().second, span.second);
        else
            out.push_back(span);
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
        while (i < text.size() && IsAsciiDigit(text[i]))
            ++i;
        out.emplace_back(start, i);
    }
}

}  // namespace

Spans NumbersThatAreNoSigns(QStringView text, DocumentMode mode, bool dashIsRange)
{
    Spans spans;
    ForEachNumeral(text, [&](const Match& m) {
        const qsizetype start = m.offset();
        const qsizetype end = m.end();
        if (IsQuantity(text, start, end, dashIsRange) || (start > 0 && IsLatinLetter(text[start - 1])))
            spans.emplace_back(start, end);
    });
    for (qsizetype at = text.indexOf(u'图'); at >= 0; at = text.indexOf(u'图', at + 1)) {
        at = ReadFigureReference(text, at,
                                 [&](const WrittenFigure& figure) {
                                     spans.emplace_back(figure.digits, figure.digitsEnd);
                                 })
             - 1;
    }
    if (mode == DocumentMode::Claims) {
        const findings::ClaimSet claims = findings::ReadClaims(text);
        for (const findings::Claim& claim : claims.all()) {
            spans.emplace_back(claim.numberSpan.begin, claim.numberSpan.end);
            for (const findings::ClaimReference& ref : claims.references(claim))
                AddDigitRuns(text, ref.span.begin, ref.span.end, spans);
        }
    }
    return Joined(std::move(spans));
}

Spans JoinSpans(const Spans& a, const Spans& b)
{
    Spans all;
    all.reserve(a.size() + b.size());
    all.insert(all.end(), a.begin(), a.end());
    all.insert(all.end(), b.begin(), b.end());
    return Joined(std::move(all));
}

}  // namespace vorlane
