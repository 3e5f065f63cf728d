/*
 * Gathers the document name, the options in force, the scope, the results and the text into a
 * ReportInput, and hands it to ReportHtml, which draws the page.
 */
#include "cli/CheckReportHtml.h"

#include "report/ReportHtml.h"
#include "report/ReportWords.h"

#include <QDateTime>
#include <QFileInfo>

namespace vorlane {

QString CheckReportHtml(const CommandLine& line, const QString& text, const CheckOutcome& outcome,
                        const LegendTable& legend, const SuspectTable& suspects, const std::vector<Finding>& findings)
{
    ReportInput input;
    // Standard input ("-") gets no document name; a file gets its name without the directories.
    if (line.textFile != u"-")
        input.documentName = QFileInfo(line.textFile).fileName();
    input.created = QDateTime::currentDateTime();
    const CheckOptions options = AnalysisOptionsOf(line).check;
    // The legend-from-text choice is listed first, ahead of the check options.
    input.options = {{QStringLiteral("图例说明取自正文"), line.legendFromText}};
    for (const ReportOption& option : CheckOptionList(options))
        input.options.push_back(option);
    input.mode = outcome.mode;
    // A scope is set only when it came from the heading; a whole-text scope leaves it unset.
    if (outcome.scope.fromHeading)
        input.scope = ReportScope{outcome.scope.start.line, outcome.scope.end.line};
    input.legend = legend;
    input.suspects = suspects;
    input.findings = findings;
    input.text = text;
    return ReportHtml(input);
}

}  // namespace vorlane
