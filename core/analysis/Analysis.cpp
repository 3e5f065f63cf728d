#include "core/analysis/Analysis.h"

#include "core/text/Labels.h"
#include "core/text/TextOps.h"

namespace vorlane {

namespace {

// The most digit-run places kept for the next run (8 MiB).
constexpr size_t KeptDigitRuns = size_t{1} << 20;

CheckReading ReadingOf(const Analysis& analysis)
{
    return {analysis.outcome.mode, analysis.outcome.scope};
}

}  // namespace

Analysis Analyse(QStringView text, const LegendTable& legend, const AnalysisOptions& options, const CheckLimits& limits,
                 const std::vector<LegendDoubt>& legendDoubts)
{
    Analysis analysis;
    analysis.options = options;
    analysis.legend = legend;
    // What the check reads on its way serves the findings; its memory stays
    // with the thread from run to run.
    thread_local CheckByproducts byproducts;
    analysis.outcome =
        RunCheck(text, analysis.legend, analysis.suspects, options.check, limits, byproducts, options.mode);
    if (analysis.outcome.result == CheckResult::BlankText)
        return analysis;
    const bool checkRead = analysis.outcome.result != CheckResult::EmptyLegend;
    if (!checkRead) {
        const ModeReading mode = ReadDocumentMode(text, options.check.claimsByForm, options.mode);
        analysis.outcome.mode = mode.mode;
        analysis.outcome.modeBasis = mode.basis;
        analysis.outcome.scope = options.check.scopeToEmbodiment ? FindCheckScope(text) : WholeTextScope(text);
    }
    const bool stoppedAtRow =
        analysis.outcome.result == CheckResult::InvalidName || analysis.outcome.result == CheckResult::MatchLimit;
    if (options.findings && !stoppedAtRow) {
        FindingsOptions read;
        read.check = options.check;
        read.scope = analysis.outcome.scope;
        read.digitRuns = checkRead ? &byproducts.digitRuns : nullptr;
        read.drawingsWordInScope = !checkRead || byproducts.drawingsWordInScope;
        read.limitPerKind = options.findingsLimitPerKind;
        read.legendDoubts = legendDoubts;
        analysis.findings = FindFindings(text, analysis.outcome.mode, analysis.legend, read);
        analysis.findingsLookedFor = true;
    }
    // A text of unusually many numerals leaves no large array behind.
    if (byproducts.digitRuns.capacity() > KeptDigitRuns)
        byproducts.digitRuns = {};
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
    return LegendHighlight(text, analysis.legend, row, analysis.options.check, ReadingOf(analysis));
}

std::vector<HLColorRange> AnalysisSuspectHighlight(QStringView text, const Analysis& analysis, int row)
{
    if (!analysis.suspects.isValidIndex(row))
        return {};
    return SuspectHighlight(text, analysis.suspects.row(row).numeral, analysis.legend, analysis.options.check,
                            ReadingOf(analysis));
}

std::vector<HLColorRange> AnalysisHighlight(QStringView text, const Analysis& analysis)
{
    if (!analysis.checked())
        return {};
    return CheckHighlight(text, analysis.legend, analysis.suspects, analysis.options.check, ReadingOf(analysis));
}

}  // namespace vorlane
