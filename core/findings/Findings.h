#pragma once

#include "core/findings/Finding.h"
#include "core/legend/Tables.h"
#include "core/text/DocumentText.h"

#include <QStringView>

#include <optional>
#include <vector>

namespace vorlane {

// A span of the document text, 0-based [begin, end).
struct TextSpan {
    qsizetype begin = 0;
    qsizetype end = 0;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

struct FindingsOptions {
    // The part of a description whose numeral–name pairs are read: the
    // check's scope (the 具体实施方式 section); the whole text when unset.
    // Claims are read where the claims are.
    std::optional<TextSpan> scope;
    // Spans that hold no reference signs (a description's paragraph
    // numbers), in text order.
    std::vector<TextSpan> ignored;
    // Compound and lettered labels (2-1, 21a, 10') and letter labels (A);
    // off: only digit runs are labels.
    bool compoundLabels = true;
    // At most this many findings of each kind (0: no limit). A document with
    // more has a problem no list of that length helps with; the rest of that
    // kind is not looked for.
    int limitPerKind = 1000;
};

struct FindingsResult {
    std::vector<Finding> findings;  // ordered by their first place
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
//    antecedent.
// Cost: linear in the text plus the reference signs and names found, each
// looked up in hashes and tries; claims also in the length of the claims
// whose names have no numeral where the antecedent check needs them.
FindingsResult FindFindings(QStringView text, DocumentMode mode, const LegendTable& legend,
                            const FindingsOptions& options = {});

}  // namespace vorlane
