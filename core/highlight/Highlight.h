#pragma once

#include "core/legend/Tables.h"
#include "core/text/CheckOptions.h"
#include "core/text/CheckScope.h"
#include "core/text/DocumentText.h"

#include <QString>
#include <QStringView>

#include <chrono>
#include <vector>

namespace vorlane {

// Background colours of the highlights; the text on them is always black.
// A finding's places are orange: a colour of their own, so that they are
// never read as a suspect (magenta) or a legend row (cyan, yellow).
enum class HighlightColor { Clear, Suspect, LegendNumeral, LegendName, FigureReference, Finding };

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb HighlightTextRgb{0, 0, 0};

constexpr Rgb HighlightRgb(HighlightColor color)
{
    switch (color) {
    case HighlightColor::Clear: return {255, 255, 255};
    case HighlightColor::Suspect: return {255, 0, 255};
    case HighlightColor::LegendNumeral: return {0, 255, 255};
    case HighlightColor::LegendName:
    case HighlightColor::FigureReference: return {255, 255, 0};
    case HighlightColor::Finding: return {255, 165, 0};
    }
    return {255, 255, 255};
}

// One range to colour: `length` positions from the editor position
// `position`, black text on `color`.
struct HLColorRange {
    RichPosition position = 0;
    qsizetype length = 0;
    HighlightColor color = HighlightColor::Clear;
    friend bool operator==(const HLColorRange&, const HLColorRange&) = default;
};

// The ranges below come in the order they are applied, so where two overlap
// the later one shows. None of them includes the reset that clears every
// colour first; the caller does that.

// The suspect numeral: every digit run of the text equal to `numeral`, in
// either mode, also claim numbers and figure numbers.
std::vector<HLColorRange> SuspectHighlight(QStringView text, QStringView numeral);

// A legend row: its numeral occurrences (LegendNumeral), then the matches of
// its name taken as a regular expression (LegendName).
// Description mode: every digit run equal to the numeral that is not a
// figure number. Claims mode: line by line, a line holding ClaimsKeyword and
// "，" from its first "，" on, any other line whole.
// A blank name colours nothing. A name that is not a valid pattern, or whose
// scan exceeds a matching limit or runs longer than `nameBudget`, ends the
// name step without an error: the numeral ranges are returned alone.
std::vector<HLColorRange> LegendHighlight(QStringView text, QStringView numeral, const QString& name,
                                          std::chrono::milliseconds nameBudget = NameScanBudget);

// The two highlights as the check counts under `options` (CheckOptions.h):
//  - only inside the check scope (scopeToEmbodiment);
//  - Description mode: paragraph numbers are no numerals (skipParagraphNumbers);
//  - compoundLabels: the digit runs inside an occurrence of one of the
//    legend's compound labels are no numerals of their own; a compound-label
//    row colours its occurrences whole (Description mode: not after "图"),
//    a letter-label row its letters where they directly follow its name.
// Claims mode keeps each line's scanned part (see LegendHighlight above),
// which is not always the part the check counts in: the overloads below on
// a check's reading colour exactly what it counts. Each name scan has
// NameScanBudget, and a name that fails colours nothing, as above.
// With CheckOptions::Strict() both give exactly the ranges of the functions
// above.
std::vector<HLColorRange> SuspectHighlight(QStringView text, QStringView numeral, const LegendTable& legend,
                                           const CheckOptions& options);
// The highlight of the legend row at `row`.
std::vector<HLColorRange> LegendHighlight(QStringView text, const LegendTable& legend, int row,
                                          const CheckOptions& options);

// How a check read a text: its mode and its scope (CheckOutcome).
struct CheckReading {
    DocumentMode mode = DocumentMode::Description;
    CheckScope scope;
};

// The two above on the reading a check gave (the mode and the scope of its
// outcome) instead of reading the text again. With the options on, the
// ranges are exactly the places the check's counts count: a row colours as
// many numeral ranges as its numeralCount and as many name ranges as its
// nameCount; in Claims mode its numerals keep to the line bodies the check
// counts them in (after the line's first "，", the whole line without one).
std::vector<HLColorRange> SuspectHighlight(QStringView text, QStringView numeral, const LegendTable& legend,
                                           const CheckOptions& options, const CheckReading& reading);
std::vector<HLColorRange> LegendHighlight(QStringView text, const LegendTable& legend, int row,
                                          const CheckOptions& options, const CheckReading& reading);

// Every "图" followed by digits, the "图" and all its digits.
std::vector<HLColorRange> FigureReferenceHighlight(QStringView text);

// Every suspect's and every legend row's highlight at once, as the two
// functions above give them under `options` one row at a time: the suspect
// ranges, then the numeral ranges of all rows, then the name ranges of all
// rows (so where a name and a numeral overlap, the name shows), each group
// in text order and a range coloured once however many rows give it.
// For a whole text in colour (the report); the rows' colours do not depend
// on which row is selected.
// Cost: one numeral pass with hash lookups, one pass for all names that are
// plain text, one scan per other distinct name, and one per letter-label
// row.
std::vector<HLColorRange> CheckHighlight(QStringView text, const LegendTable& legend, const SuspectTable& suspects,
                                         const CheckOptions& options);
// The same on the reading a check gave, each row's colours as the
// reading-taking LegendHighlight gives them: exactly what the counts count.
std::vector<HLColorRange> CheckHighlight(QStringView text, const LegendTable& legend, const SuspectTable& suspects,
                                         const CheckOptions& options, const CheckReading& reading);

}  // namespace vorlane
