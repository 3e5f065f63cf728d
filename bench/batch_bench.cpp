// The cost of batch's JSON beside the check itself, on the same generated
// documents (20 000 characters, 30-row legends): BM_BatchCheckOnly is what
// check does with a document whose UTF-8 bytes are in memory (the text
// decoded, pasted and normalised, the legend read as batch reads it, the
// check and the findings with the default options);
// BM_BatchJsonLine is a whole batch line: the JSON read, the same work, the
// result line written.
#include "bench/DocumentGenerator.h"
#include "cli/BatchDocument.h"
#include "cli/LegendInput.h"
#include "core/analysis/Analysis.h"
#include "core/legend/LegendText.h"
#include "core/text/PastedText.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <vector>

using namespace vorlane;

namespace {

constexpr int Documents = 64;

struct Document {
    QByteArray text;    // UTF-8, as a text file holds it
    QByteArray legend;  // UTF-8
    QByteArray line;    // the batch input line
};

const std::vector<Document>& Corpus()
{
    static const std::vector<Document> corpus = [] {
        std::vector<Document> out;
        for (int i = 0; i < Documents; ++i) {
            const auto seed = static_cast<std::uint32_t>(i);
            const LegendTable legend = bench::MakeLegend(30, seed + 7);
            const QString text = bench::MakeDescription(20'000, legend, seed + 13);
            Document d{text.toUtf8(), WriteLegendText(legend).toUtf8(), {}};
            d.line = QJsonDocument(QJsonObject{{QStringLiteral("id"), QStringLiteral("doc-%1").arg(i)},
                                               {QStringLiteral("legend"), WriteLegendText(legend)},
                                               {QStringLiteral("text"), text}})
                         .toJson(QJsonDocument::Compact);
            out.push_back(std::move(d));
        }
        return out;
    }();
    return corpus;
}

void BM_BatchCheckOnly(benchmark::State& state)
{
    const std::vector<Document>& corpus = Corpus();
    size_t i = 0;
    for (auto _ : state) {
        const Document& d = corpus[i++ % corpus.size()];
        const QString text = PastedText(QString::fromUtf8(d.text));
        const LegendTable legend = ReadGivenLegend(QString::fromUtf8(d.legend), false);
        const Analysis analysis = Analyse(text, legend);
        benchmark::DoNotOptimize(analysis);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BatchCheckOnly)->Unit(benchmark::kMicrosecond);

void BM_BatchJsonLine(benchmark::State& state)
{
    const std::vector<Document>& corpus = Corpus();
    const BatchSettings settings;
    size_t i = 0;
    for (auto _ : state) {
        const Document& d = corpus[i++ % corpus.size()];
        const QByteArray result = CheckJsonLine(d.line, settings);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BatchJsonLine)->Unit(benchmark::kMicrosecond);

}  // namespace
