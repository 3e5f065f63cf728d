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

// antecedent: each 「所述X」, X a name of `names` (the legend's names, then
// the others written with a numeral) or, with `readTerms`, a term some claim
// introduces (ClaimTerms.h), has X before it in the same claim or, on every
// path through its references, in a claim it depends on; with `readTerms`
// 「该X」 and 「上述X」 too. Any earlier occurrence of X counts, bracketed or
// not. References that point nowhere valid are left to claim-reference and
// do not count as paths.
// With `readTerms`, a wording after 「所述」 that is no such name is reported
// when no reading of it stands before it on its paths (not even its first
// two ideographs: antecedent), or when it is missing there while a close
// term (IsNearWording) stands there (antecedent-wording, naming the term). A
// use whose paths span more than a few dozen claims is not read so.
void FindAntecedentFindings(QStringView text, const ClaimSet& claims, const std::vector<QString>& names,
                            const std::vector<ClaimSign>& signs, bool readTerms, FindingCollector& out);

}  // namespace vorlane::findings
