#include "core/analysis/Analysis.h"

#include "core/text/TextOps.h"

namespace vorlane {

Analysis Analyse(QStringView text, const LegendTable& legend, const AnalysisOptions& options, const CheckLimits& limits)
{
    Analysis analysis;
    analysis.options = options;
    analysis.legend = legend;
    analysis.outcome = RunCheck(text, analysis.legend, analysis.suspects, options.check, limits);
    if (analysis.outcome.result == CheckResult::BlankText)
        return analysis;
    if (analysis.outcome.result == CheckResult::EmptyLegend) {
        analysis.outcome.mode = DocumentModeOf(text);
        analysis.outcome.scope = options.check.scopeToEmbodiment ? FindCheckScope(text) : WholeTextScope(text);
    }
    const bool stoppedAtRow =
        analysis.outcome.result == CheckResult::InvalidName || analysis.outcome.result == CheckResult::MatchLimit;
    if (!options.findings || stoppedAtRow)
        return analysis;
    FindingsOptions read;
    read.check = options.check;
    read.scope = analysis.outcome.scope;
    read.limitPerKind = options.findingsLimitPerKind;
    analysis.findings = FindFindings(text, analysis.outcome.mode, analysis.legend, read);
    analysis.findingsLookedFor = true;
    return analysis;
}

namespace {

CheckReading ReadingOf(const Analysis& analysis)
{
    return {analysis.outcome.mode, analysis.outcome.scope};
}

}  // namespace

std::vector<HLColorRange> AnalysisLegendHighlight(QStringView text, const Analysis& analysis, int row)
{
    if (!analysis.legend.isValidIndex(row))
        return {};
    return LegendHighlight(text, analysis.legend, row, analysis.options.check, ReadingOf(analysis));
}

std::vector<HLColorRange> AnalysisSuspectHighlight(QStringView text, const Analysis& analysis, int row)
{
    if (!analysis.suspects.isValidIndex(row))
        return {};
    return SuspectHighlight(text, analysis.suspects.row(row).numeral, analysis.legend, analysis.options.check,
                            ReadingOf(analysis));
}

}  // namespace vorlane
