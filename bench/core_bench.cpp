// Core benchmarks at 10 000, 100 000 and 1 000 000 characters with legends
// of 20, 200 and 1 000 rows. The floor is one pass over the text scanning it
// for numerals; every command is measured on the same texts as its floor.
#include "bench/DocumentGenerator.h"
#include "core/analysis/Analysis.h"
#include "core/check/Check.h"
#include "core/drafts/Generators.h"
#include "core/findings/Findings.h"
#include "core/highlight/Highlight.h"
#include "core/legend/LegendEditing.h"
#include "core/legend/LegendText.h"
#include "core/legend/NameCapture.h"
#include "core/text/DocumentText.h"
#include "core/text/Normalize.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

using namespace vorlane;
using namespace Qt::StringLiterals;

namespace {

// Texts are made once per process and kept: generating them is not measured.
enum TextKind : int { DescriptionText = 0, ClaimsText = 1 };

const LegendTable& Legend(int rows)
{
    static std::map<int, LegendTable> cache;
    auto it = cache.find(rows);
    if (it == cache.end())
        it = cache.emplace(rows, bench::MakeLegend(rows)).first;
    return it->second;
}

const QString& Text(int kind, qsizetype size, int rows)
{
    static std::map<std::tuple<int, qsizetype, int>, QString> cache;
    const auto key = std::make_tuple(kind, size, rows);
    auto it = cache.find(key);
    if (it == cache.end()) {
        QString text =
            kind == ClaimsText ? bench::MakeClaims(size, Legend(rows)) : bench::MakeDescription(size, Legend(rows));
        it = cache.emplace(key, std::move(text)).first;
    }
    return it->second;
}

// The legend row mentioned 10 000 times in the highlight text.
constexpr int HotRows = 1000;
constexpr int HotRow = 499;
constexpr int HotOccurrences = 10'000;

const QString& HotText()
{
    static const QString text = bench::MakeHotDescription(1'000'000, Legend(HotRows), HotRow, HotOccurrences);
    return text;
}

void SetBytes(benchmark::State& state, const QString& text)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size() * 2);
    state.counters["chars"] = static_cast<double>(text.size());
}

// Arguments: text kind, size, legend rows.
void TextArgs(benchmark::internal::Benchmark* b)
{
    for (const int kind : {DescriptionText, ClaimsText})
        for (const int size : {10'000, 100'000, 1'000'000})
            for (const int rows : {20, 200, 1000})
                b->Args({kind, size, rows});
}

void SizeArgs(benchmark::internal::Benchmark* b)
{
    for (const int size : {10'000, 100'000, 1'000'000})
        b->Arg(size);
}

// ---- the floor: one numeral scan

// One numeral scan of `text`: the floor every command is measured against.
void ScanNumerals(benchmark::State& state, const QString& text)
{
    for (auto _ : state) {
        qsizetype n = 0;
        ForEachNumeral(text, [&n](const Match&) { ++n; });
        benchmark::DoNotOptimize(n);
    }
    SetBytes(state, text);
}

void BM_Floor_NumeralScan(benchmark::State& state)
{
    ScanNumerals(state, Text(static_cast<int>(state.range(0)), state.range(1), static_cast<int>(state.range(2))));
}
BENCHMARK(BM_Floor_NumeralScan)->Apply(TextArgs);

// The floor on the highlight text.
void BM_Floor_NumeralScan_Hot(benchmark::State& state)
{
    ScanNumerals(state, HotText());
}
BENCHMARK(BM_Floor_NumeralScan_Hot);

// ---- normalisation: ASCII punctuation to convert and doubled commas

void BM_Normalize(benchmark::State& state)
{
    QString text = Text(DescriptionText, state.range(0), 200);
    text.replace(u'，', u',');
    for (auto _ : state)
        benchmark::DoNotOptimize(NormalizeText(text));
    SetBytes(state, text);
}
BENCHMARK(BM_Normalize)->Apply(SizeArgs);

