#include "core/analysis/Analysis.h"

#include "core/application/ApplicationFindings.h"
#include "core/text/Labels.h"
#include "core/text/TextOps.h"

#include <QThreadPool>

#include <algorithm>
#include <functional>
#include <future>

namespace vorlane {

namespace {

// The most digit-run places kept for the next run (8 MiB).
constexpr size_t KeptDigitRuns = size_t{1} << 20;
// Texts from this many code units on have their findings read beside the
// check (AnalysisOptions::concurrent); below, handing the work to another
// thread costs more than it saves.
constexpr qsizetype ConcurrentFrom = qsizetype{1} << 16;

// Work run on a free thread of the global pool while the caller goes on, or
// on the caller's thread in join() when no thread is free. join() gives the
// work's exception, if it threw.
class BesideWork final {
public:
    explicit BesideWork(std::function<void()> work) : m_task(std::move(work)), m_done(m_task.get_future())
    {
        m_started = QThreadPool::globalInstance()->tryStart([this] { m_task(); });
    }
    ~BesideWork()
    {
        if (m_started && m_done.valid())
            m_done.wait();
    }
    BesideWork(const BesideWork&) = delete;
    BesideWork& operator=(const BesideWork&) = delete;

    void join()
    {
        if (!m_started)
            m_task();
        m_done.get();
    }

private:
    std::packaged_task<void()> m_task;
    std::future<void> m_done;
    bool m_started = false;
};

CheckReading ReadingOf(const Analysis& analysis)
{
    return {analysis.outcome.mode, analysis.outcome.scope};
}

// The analysis of a text of one part.
Analysis AnalyseText(QStringView text, const LegendTable& legend, const AnalysisOptions& options,
                     const CheckLimits& limits, const std::vector<LegendDoubt>& legendDoubts)
{
    Analysis analysis;
    analysis.options = options;
    analysis.legend = legend;
    // A large text's findings beside the check, when they need nothing the
    // check reads: the mode read first (as the check reads it with these
    // options: by the text's form, or by the claims keyword, which the
    // check would count in a scope that holds it wherever the text does)
    // and the scope found alike; the 附图说明 section and the digit runs are
    // then looked for by the findings themselves.
    if (options.concurrent && options.findings && text.size() >= ConcurrentFrom && !legend.isEmpty()
        && !TrimView(text).isEmpty()) {
        const ModeReading mode = ReadDocumentMode(text, options.check.claimsByForm, options.mode);
        FindingsOptions read;
        read.check = options.check;
        read.scope = CheckScopeWithoutEndLine(text, options.check.scopeToEmbodiment);
        read.limitPerKind = options.findingsLimitPerKind;
        read.legendDoubts = legendDoubts;
        BesideWork findings([&] { analysis.findings = FindFindings(text, mode.mode, legend, read); });
        analysis.outcome = RunCheck(text, analysis.legend, analysis.suspects, options.check, limits, mode.mode);
        analysis.outcome.modeBasis = mode.basis;
        findings.join();
        const bool stoppedAtRow =
            analysis.outcome.result == CheckResult::InvalidName || analysis.outcome.result == CheckResult::MatchLimit;
        if (stoppedAtRow)
            analysis.findings = {};
        analysis.findingsLookedFor = !stoppedAtRow;
        return analysis;
    }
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

std::optional<DocumentMode> ModeOfPart(DocumentPart part)
{
    switch (part) {
    case DocumentPart::Claims: return DocumentMode::Claims;
    case DocumentPart::Description: return DocumentMode::Description;
    default: return std::nullopt;
    }
}

// A part's analysis, read in `sub` = text.sliced(span.begin), moved to the
// places of the whole text.
void MoveToWholeText(Analysis& analysis, const PartSpan& span)
{
    const auto movePoint = [&](TextPoint& point) {
        point.index += span.begin;
        point.line += span.line - 1;
    };
    movePoint(analysis.outcome.scope.start);
    movePoint(analysis.outcome.scope.end);
    for (Finding& f : analysis.findings.findings) {
        f.part = span.part;
        for (FindingPlace& place : f.places) {
            place.index += span.begin;
            place.line += span.line - 1;
        }
    }
}

Analysis AnalysePart(QStringView text, const PartSpan& span, DocumentMode mode, const LegendTable& legend,
                     const AnalysisOptions& options, const CheckLimits& limits,
                     const std::vector<LegendDoubt>& legendDoubts)
{
    AnalysisOptions partOptions = options;
    partOptions.mode = mode;
    std::vector<LegendDoubt> doubts;
    for (const LegendDoubt& doubt : legendDoubts) {
        if (doubt.offset >= span.begin && doubt.offset < span.end) {
            doubts.push_back(doubt);
            doubts.back().offset -= span.begin;
        }
    }
    Analysis analysis =
        AnalyseText(text.sliced(span.begin, span.end - span.begin), legend, partOptions, limits, doubts);
    MoveToWholeText(analysis, span);
    return analysis;
}

void AppendFindings(FindingsResult& into, FindingsResult&& from)
{
    for (Finding& f : from.findings)
        into.findings.push_back(std::move(f));
    for (const FindingKind kind : from.truncated) {
        if (std::find(into.truncated.begin(), into.truncated.end(), kind) == into.truncated.end())
            into.truncated.push_back(kind);
    }
}

Analysis AnalyseApplication(QStringView original, const ApplicationParts& read, const LegendTable& legend,
                            const AnalysisOptions& options, const CheckLimits& limits,
                            const std::vector<LegendDoubt>& legendDoubts)
{
    // The text is copied only when it has page marks to blank.
    const QString masked = read.pageMarks.empty() ? QString() : WithoutPageMarks(original, read);
    const QStringView text = read.pageMarks.empty() ? original : QStringView(masked);
    std::vector<PartReading> parts;
    for (const PartSpan& span : read.parts)
        parts.push_back(
            {span.part, span.begin, span.end, span.line, ModeOfPart(span.part).value_or(DocumentMode::Description)});
    // --part: that part alone.
    if (options.part) {
        const PartSpan* span = read.find(*options.part);
        const std::optional<DocumentMode> mode = ModeOfPart(*options.part);
        if (span && mode) {
            Analysis analysis = AnalysePart(text, *span, *mode, legend, options, limits, legendDoubts);
            analysis.options = options;
            analysis.parts = std::move(parts);
            return analysis;
        }
    }
    const PartSpan* description = read.find(DocumentPart::Description);
    const PartSpan* claims = read.find(DocumentPart::Claims);
    const PartSpan* main = description ? description : claims;
    // The findings between the parts need only the text and the legend's
    // rows: a large application reads them beside the parts' analyses.
    std::optional<FindingsResult> between;
    std::optional<BesideWork> betweenBeside;
    if (options.concurrent && options.findings && text.size() >= ConcurrentFrom && !legend.isEmpty())
        betweenBeside.emplace(
            [&] { between = FindApplicationFindings(text, read, legend, options.findingsLimitPerKind); });
    Analysis analysis;
    if (main) {
        analysis = AnalysePart(text, *main, *ModeOfPart(main->part), legend, options, limits, legendDoubts);
    } else {
        AnalysisOptions whole = options;
        whole.parts = false;
        analysis = AnalyseText(text, legend, whole, limits, legendDoubts);
    }
    analysis.options = options;
    analysis.parts = std::move(parts);
    if (!analysis.findingsLookedFor)
        return analysis;
    if (claims && main != claims) {
        Analysis claimsAnalysis =
            AnalysePart(text, *claims, DocumentMode::Claims, legend, options, limits, legendDoubts);
        if (claimsAnalysis.findingsLookedFor)
            AppendFindings(analysis.findings, std::move(claimsAnalysis.findings));
    }
    if (betweenBeside)
        betweenBeside->join();
    else
        between = FindApplicationFindings(text, read, analysis.legend, options.findingsLimitPerKind);
    AppendFindings(analysis.findings, std::move(*between));
    std::stable_sort(analysis.findings.findings.begin(), analysis.findings.findings.end(),
                     [](const Finding& a, const Finding& b) {
                         const TextIndex ia = a.places.empty() ? 0 : a.places.front().index;
                         const TextIndex ib = b.places.empty() ? 0 : b.places.front().index;
                         return ia < ib;
                     });
    // --part abstract: its findings alone.
    if (options.part && read.find(*options.part)) {
        std::erase_if(analysis.findings.findings, [&](const Finding& f) { return f.part != *options.part; });
    }
    return analysis;
}

}  // namespace

Analysis Analyse(QStringView text, const LegendTable& legend, const AnalysisOptions& options, const CheckLimits& limits,
                 const std::vector<LegendDoubt>& legendDoubts)
{
    if (options.parts || options.part) {
        const ApplicationParts read = ReadApplicationParts(text);
        if (read.isApplication())
            return AnalyseApplication(text, read, legend, options, limits, legendDoubts);
    }
    AnalysisOptions whole = options;
    // A text of one part read as the part given.
    if (options.part && !options.mode)
        whole.mode = ModeOfPart(*options.part);
    Analysis analysis = AnalyseText(text, legend, whole, limits, legendDoubts);
    analysis.options = options;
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
