#pragma once

#include "core/analysis/Analysis.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <ostream>

namespace vorlane::test {

// What every view of an analysis shows, in a form that compares across
// them: the window's lists, the report, check's JSON, findings' JSON and a
// batch result line all reduce to it.
struct AnalysisSummary {
    QString mode;          // "claims" or "description"
    QStringList legend;    // per row: "numeral|name|numeralCount|nameCount|status" (status as StatusWord)
    QStringList suspects;  // per suspect: "numeral|occurrences"
    // Per finding: "kind|message|line:column line:column …" (kind as
    // FindingKindName); none when no findings were looked for.
    std::optional<QStringList> findings;
    friend bool operator==(const AnalysisSummary&, const AnalysisSummary&) = default;
};

AnalysisSummary SummaryOf(const Analysis& analysis);

// check --format json, or one result line of batch; findings --format json
// gives the mode and the findings only.
AnalysisSummary SummaryOfJson(const QJsonObject& root);

// The check report as HTML (report/ReportHtml.h, check --format html): the
// mode, the legend and suspect tables and the findings (none listed reads
// as an empty list). Sets `error` when the markup does not parse.
AnalysisSummary SummaryOfReportHtml(const QString& html, QString* error = nullptr);

// For test messages.
QString Describe(const AnalysisSummary& summary);
inline std::ostream& operator<<(std::ostream& out, const AnalysisSummary& summary)
{
    return out << Describe(summary).toStdString();
}

}  // namespace vorlane::test