// ---- the check run

// A check whose legend just changed: the names' plan and automaton are
// built in every run, as in a first check (the two legends differ in one
// name and take turns).
void BM_Check(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(2));
    const QString& text = Text(static_cast<int>(state.range(0)), state.range(1), rows);
    LegendTable legends[2] = {Legend(rows), Legend(rows)};
    legends[1].row(rows - 1).name += u'甲';
    SuspectTable suspects;
    int turn = 0;
    for (auto _ : state) {
        const CheckOutcome outcome = RunCheck(text, legends[turn], suspects);
        turn = 1 - turn;
        benchmark::DoNotOptimize(outcome.result);
    }
    LegendTable& legend = legends[0];
    if (RunCheck(text, legend, suspects).result != CheckResult::Done)
        state.SkipWithError("the check did not run to the end");
    SetBytes(state, text);
}
BENCHMARK(BM_Check)->Apply(TextArgs);

// ---- the analysis (Analyse): the check and the findings in one run, as
// every front end runs them. A large text's findings may run on a second
// thread beside the check: these are timed by the clock on the wall.

void RunAnalysis(benchmark::State& state, const QString& text, const LegendTable& legend,
                 const AnalysisOptions& options)
{
    size_t findings = 0;
    for (auto _ : state) {
        const Analysis analysis = Analyse(text, legend, options);
        findings = analysis.findings.findings.size();
        benchmark::DoNotOptimize(analysis.findings.findings.data());
    }
    if (!Analyse(text, legend, options).checked())
        state.SkipWithError("the check did not run to the end");
    state.counters["findings"] = static_cast<double>(findings);
    SetBytes(state, text);
}

// With the options for real documents, as check, findings and batch run it
// and the window with its options on.
void BM_CheckAndFindings(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(2));
    RunAnalysis(state, Text(static_cast<int>(state.range(0)), state.range(1), rows), Legend(rows), AnalysisOptions{});
}
BENCHMARK(BM_CheckAndFindings)
    ->Args({DescriptionText, 1'000'000, 1000})
    ->Args({ClaimsText, 1'000'000, 1000})
    ->UseRealTime();

// A whole application of about 1M characters with a 1 000-row legend: claims
// (a third), a description with its sections, an abstract; and its floor.
const QString& ApplicationText()
{
    static const QString text = [] {
        const LegendTable& legend = Legend(1000);
        const QString claims = bench::MakeClaims(300'000, legend);
        return u"权利要求书\r\n"_s + claims
               + u"\r\n说明书\r\n一种装置\r\n技术领域\r\n本实用新型涉及一种装置。\r\n"
                 u"实用新型内容\r\n"_s
               + claims.left(50'000) + u"\r\n具体实施方式\r\n"_s + bench::MakeDescription(650'000, legend)
               + u"\r\n说明书摘要\r\n本实用新型公开了一种装置。\r\n"_s;
    }();
    return text;
}

void BM_Floor_NumeralScan_Application(benchmark::State& state)
{
    ScanNumerals(state, ApplicationText());
}
BENCHMARK(BM_Floor_NumeralScan_Application);

void BM_CheckAndFindingsApplication(benchmark::State& state)
{
    RunAnalysis(state, ApplicationText(), Legend(1000), AnalysisOptions{});
}
BENCHMARK(BM_CheckAndFindingsApplication)->UseRealTime();

// The window's 检查标号 with its 选项 all off: the program's own check, then
// the findings read the same way.
void BM_WindowCheckAndFindings(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(2));
    RunAnalysis(state, Text(static_cast<int>(state.range(0)), state.range(1), rows), Legend(rows),
                AnalysisOptions{CheckOptions::Strict(), true, 1000});
}
BENCHMARK(BM_WindowCheckAndFindings)
    ->Args({DescriptionText, 1'000'000, 1000})
    ->Args({ClaimsText, 1'000'000, 1000})
    ->UseRealTime();

