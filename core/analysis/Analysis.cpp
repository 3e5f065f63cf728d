#include "core/analysis/Analysis.h"

#include "core/text/Labels.h"
#include "core/text/TextOps.h"

namespace vorlane {

Analysis Analyse(QStringView text, const LegendTable& legend, const AnalysisOptions& options, const CheckLimits& limits,
                 const std::vector<LegendDoubt>& legendDoubts)
{
    Analysis analysis;
    analysis.options = options;
    analysis.legend = legend;
    analysis.outcome = RunCheck(text, analysis.legend, analysis.suspects, options.check, limits, options.mode);
    if (analysis.outcome.result == CheckResult::BlankText)
        return analysis;
    if (analysis.outcome.result == CheckResult::EmptyLegend) {
        const ModeReading mode = ReadDocumentMode(text, options.check.claimsByForm, options.mode);
        analysis.outcome.mode = mode.mode;
        analysis.outcome.modeBasis = mode.basis;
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
    read.legendDoubts = legendDoubts;
    analysis.findings = FindFindings(text, analysis.outcome.mode, analysis.legend, read);
    analysis.findingsLookedFor = true;
    return analysis;
}

std::vector<int> LegendRowFindings(const Analysis& analysis, int row)
{
    std::vector<int> out;
    if (!analysis.legend.isValidIndex(row))
        return out;
    const LegendEntry& entry = analysis.legend.row(row);
    const QString label = CanonicalLabel(TrimView(entry.numeral));
    const QStringView name = TrimView(entry.name);
    const std::vector<Finding>& findings = analysis.findings.findings;
    for (size_t k = 0; k < findings.size(); ++k) {
        const Finding& f = findings[k];
        const bool ofRow =
            (f.kind == FindingKind::WrongName && !label.isEmpty() && f.numeral == label)
            || (f.kind == FindingKind::WrongNumeral && !name.isEmpty() && f.name == name)
            || (f.kind == FindingKind::LegendDoubt && f.numeral == entry.numeral && f.name == entry.name);
        if (ofRow)
            out.push_back(static_cast<int>(k));
    }
    return out;
}

std::vector<HLColorRange> AnalysisLegendHighlight(QStringView text, const Analysis& analysis, int row)
{
    if (!analysis.legend.isValidIndex(row))
        return {};
    return LegendHighlight(text, analysis.legend, row, analysis.options.check);
}

std::vector<HLColorRange> AnalysisSuspectHighlight(QStringView text, const Analysis& analysis, int row)
{
    if (!analysis.suspects.isValidIndex(row))
        return {};
    return SuspectHighlight(text, analysis.suspects.row(row).numeral, analysis.legend, analysis.options.check);
}

}  // namespace vorlane
