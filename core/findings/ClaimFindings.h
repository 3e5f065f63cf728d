#pragma once

#include "core/findings/ClaimStructure.h"
#include "core/findings/FindingCollector.h"
#include "core/findings/LegendIndex.h"

#include <QStringView>

namespace vorlane::findings {

// claim-numbering: the claims are numbered 1, 2, 3 … in order; a number
// out of turn is reported once and the count goes on from it.
// claim-reference: every claim referred to exists and comes before.
// multiple-dependency: a dependent claim that refers to several claims is
// based on no other such claim.
void FindClaimStructureFindings(QStringView text, const ClaimSet& claims, FindingCollector& out);

// antecedent: each 「所述X」, X a legend name or a name written with a
// bracketed numeral in the claims, has X before it in the same claim or, on
// every path through its references, in a claim it depends on. `signs` are
// the claims' reference signs with the names written before them, as ids of
// `names` (the legend's names, then the others written with a numeral). Any earlier
// occurrence of X counts, bracketed or not. References that point nowhere
// valid are left to claim-reference and do not count as paths.
void FindAntecedentFindings(QStringView text, const ClaimSet& claims, const std::vector<QString>& names,
                            const std::vector<ClaimSign>& signs, FindingCollector& out);

}  // namespace vorlane::findings
