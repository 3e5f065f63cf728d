#pragma once

#include "core/findings/Findings.h"
#include "core/legend/Tables.h"
#include "core/text/ApplicationParts.h"

#include <QStringView>

namespace vorlane {

// The findings between the parts of an application (`text` with its page
// marks blanked, `parts` read from it), each with the part it is in:
//  - claim-support: a term a claim introduces (ClaimIntroducedTerms) that
//    the description never uses; a label the claims and the description
//    name differently, when the legend does not hold it (the checks of the
//    parts compare the names with a row that does);
//  - summary-coverage: an independent claim whose features, as the summary
//    generator drafts them (GenerateSummary), are missing from the
//    description's 发明内容 or 实用新型内容, with the features named;
//  - abstract: its text longer than AbstractLimit characters, a label of it
//    that the legend does not hold or holds under another name;
//  - figure-not-drawn: a figure 附图说明 describes that 说明书附图 lacks, when
//    that part names figures at all.
// Where a reading is unsure it says nothing. Linear in the text plus the
// terms and features compared.
FindingsResult FindApplicationFindings(QStringView text, const ApplicationParts& parts, const LegendTable& legend,
                                       int limitPerKind);

// The most characters the text of an abstract may hold (blanks and breaks
// not counted).
inline constexpr int AbstractLimit = 300;

}  // namespace vorlane
