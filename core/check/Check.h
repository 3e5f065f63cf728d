#pragma once

#include "core/text/DocumentText.h"
#include "core/legend/Tables.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace vorlane {

inline const QString CheckBlankTextMessage = QStringLiteral("请先输入待检查的权利要求书或者具体实施方式！");
inline const QString CheckEmptyLegendMessage = QStringLiteral("请先输入或者从剪切板导入图例说明！");

enum class CheckResult {
    Done,         // counts, suspects and statuses all set
    BlankText,    // nothing to check; no table touched
    EmptyLegend,  // no legend to check against; no table touched
    InvalidName,  // a legend name is no valid pattern; the run stopped there
};

struct CheckOutcome {
    CheckResult result = CheckResult::Done;
    // The message to show: CheckBlankTextMessage, CheckEmptyLegendMessage,
    // or the RegexError text of the faulty name; empty when Done.
    QString message;
    // InvalidName: the legend row whose name failed; -1 otherwise.
    int faultyRow = -1;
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
// InvalidName leaves the state reached: suspects and numeral counts
// complete, name counts of the rows before `faultyRow`, 0 from it on, every
// legend status None.
//
// Cost: the text is read a fixed number of times; numerals are looked up in
// hashes; each distinct non-literal name is compiled once and scanned once,
// and all literal names are counted together in one pass.
CheckOutcome RunCheck(QStringView text, LegendTable& legend, SuspectTable& suspects);

// The status of a legend row with numeral count `numerals` and name count
// `names`: a count of 0 warns in Claims mode and is an error in Description
// mode; equal counts are Ok; more names than numerals is an error; more
// numerals than names warns.
StatusIcon CheckStatus(DocumentMode mode, int numerals, int names);

// True when `pattern` is non-empty and holds none of the characters that
// make a pattern more than its literal text (\ ^ $ . | ? * + ( ) [ ] { })
// and no surrogate code unit: scanning with it then finds exactly its
// occurrences as plain text.
bool IsLiteralPattern(QStringView pattern);

// For each of `literals` (non-empty), how many times scanning `text` with it
// as a pattern matches: its occurrences taken from left to right without
// overlap. All literals are counted in one pass over the text.
std::vector<int> CountLiterals(QStringView text, const std::vector<QStringView>& literals);

}  // namespace vorlane
