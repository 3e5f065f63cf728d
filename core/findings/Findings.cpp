#include "core/findings/Findings.h"

#include "core/findings/ClaimFindings.h"
#include "core/findings/ClaimStructure.h"
#include "core/findings/FigureFindings.h"
#include "core/findings/FindingCollector.h"
#include "core/findings/LegendIndex.h"
#include "core/findings/PairFindings.h"
#include "core/findings/SpareVector.h"
#include "core/text/CheckScope.h"

#include <algorithm>

namespace vorlane {

using namespace findings;

FindingsResult FindFindings(QStringView text, DocumentMode mode, const LegendTable& legend,
                            const FindingsOptions& options)
{
    FindingCollector out(text, std::max(0, options.limitPerKind));
    const bool compoundLabels = options.check.compoundLabels;
    const LegendIndex index(legend, compoundLabels);
    PairFindings pairs(text, mode, index, out);

    if (mode == DocumentMode::Claims) {
        struct SignsTag;
        SpareVector<ClaimSign, SignsTag> signs;
        const ClaimSet claims = ReadClaims(text, [&](qsizetype open, qsizetype claimsBegin) {
            return ReadClaimSign(text, open, claimsBegin, compoundLabels, pairs, *signs);
        });
        pairs.finish();
        FindClaimStructureFindings(text, claims, out);
        FindAntecedentFindings(text, claims, pairs.names(), *signs, out);
    } else {
        const CheckScope scope = options.scope                     ? *options.scope
                                 : options.check.scopeToEmbodiment ? FindCheckScope(text)
                                                                   : WholeTextScope(text);
        ReadDescriptionSigns(text, Span{scope.offset(), scope.offset() + scope.length()},
                             options.check.skipParagraphNumbers, compoundLabels, index, pairs);
        pairs.finish();
    }
    if (const std::optional<Span> drawings = DrawingsSection(text))
        FindFigureFindings(text, *drawings, out);
    for (const LegendDoubt& doubt : options.legendDoubts) {
        if (!legend.isValidIndex(doubt.row) || doubt.offset < 0 || doubt.offset + doubt.length > text.size())
            continue;
        const LegendEntry& row = legend.row(doubt.row);
        out.add(FindingKind::LegendDoubt, row.numeral, row.name, LegendDoubtKindName(doubt.kind), doubt.message,
                doubt.offset, doubt.length);
    }

    FindingsResult result;
    result.findings = out.take();
    result.truncated = out.fullKinds();
    return result;
}

}  // namespace vorlane
