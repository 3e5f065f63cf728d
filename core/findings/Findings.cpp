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
#include <memory>

namespace vorlane {

using namespace findings;

namespace {

// The legend's index kept from one run to the next in the thread while the
// rows stay the same, as the check keeps its compiled names.
const LegendIndex& IndexOf(const LegendTable& legend, bool compoundLabels)
{
    struct Kept {
        LegendTable legend;
        bool compoundLabels = false;
        std::unique_ptr<LegendIndex> index;
    };
    thread_local Kept kept;
    bool same =
        kept.index != nullptr && kept.compoundLabels == compoundLabels && kept.legend.rowCount() == legend.rowCount();
    for (int r = 0; same && r < legend.rowCount(); ++r) {
        same = kept.legend.row(r).numeral == legend.row(r).numeral && kept.legend.row(r).name == legend.row(r).name;
    }
    if (!same) {
        kept.index.reset();
        kept.legend = legend;
        kept.compoundLabels = compoundLabels;
        kept.index = std::make_unique<LegendIndex>(kept.legend, compoundLabels);
    }
    return *kept.index;
}

// The 附图说明 section, looked for only up to the scope's first line when
// the check found no 附图 in the scope. A section found there ends at that
// line, the scope's heading, unless DrawingsSection reads on past it (then
// the whole text is read again).
std::optional<Span> DrawingsOf(QStringView text, const FindingsOptions& options)
{
    if (!options.scope || options.drawingsWordInScope)
        return DrawingsSection(text);
    qsizetype end = options.scope->offset();
    if (end == 0)
        return std::nullopt;  // no 附图 in the whole text
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    const std::optional<Span> section = DrawingsSection(text.first(end));
    if (section && section->end >= end)
        return DrawingsSection(text);
    return section;
}

}  // namespace

FindingsResult FindFindings(QStringView text, DocumentMode mode, const LegendTable& legend,
                            const FindingsOptions& options)
{
    FindingCollector out(text, std::max(0, options.limitPerKind));
    const bool compoundLabels = options.check.compoundLabels;
    const LegendIndex& index = IndexOf(legend, compoundLabels);
    PairFindings pairs(text, mode, index, out);

    if (mode == DocumentMode::Claims) {
        struct SignsTag;
        SpareVector<ClaimSign, SignsTag> signs;
        const ClaimSet claims = ReadClaims(text, [&](qsizetype open, qsizetype claimsBegin) {
            return ReadClaimSign(text, open, claimsBegin, compoundLabels, pairs, *signs);
        });
        pairs.finish();
        FindClaimStructureFindings(text, claims, out);
        FindAntecedentFindings(text, claims, pairs.names(), *signs, !options.check.isStrict(), out);
    } else {
        const CheckScope scope = options.scope                     ? *options.scope
                                 : options.check.scopeToEmbodiment ? FindCheckScope(text)
                                                                   : WholeTextScope(text);
        ReadDescriptionSigns(text, Span{scope.offset(), scope.offset() + scope.length()},
                             options.check.skipParagraphNumbers, compoundLabels, index, pairs,
                             options.scope ? options.digitRuns : nullptr);
        pairs.finish();
    }
    if (const std::optional<Span> drawings = DrawingsOf(text, options))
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