// The analysis with a legend other than the one before, every run: what a
// first check costs, before the legend's compiled form can be kept (batch
// documents that bring their own legends).
void BM_CheckAndFindingsNewLegend(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(2));
    const QString& text = Text(static_cast<int>(state.range(0)), state.range(1), rows);
    LegendTable legends[2] = {Legend(rows), Legend(rows)};
    legends[1].row(rows - 1).name += u'甲';
    size_t findings = 0;
    int turn = 0;
    for (auto _ : state) {
        const Analysis analysis = Analyse(text, legends[turn], AnalysisOptions{});
        turn = 1 - turn;
        findings = analysis.findings.findings.size();
        benchmark::DoNotOptimize(analysis.findings.findings.data());
    }
    state.counters["findings"] = static_cast<double>(findings);
    SetBytes(state, text);
}
BENCHMARK(BM_CheckAndFindingsNewLegend)
    ->Args({DescriptionText, 1'000'000, 1000})
    ->Args({ClaimsText, 1'000'000, 1000})
    ->UseRealTime();

// Findings alone, for the share they take.
void BM_Findings(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(2));
    const QString& text = Text(static_cast<int>(state.range(0)), state.range(1), rows);
    const LegendTable& legend = Legend(rows);
    const DocumentMode mode = DocumentModeOf(text);
    for (auto _ : state) {
        const FindingsResult result = FindFindings(text, mode, legend);
        benchmark::DoNotOptimize(result.findings.data());
    }
    SetBytes(state, text);
}
BENCHMARK(BM_Findings)->Args({DescriptionText, 1'000'000, 1000})->Args({ClaimsText, 1'000'000, 1000});

// ---- pathological texts: each pass costs the text plus its matches

enum PathologicalKind : int { DenseClaims = 0, ManyFigures = 1, ShortLines = 2 };

// A part name for number `n`: ideographs of a small alphabet, then 件.
QString PartName(int n)
{
    static const QString alphabet = QStringLiteral("甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥");
    QString out;
    for (int k = n + 1; k > 0; k /= static_cast<int>(alphabet.size()))
        out.append(alphabet[k % alphabet.size()]);
    return out + u'件';
}

// About `size` characters of:
//  - claims each of which cites every earlier claim 「根据权利要求1至k中任一项」
//    and uses two 所述 names of the many that claim 1 introduces;
//  - a 附图说明 describing N figures and a body citing 2N others;
//  - lines of 「底座1」, the legend giving 1 to 支架 (one finding, every line).
const QString& PathologicalText(int kind, qsizetype size)
{
    static std::map<std::pair<int, qsizetype>, QString> cache;
    const auto key = std::make_pair(kind, size);
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    QString text;
    if (kind == DenseClaims) {
        const int claims = static_cast<int>(size / 140);
        const int names = claims * 4 / 5;
        text = QStringLiteral("1.一种装置，其特征在于，包括");
        for (int n = 0; n < names; ++n)
            text += (n > 0 ? QStringLiteral("、") : QString()) + PartName(n) + QStringLiteral("（%1）").arg(n + 1);
        text += QStringLiteral("。\n");
        for (int k = 2; text.size() < size; ++k)
            text += QStringLiteral("%1.根据权利要求1至%2中任一项所述的装置，其特征在于，所述%3与所述%4连接。\n")
                        .arg(k)
                        .arg(k - 1)
                        .arg(PartName(k % names), PartName((k * 7) % names));
    } else if (kind == ManyFigures) {
        const int figures = static_cast<int>(size / 45);
        text = QStringLiteral("附图说明\n\n");
        for (int n = 1; n <= figures; ++n)
            text += QStringLiteral("图%1为第%1视图；\n").arg(n);
        text += QStringLiteral("\n具体实施方式\n\n");
        for (int n = 0; text.size() < size; ++n)
            text += QStringLiteral("如图%1所示，底座1。\n").arg(n % (2 * figures) + 1);
    } else {
        text = QStringLiteral("具体实施方式\n");
        while (text.size() < size)
            text += QStringLiteral("底座1\n");
    }
    return cache.emplace(key, std::move(text)).first->second;
}

