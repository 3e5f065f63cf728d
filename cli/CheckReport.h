#pragma once

#include "core/text/DocumentText.h"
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
//  [{"numeral": "5", "occurrences": 1, "status": "warning"}]}
// Non-ASCII characters are written as they are; quotation marks,
// backslashes and control characters are escaped.
QString CheckReportJson(DocumentMode mode, const LegendTable& legend, const SuspectTable& suspects);

// The same result as two tables for a person: the columns of the window's
// lists with the status as a word, aligned for wide characters.
QString CheckReportTable(DocumentMode mode, const LegendTable& legend, const SuspectTable& suspects);

// True when the check passes: every legend row is Ok and there is no suspect.
bool CheckPassed(const LegendTable& legend, const SuspectTable& suspects);

}  // namespace vorlane
