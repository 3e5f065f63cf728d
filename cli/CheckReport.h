#pragma once

#include "core/analysis/Analysis.h"
#include "core/check/Check.h"
#include "core/findings/Findings.h"
#include "core/legend/StatusWords.h"
#include "core/legend/Tables.h"
#include "core/text/DocumentMode.h"

#include <QString>
#include <QStringView>

namespace vorlane {

// `text` as a JSON string, quotation marks included: non-ASCII characters
// as they are; quotation marks, backslashes and control characters escaped.
QString JsonString(QStringView text);

// Pieces of the object below, for every report that carries the same
// values: the "legend" and "suspects" arrays, and the "findings" key with its
// array, followed by the "findingsTruncated" key when a kind was cut short.
QString LegendJson(const LegendTable& legend);
QString SuspectsJson(const SuspectTable& suspects);
QString FindingsJson(const FindingsResult& result);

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
// With `findings`, the object gains, after "ignored":
//  "findings": [{"kind": "wrong-name", "message": "…", "numeral": "2",
//   "name": "底板", "expected": "支架", "places": [{"index": 40, "line": 3,
//   "column": 12, "length": 3, "excerpt": "…"}], "placeCount": 1}]
// ("places" holds the first MaxKeptPlaces places, "placeCount" counts all)
// and, only when a kind had more findings than are listed,
// "findingsTruncated": ["antecedent"].
// With the parts of an application (Analysis::parts), "parts": [{"part":
// "claims", "start": 1, "end": 812, "line": 1, "mode": "claims"}, ...] follows
// "mode" (start and end 1-based, both included; "mode" null for a part whose
// numerals are read by the abstract's or no reader), and each finding says
// its "part".
QString CheckReportJson(const CheckOutcome& outcome, const LegendTable& legend, const SuspectTable& suspects,
                        const FindingsResult* findings = nullptr, const std::vector<PartReading>& parts = {});

// The same result for a person: the mode, the scope, and the two tables with
// the columns of the window's lists, the status as a word, aligned for wide
// characters.
// With `findings`, a findings section follows the two tables.
// With the parts of an application, a line of the parts follows the mode
// and the findings table has a column 部分.
QString CheckReportTable(const CheckOutcome& outcome, const LegendTable& legend, const SuspectTable& suspects,
                         const FindingsResult* findings = nullptr, const std::vector<PartReading>& parts = {});

// The findings alone: {"mode": …, "findings": [...]} as above, or the
// findings section of the table after the mode.
QString FindingsReportJson(DocumentMode mode, const FindingsResult& findings,
                           const std::vector<PartReading>& parts = {});
QString FindingsReportTable(DocumentMode mode, const FindingsResult& findings,
                            const std::vector<PartReading>& parts = {});
// "parts": [...] as above.
QString PartsJson(const std::vector<PartReading>& parts);

// True when the check passes: every legend row is Ok and there is no suspect.
bool CheckPassed(const LegendTable& legend, const SuspectTable& suspects);

}  // namespace vorlane