void BM_Pathological(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const QString& text = PathologicalText(kind, state.range(1));
    static const LegendTable support = ReadLegendText(u"1、支架");
    const LegendTable& legend = kind == ShortLines ? support : Legend(20);
    RunAnalysis(state, text, legend, AnalysisOptions{});
}
BENCHMARK(BM_Pathological)->ArgsProduct({{DenseClaims, ManyFigures, ShortLines}, {100'000, 1'000'000}})->UseRealTime();

// The floor on the same texts.
void BM_Floor_NumeralScan_Pathological(benchmark::State& state)
{
    const QString& text = PathologicalText(static_cast<int>(state.range(0)), state.range(1));
    for (auto _ : state) {
        qsizetype n = 0;
        ForEachNumeral(text, [&n](const Match&) { ++n; });
        benchmark::DoNotOptimize(n);
    }
    SetBytes(state, text);
}
BENCHMARK(BM_Floor_NumeralScan_Pathological)->ArgsProduct({{DenseClaims, ManyFigures, ShortLines}, {1'000'000}});

// ---- the check of a published description, options on: paragraph
// numbers, the embodiment heading, compound labels

const LegendTable& RealLegend()
{
    static const LegendTable legend = bench::MakeRealLegend(1000);
    return legend;
}

const QString& RealText(qsizetype size)
{
    static std::map<qsizetype, QString> cache;
    auto it = cache.find(size);
    if (it == cache.end())
        it = cache.emplace(size, bench::MakeRealDescription(size, RealLegend())).first;
    return it->second;
}

void BM_Floor_NumeralScan_Real(benchmark::State& state)
{
    ScanNumerals(state, RealText(state.range(0)));
}
BENCHMARK(BM_Floor_NumeralScan_Real)->Arg(100'000)->Arg(1'000'000);

void BM_CheckReal(benchmark::State& state)
{
    const QString& text = RealText(state.range(0));
    LegendTable legend = RealLegend();
    SuspectTable suspects;
    const CheckOptions options;
    for (auto _ : state) {
        const CheckOutcome outcome = RunCheck(text, legend, suspects, options);
        benchmark::DoNotOptimize(outcome.result);
    }
    const CheckOutcome outcome = RunCheck(text, legend, suspects, options);
    if (outcome.result != CheckResult::Done || !outcome.scope.fromHeading || outcome.ignoredParagraphNumbers == 0
        || !suspects.isEmpty())
        state.SkipWithError("the real description was not read as one");
    SetBytes(state, text);
}
BENCHMARK(BM_CheckReal)->Arg(100'000)->Arg(1'000'000);

// The same analysed: the check with the findings after it.
void BM_CheckAndFindingsReal(benchmark::State& state)
{
    RunAnalysis(state, RealText(state.range(0)), RealLegend(), AnalysisOptions{});
}
BENCHMARK(BM_CheckAndFindingsReal)->Arg(1'000'000)->UseRealTime();

// ---- legend generation from claims

void BM_GenerateLegend(benchmark::State& state)
{
    const QString& text = Text(ClaimsText, state.range(0), 1000);
    for (auto _ : state) {
        LegendGeneration generation = GenerateLegend(text);
        benchmark::DoNotOptimize(generation.legend.rowCount());
    }
    SetBytes(state, text);
}
BENCHMARK(BM_GenerateLegend)->Apply(SizeArgs);

// ---- highlight ranges of a legend row that occurs 10 000 times

void BM_HighlightRanges(benchmark::State& state)
{
    const QString& text = HotText();
    const LegendEntry& row = Legend(HotRows).row(HotRow);
    qsizetype numerals = 0;
    for (auto _ : state) {
        const std::vector<HLColorRange> ranges = LegendHighlight(text, row.numeral, row.name);
        numerals = std::count_if(ranges.begin(), ranges.end(),
                                 [](const HLColorRange& r) { return r.color == HighlightColor::LegendNumeral; });
        benchmark::DoNotOptimize(ranges.data());
    }
    if (numerals != HotOccurrences)
        state.SkipWithError("the highlight text does not hold the row 10 000 times");
    SetBytes(state, text);
}
BENCHMARK(BM_HighlightRanges);

// The same row with the check options on (scope, paragraph numbers, compound
// labels of the legend; the highlight text has neither, so every range stays).
void BM_HighlightRangesOptions(benchmark::State& state)
{
    const QString& text = HotText();
    const LegendTable& legend = Legend(HotRows);
    qsizetype numerals = 0;
    for (auto _ : state) {
        const std::vector<HLColorRange> ranges = LegendHighlight(text, legend, HotRow, CheckOptions{});
        numerals = std::count_if(ranges.begin(), ranges.end(),
                                 [](const HLColorRange& r) { return r.color == HighlightColor::LegendNumeral; });
        benchmark::DoNotOptimize(ranges.data());
    }
    if (numerals != HotOccurrences)
        state.SkipWithError("the highlight text does not hold the row 10 000 times");
    SetBytes(state, text);
}
BENCHMARK(BM_HighlightRangesOptions);

// ---- the whole check's colours at once (the report's coloured text):
// every suspect and every legend row, after the check that finds them.
// Arguments: text kind, size, legend rows, 1 for the strict reading.

void BM_CheckHighlight(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(2));
    const QString& text = Text(static_cast<int>(state.range(0)), state.range(1), rows);
    const CheckOptions options = state.range(3) ? CheckOptions::Strict() : CheckOptions{};
    LegendTable legend = Legend(rows);
    SuspectTable suspects;
    if (RunCheck(text, legend, suspects, options).result != CheckResult::Done)
        state.SkipWithError("the check did not run to the end");
    size_t ranges = 0;
    for (auto _ : state) {
        const std::vector<HLColorRange> colours = CheckHighlight(text, legend, suspects, options);
        ranges = colours.size();
        benchmark::DoNotOptimize(colours.data());
    }
    state.counters["ranges"] = static_cast<double>(ranges);
    SetBytes(state, text);
}
BENCHMARK(BM_CheckHighlight)->ArgsProduct({{DescriptionText, ClaimsText}, {100'000, 1'000'000}, {1000}, {0, 1}});

// ---- name capture: an arrow key on the legend's last row, and "添加标号名称"
// at the end of the text

void BM_NameCapture(benchmark::State& state)
{
    const int rows = 1000;
    const QString& text = Text(static_cast<int>(state.range(0)), state.range(1), rows);
    const LegendEntry& row = Legend(rows).row(rows - 1);
    for (auto _ : state) {
        std::optional<QString> name = SteppedName(text, row.numeral, row.name, NameStep::Longer);
        benchmark::DoNotOptimize(name);
        QString numeral = NumeralAfterSelection(text, text.size() - 12);
        benchmark::DoNotOptimize(numeral);
    }
    SetBytes(state, text);
}
BENCHMARK(BM_NameCapture)->Args({DescriptionText, 1'000'000})->Args({ClaimsText, 1'000'000});

// ---- the two generators over claims

void BM_GenerateSummary(benchmark::State& state)
{
    const QString& text = Text(ClaimsText, state.range(0), 1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(GenerateSummary(text));
    SetBytes(state, text);
}
BENCHMARK(BM_GenerateSummary)->Apply(SizeArgs);

void BM_GenerateEmbodiment(benchmark::State& state)
{
    const QString& text = Text(ClaimsText, state.range(0), 1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(GenerateEmbodiment(text));
    SetBytes(state, text);
}
BENCHMARK(BM_GenerateEmbodiment)->Apply(SizeArgs);

}  // namespace
