// Word documents: the annotated copy of a 1M-character .docx with 1 000
// findings, read, checked, commented and written as vorlane-cli annotate
// does it, and the annotation alone.
#include "bench/DocumentGenerator.h"
#include "core/analysis/Analysis.h"
#include "core/text/PastedText.h"
#include "documents/DocxAnnotator.h"
#include "documents/DocxReader.h"
#include "report/WordComments.h"

#include <benchmark/benchmark.h>

using namespace vorlane;

namespace {

// A 1M-character description whose legend names row 7 wrongly 1 000 times
// (「底板7」 where the legend says otherwise): 1 000 places of findings.
struct Fixture {
    // The Word file built once from the description with its 1 000 wrong names, which every
    // iteration reads and annotates.
    QByteArray docx;
    QString text;
    LegendTable legend;
    Fixture()
    {
        legend = bench::MakeLegend(1000);
        QString description = bench::MakeDescription(1'000'000, legend);
        // A part name followed by the numeral of legend row index 6; the check is meant to report
        // each inserted copy.
        const QString wrong = QStringLiteral("错名零件") + legend.row(6).numeral;
        const qsizetype step = description.size() / 1000;
        // Inserted from the last position down, so each position i * step still refers to the
        // original description. With 1 000 000 characters, step is 1 000 and the copies go at 999
        // 000, 998 000, and so on down to 0.
        for (int i = 999; i >= 0; --i)
            description.insert(i * step, wrong);
        docx = NewDocx(description);
        // The text is taken back from the generated .docx, not from `description`, so its size and
        // offsets are those of what ReadDocx gives, which BM_AnnotateDocxOnly1M places its
        // comments by.
        text = ReadDocx(docx).text;
    }
};

const Fixture& Data()
{
    // A function-local static, so the 1M-character fixture is built once, on first use, outside
    // every timed loop, and both benchmarks share it.
    static const Fixture fixture;
    return fixture;
}

void BM_AnnotateDocx1M(benchmark::State& state)
{
    const Fixture& data = Data();
    qsizetype comments = 0;
    for (auto _ : state) {
        const DocumentRead read = ReadDocx(data.docx);
        const Analysis analysis = Analyse(PastedText(read.text), data.legend);
        const DocxAnnotated copy = AnnotatedWordCopy(data.docx, read.text, analysis, {});
        if (!copy.ok())
            state.SkipWithError("annotation failed");
        // Overwritten on each iteration; the last run's count of written comments becomes the
        // counter after the loop.
        comments = copy.marked;
        benchmark::DoNotOptimize(copy.bytes.data());
    }
    state.counters["comments"] = double(comments);
    state.counters["chars"] = double(data.text.size());
}
BENCHMARK(BM_AnnotateDocx1M)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnnotateDocxOnly1M(benchmark::State& state)
{
    const Fixture& data = Data();
    DocxAnnotations annotations;
    // One comment per thousandth of the read text, each 3 characters past its step and 4
    // characters long, so only the writing of the comments is timed, with no check.
    const qsizetype step = data.text.size() / 1000;
    for (int i = 0; i < 1000; ++i)
        annotations.comments.push_back({i * step + 3, 4, QStringLiteral("【标号与名称不符】批注"), {}});
    for (auto _ : state) {
        const DocxAnnotated copy = AnnotateDocx(data.docx, annotations);
        benchmark::DoNotOptimize(copy.bytes.data());
    }
}
BENCHMARK(BM_AnnotateDocxOnly1M)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
