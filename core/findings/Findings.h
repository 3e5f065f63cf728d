#pragma once

#include "core/findings/Finding.h"
#include "core/legend/LegendRecognition.h"
#include "core/legend/Tables.h"
#include "core/text/CheckOptions.h"
#include "core/text/CheckScope.h"
#include "core/text/DocumentText.h"

#include <QStringView>

#include <optional>

#include <vector>

namespace vorlane {

struct FindingsOptions {
    // Read the text the way the check does (CheckOptions.h): a description
    // from its 具体实施方式 heading on, without paragraph numbers, with
    // compound and letter labels; claims where the claims are. With
    // CheckOptions::Strict() the whole description and digit labels only.
    CheckOptions check;
    // The scope the check found (CheckOutcome::scope), when the caller has
    // it; found again otherwise.
    std::optional<CheckScope> scope;
    // Where the digit runs of that scope start, when the caller has them
    // (CheckByproducts::digitRuns of the same check); searched for otherwise.
    const std::vector<qsizetype>* digitRuns = nullptr;
    // False when that check found no 附图 (DrawingsWord) in the scope: the
    // 附图说明 heading is looked for only before it.
    bool drawingsWordInScope = true;
    // At most this many findings of each kind (0: no limit). A document with
    // more has a problem no list of that length helps with; the rest of that
    // kind is not looked for.
    int limitPerKind = 1000;
    // The doubts of the legend when it was read from the text's own legend
    // paragraph (LegendParagraph::doubts, places in the text): each one a
    // legend-doubt finding at its place.
    std::vector<LegendDoubt> legendDoubts;
};

struct FindingsResult {
    std::vector<Finding> findings;       // ordered by their first place
    std::vector<FindingKind> truncated;  // kinds that had more than the limit
};

// The findings of a document text (normalised, CR LF breaks) against a
// legend, which may be empty:
//  - both modes: the numeral–name pairs (wrong-name, wrong-numeral,
//    numeral-two-names, name-two-numerals); a description reads 「底座1」,
//    claims read 「底座（1）」;
//  - when the text has a 附图说明 section: figure-not-described and
//    figure-not-cited;
//  - Claims mode: claim-numbering, claim-reference, multiple-dependency and
//    antecedent;
//  - legend-doubt for each of options.legendDoubts, whose rows are `legend`'s.
// Cost: linear in the text plus the reference signs and names found, each
// looked up in hashes and tries; claims also in the length of the claims
// whose names have no numeral where the antecedent check needs them.
FindingsResult FindFindings(QStringView text, DocumentMode mode, const LegendTable& legend,
                            const FindingsOptions& options = {});

}  // namespace vorlane
