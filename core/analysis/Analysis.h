#pragma once

#include "core/check/Check.h"
#include "core/findings/Findings.h"
#include "core/highlight/Highlight.h"
#include "core/legend/Tables.h"
#include "core/text/ApplicationParts.h"
#include "core/text/CheckOptions.h"

#include <QStringView>

#include <optional>

#include <vector>

namespace vorlane {

// How a text is read and what is looked for: one value that every front end
// (the window, the report, check, findings, batch) builds in one place and
// hands to Analyse. The defaults read real documents; Strict() is the
// program's own check, without findings.
struct AnalysisOptions {
    // How the check, the findings and the highlighting read the text.
    CheckOptions check;
    // Look for findings (Findings.h) after the check.
    bool findings = true;
    // At most this many findings of each kind (0: no limit).
    int findingsLimitPerKind = 1000;
    // The mode the text is read in when the user chose one (--mode, the
    // window's choice); otherwise the mode is read from the text
    // (ReadDocumentMode, as check.claimsByForm says).
    std::optional<DocumentMode> mode = std::nullopt;
    // Read the parts of an application (ReadApplicationParts) and check each
    // in its mode, then between them. Off: the text as one part.
    bool parts = true;
    // That part alone (--part), when the text holds it; the text read in the
    // part's mode otherwise.
    std::optional<DocumentPart> part = std::nullopt;
    // How the work is done, never what it gives: a large text's findings
    // may be read on a free thread of the global pool while the check runs.
    // Front ends that keep every core busy with analyses of their own
    // (batch -j N) turn it off.
    bool concurrent = true;

    static constexpr AnalysisOptions Strict()
    {
        return {CheckOptions::Strict(), false, 1000, std::nullopt, false, std::nullopt, true};
    }
    bool isStrict() const { return check.isStrict() && !findings && !mode && !parts && !part; }
    friend bool operator==(const AnalysisOptions&, const AnalysisOptions&) = default;
};

// The analysis of one text against one legend under one set of options:
// everything a view shows of a check.
// One part of an application as the analysis read it: where it is (0-based
// [begin, end) in the whole text, `line` the 1-based line at begin) and the
// mode its numerals were read in.
struct PartReading {
    DocumentPart part = DocumentPart::Whole;
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype line = 1;
    DocumentMode mode = DocumentMode::Description;
    friend bool operator==(const PartReading&, const PartReading&) = default;
};

struct Analysis {
    AnalysisOptions options;
    // The parts of an application, in text order; empty for a text of one
    // part. Then the outcome, the legend's counts and the suspects are those
    // of the description (the claims' when there is none), places in the
    // whole text; the findings are every part's, each with its part, and
    // those between the parts.
    std::vector<PartReading> parts;
    // The check's result, message, mode, scope and paragraph numbers. Mode
    // and scope are set for every text that is not blank, with or without a
    // legend.
    CheckOutcome outcome;
    // The legend as given, with counts and statuses set when the check ran
    // (see RunCheck for a run that stopped at a faulty row).
    LegendTable legend;
    SuspectTable suspects;
    // The findings, when options.findings and the text is not blank: with an
    // empty legend those that need none. None after a run that stopped at a
    // faulty row.
    FindingsResult findings;
    bool findingsLookedFor = false;

    bool checked() const { return outcome.result == CheckResult::Done; }
};

// The check (RunCheck) and then the findings (FindFindings) of `text`
// (normalised, CR LF breaks) against `legend`, read the same way.
// `legendDoubts`: when the legend is the text's own legend paragraph, its
// doubts (LegendParagraph::doubts), found as legend-doubt findings.
// With options.parts, an application (ReadApplicationParts) is read part by
// part as Analysis::parts says; its page marks are read as blanks.
// Never throws for anything the text or a legend name holds.
Analysis Analyse(QStringView text, const LegendTable& legend, const AnalysisOptions& options = {},
                 const CheckLimits& limits = {}, const std::vector<LegendDoubt>& legendDoubts = {});

// The findings of legend row `row`, as indexes into analysis.findings.findings
// in their order: those naming the row's numeral as a legend numeral
// (wrong-name) or its name as a legend name (wrong-numeral), and the row's
// own legend doubts. For the row's tool tip and the list shown on a click.
std::vector<int> LegendRowFindings(const Analysis& analysis, int row);

// The places of legend row `row` to colour, exactly those that the
// analysis' counts of that row count.
std::vector<HLColorRange> AnalysisLegendHighlight(QStringView text, const Analysis& analysis, int row);
// The places of the suspect numeral at `row` of analysis.suspects.
std::vector<HLColorRange> AnalysisSuspectHighlight(QStringView text, const Analysis& analysis, int row);
// Every suspect's and every legend row's places at once, as the two above
// give them (for a report's coloured text; see CheckHighlight).
std::vector<HLColorRange> AnalysisHighlight(QStringView text, const Analysis& analysis);

}  // namespace vorlane
