// Core benchmarks at 10 000, 100 000 and 1 000 000 characters. The floor is
// one pass over the text scanning it for numerals.
#include "bench/DocumentGenerator.h"
#include "core/DocumentText.h"
#include "core/Normalize.h"

#include <benchmark/benchmark.h>

using namespace vorlane;

namespace {

const LegendTable& Legend(int rows)
{
    static std::map<int, LegendTable> cache;
    auto it = cache.find(rows);
    if (it == cache.end())
        it = cache.emplace(rows, bench::MakeLegend(rows)).first;
    return it->second;
}

const QString& Description(qsizetype size)
{
    static std::map<qsizetype, QString> cache;
    auto it = cache.find(size);
    if (it == cache.end())
        it = cache.emplace(size, bench::MakeDescription(size, Legend(200))).first;
    return it->second;
}

const QString& Claims(qsizetype size)
{
    static std::map<qsizetype, QString> cache;
    auto it = cache.find(size);
    if (it == cache.end())
        it = cache.emplace(size, bench::MakeClaims(size, Legend(200))).first;
    return it->second;
}

void SetBytes(benchmark::State& state, const QString& text)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size() * 2);
}

void BM_Floor_NumeralScan(benchmark::State& state)
{
    const QString& text = Description(state.range(0));
    for (auto _ : state) {
        qsizetype n = 0;
        ForEachNumeral(text, [&n](const Match&) { ++n; });
        benchmark::DoNotOptimize(n);
    }
    SetBytes(state, text);
}
BENCHMARK(BM_Floor_NumeralScan)->Arg(10'000)->Arg(100'000)->Arg(1'000'000);

void BM_Normalize(benchmark::State& state)
{
    QString text = Description(state.range(0));
    text.replace(u'，', u',');
    for (auto _ : state)
        benchmark::DoNotOptimize(NormalizeText(text));
    SetBytes(state, text);
}
BENCHMARK(BM_Normalize)->Arg(10'000)->Arg(100'000)->Arg(1'000'000);

}  // namespace
