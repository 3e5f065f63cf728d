#pragma once

#include "core/check/Check.h"
#include "core/legend/Tables.h"

#include <QString>
#include <QStringView>

namespace vorlane {

// The word for a status: "none", "warning", "ok" or "error".
QString StatusWord(StatusIcon status);

// The word for a document mode: "claims" or "description".
QString ModeWord(DocumentMode mode);

// `text` as a JSON string, quotation marks included: non-ASCII characters
// as they are; quotation marks, backslashes and control characters escaped.
QString JsonString(QStringView text);

// The "legend" and "suspects" arrays of the object below, for every report
// that carries the same values.
QString LegendJson(const LegendTable& legend);
QString SuspectsJson(const SuspectTable& suspects);

// The result of a check as one JSON object on one line, ended by a line
// break, keys in this order:
// {"mode": "claims", "legend": [{"numeral": "1", "name": "底座",
//  "numeralCount": 2, "nameCount": 2, "status": "ok"}], "suspects":
//  [{"numeral": "5", "occurrences": 1, "status": "warning"}], "scope":
//  {"start": {"index": 1, "line": 1}, "end": {"index": 80, "line": 3},
//  "fromHeading": false}, "ignored": {"paragraphNumbers": 0}}
// Non-ASCII characters are written as they are; quotation marks,
// backslashes and control characters are escaped. The mode, the scope and
// the paragraph numbers left out come from `outcome`.
QString CheckReportJson(const CheckOutcome& outcome, const LegendTable& legend, const SuspectTable& suspects);

// The same result for a person: the mode, the scope, and the two tables with
// the columns of the window's lists, the status as a word, aligned for wide
// characters.
QString CheckReportTable(const CheckOutcome& outcome, const LegendTable& legend, const SuspectTable& suspects);

// True when the check passes: every legend row is Ok and there is no suspect.
bool CheckPassed(const LegendTable& legend, const SuspectTable& suspects);

}  // namespace vorlane
