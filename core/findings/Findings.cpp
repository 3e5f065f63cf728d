#include "core/findings/Findings.h"

#include "core/findings/ClaimFindings.h"
#include "core/findings/ClaimStructure.h"
#include "core/findings/FigureFindings.h"
#include "core/findings/FindingCollector.h"
#include "core/findings/LegendIndex.h"
#include "core/findings/PairFindings.h"
#include "core/findings/SpareVector.h"

#include <algorithm>

namespace vorlane {

using namespace findings;

FindingsResult FindFindings(QStringView text, DocumentMode mode, const LegendTable& legend,
                            const FindingsOptions& options)
{
    FindingCollector out(text, std::max(0, options.limitPerKind));
    const LegendIndex index(legend);
    PairFindings pairs(text, mode, index, out);

    if (mode == DocumentMode::Claims) {
        struct SignsTag;
        SpareVector<ClaimSign, SignsTag> signs;
        const ClaimSet claims = ReadClaims(text, [&](qsizetype open, qsizetype claimsBegin) {
            return ReadClaimSign(text, open, claimsBegin, options.compoundLabels, pairs, *signs);
        });
        pairs.finish();
        FindClaimStructureFindings(text, claims, out);
        FindAntecedentFindings(text, claims, pairs.names(), *signs, out);
    } else {
        Span scope{0, text.size()};
        if (options.scope) {
            scope.begin = std::clamp<qsizetype>(options.scope->begin, 0, text.size());
            scope.end = std::clamp<qsizetype>(options.scope->end, scope.begin, text.size());
        }
        std::vector<Span> ignored;
        ignored.reserve(options.ignored.size());
        for (const TextSpan& span : options.ignored)
            ignored.push_back({span.begin, span.end});
        ReadDescriptionSigns(text, scope, ignored, options.compoundLabels, index, pairs);
        pairs.finish();
    }
    if (const std::optional<Span> drawings = DrawingsSection(text))
        FindFigureFindings(text, *drawings, out);

    FindingsResult result;
    result.findings = out.take();
    result.truncated = out.fullKinds();
    return result;
}

}  // namespace vorlane
