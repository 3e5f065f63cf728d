// The check and the findings (Analyse) of any text against any legend,
// read as the front ends read them. The first byte holds the options; the
// rest (FuzzText) is the legend given as text, then a line 「====」, then the
// document; without that line the legend is the text's own paragraph, with
// its doubts. Never a crash; counts, suspects and findings agree with the
// text, and with the options on a row colours exactly what it counts.
#include "core/analysis/Analysis.h"
#include "core/legend/LegendForm.h"
#include "core/legend/LegendParagraph.h"
#include "core/legend/LegendText.h"
#include "core/text/PastedText.h"
#include "fuzz/FuzzInput.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

using namespace vorlane;

namespace {

// The highlights of at most this many rows are compared with their counts:
// each costs a pass over the text.
constexpr int RowsColoured = 8;

int Count(const std::vector<HLColorRange>& ranges, HighlightColor color)
{
    int n = 0;
    for (const HLColorRange& range : ranges)
        n += range.color == color ? 1 : 0;
    return n;
}

// The editor positions of the text: every CR LF is one.
qsizetype RichLength(QStringView text)
{
    return text.size() - text.count(u"\r\n");
}

void CheckPlaces(QStringView text, const FindingsResult& result, int limitPerKind)
{
    TextIndex lastFirst = 0;
    std::vector<int> perKind(std::size(AllFindingKinds), 0);
    for (const Finding& finding : result.findings) {
        fuzz::Require(!finding.message.isEmpty(), "a finding says what is wrong");
        ++perKind[static_cast<size_t>(finding.kind)];
        TextIndex last = 0;
        for (const FindingPlace& place : finding.places) {
            fuzz::Require(place.index >= 1 && place.length >= 0 && place.index - 1 + place.length <= text.size(),
                          "a place lies in the text");
            fuzz::Require(place.index >= last, "places in text order");
            last = place.index;
            // Line and column as the index gives them.
            const QStringView before = text.first(place.index - 1);
            const qsizetype lineStart = std::max(before.lastIndexOf(u'\n'), before.lastIndexOf(u'\r')) + 1;
            fuzz::Require(place.column == place.index - lineStart, "a place's column is its index in its line");
            const qsizetype breaks = before.count(u'\n') + before.count(u'\r') - before.count(u"\r\n");
            fuzz::Require(place.line == breaks + 1, "a place's line is one past the breaks before it");
        }
        if (!finding.places.empty()) {
            fuzz::Require(finding.places.front().index >= lastFirst, "findings ordered by their first place");
            lastFirst = finding.places.front().index;
        }
    }
    for (const int count : perKind)
        fuzz::Require(limitPerKind == 0 || count <= limitPerKind, "at most the limit of each kind");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const unsigned bits = data[0];
    AnalysisOptions options;
    options.check = CheckOptions{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0};
    options.findings = (bits & 32) == 0;
    options.findingsLimitPerKind = (bits & 64) != 0 ? 3 : 1000;
    if ((bits & 128) != 0)
        options.mode = (bits & 8) != 0 ? DocumentMode::Claims : DocumentMode::Description;
    const QString input = fuzz::FuzzText(data + 1, size - 1);

    const qsizetype split = input.indexOf(u"\n====\n");
    const QString text = PastedText(split < 0 ? QStringView(input) : QStringView(input).sliced(split + 6));
    LegendTable legend;
    std::vector<LegendDoubt> doubts;
    if (split >= 0) {
        const QString given = EditorLineBreaks(QStringView(input).first(split));
        legend = options.check.isStrict() ? ReadLegendText(given) : ReadLegendInAnyForm(given).legend;
    } else {
        LegendParagraph found = FindLegendParagraph(text);
        legend = std::move(found.legend);
        doubts = std::move(found.doubts);
    }

    // Budgets short enough for an instrumented build, and long enough that
    // a plain name never runs out of them.
    const CheckLimits limits{std::chrono::milliseconds(200), std::chrono::milliseconds(1000)};
    const Analysis analysis = Analyse(text, legend, options, limits, doubts);
    const CheckResult result = analysis.outcome.result;
    fuzz::Require(analysis.legend.rowCount() == legend.rowCount(), "the legend keeps its rows");
    fuzz::Require((result == CheckResult::BlankText) == TrimView(text).isEmpty(), "blank text, and only that");
    fuzz::Require(result != CheckResult::EmptyLegend || legend.isEmpty(), "an empty legend, and only that");
    fuzz::Require((result == CheckResult::InvalidName || result == CheckResult::MatchLimit)
                      == analysis.legend.isValidIndex(analysis.outcome.faultyRow),
                  "a faulty row when the run stopped at one");
    fuzz::Require(analysis.outcome.message.isEmpty() == (result == CheckResult::Done), "a message unless done");
    fuzz::Require(analysis.findingsLookedFor
                      == (options.findings && result != CheckResult::BlankText && result != CheckResult::InvalidName
                          && result != CheckResult::MatchLimit),
                  "findings looked for as the options say");
    fuzz::Require(analysis.findingsLookedFor || analysis.findings.findings.empty(), "no findings unless looked for");
    CheckPlaces(text, analysis.findings, options.findingsLimitPerKind);

    for (int row = 0; row < analysis.legend.rowCount(); ++row) {
        for (const int k : LegendRowFindings(analysis, row))
            fuzz::Require(k >= 0 && static_cast<size_t>(k) < analysis.findings.findings.size(),
                          "a row's findings are findings");
    }
    if (!analysis.checked())
        return 0;

    for (const SuspectEntry& suspect : analysis.suspects) {
        fuzz::Require(suspect.occurrences > 0, "a suspect occurs");
        for (const LegendEntry& row : analysis.legend)
            fuzz::Require(row.numeral != suspect.numeral, "a suspect is on no row");
    }
    const qsizetype richLength = RichLength(text);
    for (const HLColorRange& range : AnalysisHighlight(text, analysis))
        fuzz::Require(range.position >= 0 && range.length >= 0 && range.position + range.length <= richLength,
                      "a colour lies in the text");
    // With the text read as written, a row colours exactly what it counts.
    if (!options.check.countAsWritten)
        return 0;
    for (int row = 0; row < analysis.legend.rowCount() && row < RowsColoured; ++row) {
        const LegendEntry& entry = analysis.legend.row(row);
        const std::vector<HLColorRange> ranges = AnalysisLegendHighlight(text, analysis, row);
        fuzz::Require(Count(ranges, HighlightColor::LegendNumeral) == entry.numeralCount,
                      "a numeral colours its count");
        fuzz::Require(Count(ranges, HighlightColor::LegendName) == entry.nameCount, "a name colours its count");
    }
    return 0;
}
