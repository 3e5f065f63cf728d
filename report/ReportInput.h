#pragma once

#include "core/findings/Finding.h"
#include "core/highlight/Highlight.h"
#include "core/legend/Tables.h"
#include "core/text/DocumentText.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vorlane {

// One option of the check as its caller shows it: the caption and whether it
// was on. The report lists them as given, in order.
struct ReportOption {
    QString caption;
    bool on = false;
    friend bool operator==(const ReportOption&, const ReportOption&) = default;
};

// The lines a check was limited to, 1-based and both included; lines as the
// document text counts them (CR LF, a lone CR and a lone LF each end one).
struct ReportScope {
    qsizetype startLine = 1;
    qsizetype endLine = 1;
    friend bool operator==(const ReportScope&, const ReportScope&) = default;
};

// Everything a report shows, as plain values; the writers read nothing else.
// All texts are the user's or the document's and are escaped on output.
struct ReportInput {
    // The document's name as the user knows it, usually its file name;
    // empty: "未命名".
    QString documentName;
    // When the check ran; printed to the minute in its own time zone.
    QDateTime created;
    std::vector<ReportOption> options;
    DocumentMode mode = DocumentMode::Description;
    // Unset: the whole text was checked.
    std::optional<ReportScope> scope;
    LegendTable legend;
    SuspectTable suspects;
    // Listed under "问题" in the order given.
    std::vector<Finding> findings;
    // The findings the user marked as ignored, listed apart under
    // "已忽略的问题" so that a reader sees what was set aside. Leave empty to
    // keep them out of the report.
    std::vector<Finding> ignoredFindings;
    // The document text as the editor holds it (CR LF breaks). With it each
    // finding's excerpt marks the place itself; empty: excerpts unmarked and
    // no "正文" section.
    QString text;
    // Adds the "正文" section: `text` with line numbers, coloured by
    // `colours` as the editor colours it (RichPositions; applied in order, so
    // a later range shows over an earlier one), the lines outside `scope`
    // dimmed.
    bool includeText = false;
    std::vector<HLColorRange> colours;
};

}  // namespace vorlane
