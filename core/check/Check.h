#pragma once

#include "core/legend/Tables.h"
#include "core/text/CheckOptions.h"
#include "core/text/CheckScope.h"
#include "core/text/DocumentMode.h"
#include "core/text/DocumentText.h"

#include <QString>
#include <QStringView>

#include <chrono>
#include <optional>
#include <vector>

namespace vorlane {

inline const QString CheckBlankTextMessage = QStringLiteral("请先输入待检查的权利要求书或者具体实施方式！");
inline const QString CheckEmptyLegendMessage = QStringLiteral("请先输入或者从剪切板导入图例说明！");

enum class CheckResult {
    Done,         // counts, suspects and statuses all set
    BlankText,    // nothing to check; no table touched
    EmptyLegend,  // no legend to check against; no table touched
    InvalidName,  // a legend name is no valid pattern; the run stopped there
    MatchLimit,   // scanning with a legend name exceeded a matching limit; the run stopped there
};

struct CheckOutcome {
    CheckResult result = CheckResult::Done;
    // The message to show: CheckBlankTextMessage, CheckEmptyLegendMessage,
    // or the RegexError text of the faulty name or the RegexMatchError text
    // of its scan, followed by the faulty row as " (legend row numeral、name)";
    // empty when Done.
    QString message;
    // InvalidName, MatchLimit: the legend row whose name failed; -1 otherwise.
    int faultyRow = -1;
    // The DocumentMode of the text, as DocumentModeOf gives it; set whenever
    // the text was read (all results but BlankText and EmptyLegend).
    DocumentMode mode = DocumentMode::Description;
    // What decided the mode (ReadDocumentMode); Keyword under the program's
    // own rule.
    ModeBasis modeBasis = ModeBasis::Keyword;
    // The part of the text checked (the whole text unless the options limit
    // it) and, in Description mode, the paragraph numbers in it that were
    // left out; set like `mode`.
    CheckScope scope = CheckScope();
    int ignoredParagraphNumbers = 0;
};

// Time budgets of a check's name scans. A name whose scan runs past either
// stops the run as MatchLimit at that name's row: no legend name holds the
// window longer than `perName`, and a legend of many slow names no longer
// than `allNames` in all (counted from the start of the run).
struct CheckLimits {
    std::chrono::milliseconds perName{NameScanBudget};
    std::chrono::milliseconds allNames{10000};
};

// The check run over the document text (CR LF breaks):
//  - rebuilds `suspects` with the numerals of the text that no legend row
//    holds, sorted as text ("1" < "10" < "2"), each with its occurrences;
//  - sets every legend row's numeralCount, nameCount and status.
// Claims mode (the text holds ClaimsKeyword) takes candidate numerals and
// legend numeral counts from each line's ClaimLineBody, while a suspect's
// occurrences count whole lines; Description mode skips figure numbers
// ("图1") everywhere. Names are patterns scanned over the whole text; a blank
// name counts nothing.
//
// InvalidName and MatchLimit leave the state reached at the first faulty row
// in table order: suspects and numeral counts complete, name counts of the
// rows before `faultyRow`, 0 from it on, every legend status None. A name
// that exceeds a matching limit of the scanner (Regex) or a budget of
// `limits` gives MatchLimit. Never throws for anything a name holds.
//
// Cost: the text is read a fixed number of times; numerals are looked up in
// hashes; each distinct non-literal name is compiled once and scanned once,
// and all literal names are counted together in one pass.
CheckOutcome RunCheck(QStringView text, LegendTable& legend, SuspectTable& suspects, const CheckLimits& limits = {});

// The same check read the way `options` say (CheckOptions.h); with
// CheckOptions::Strict() exactly the run above.
//  - Scope: numerals, names and suspects come from outcome.scope only; the
//    mode is still the whole text's.
//  - Paragraph numbers (Description mode) are no candidates and count for no
//    row; outcome.ignoredParagraphNumbers says how many were left out.
//  - Compound labels: a row whose numeral is a compound label (Labels.h)
//    counts the label's whole occurrences (Claims mode: in line bodies;
//    Description mode: not directly after "图"), and the digit runs inside
//    any such occurrence count for no row and as no suspect. A row whose
//    numeral is a letter label counts its letters directly after its name
//    (Claims mode: in line bodies); a blank or faulty name counts none.
//    Rows with any other numeral count as above. A letter-label scan that
//    exceeds a matching limit ends the run like a name (MatchLimit, that
//    row).
//  - Mode: `chosenMode` when given, else with claimsByForm the mode by the
//    text's form (ReadDocumentMode), else the keyword's.
//  - countAsWritten (CheckOptions.h): numbers that are no reference signs
//    count for no row and as no suspect, and neither does a compound
//    occurrence that holds one; claims count their numerals in whole lines;
//    names, and letter labels after them, count in the text read through
//    its line-wrap blanks, a plain name not inside an occurrence of a longer
//    plain name (NameReading.h).
CheckOutcome RunCheck(QStringView text, LegendTable& legend, SuspectTable& suspects, const CheckOptions& options,
                      const CheckLimits& limits = {}, std::optional<DocumentMode> chosenMode = std::nullopt);

// What a check reads on its way that a reader after it needs again.
struct CheckByproducts {
    // Where every maximal run of ASCII digits of the scope starts, 0-based in
    // the whole text, ascending.
    std::vector<qsizetype> digitRuns;
    // Whether 附图 (DrawingsWord) occurs in the scope, which the 附图说明
    // heading of a 附图说明 section holds.
    bool drawingsWordInScope = true;
};

// The word every 附图说明 heading holds.
inline const QString DrawingsWord = QStringLiteral("附图");

// RunCheck under `options`, which also fills `byproducts` (emptied first)
// when the run reads the text (every result but BlankText and EmptyLegend).
CheckOutcome RunCheck(QStringView text, LegendTable& legend, SuspectTable& suspects, const CheckOptions& options,
                      const CheckLimits& limits, CheckByproducts& byproducts,
                      std::optional<DocumentMode> chosenMode = std::nullopt);

// The status of a legend row with numeral count `numerals` and name count
// `names`: a count of 0 warns in Claims mode and is an error in Description
// mode; equal counts are Ok; more names than numerals is an error; more
// numerals than names warns.
StatusIcon CheckStatus(DocumentMode mode, int numerals, int names);

}  // namespace vorlane
