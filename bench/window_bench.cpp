// Window benchmarks, offscreen in the real editor and views.
#include "app/Clipboard.h"
#include "app/Messages.h"
#include "app/Tfrmintag.h"
#include "app/Tfrmmain.h"
#include "bench/DocumentGenerator.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <benchmark/benchmark.h>

using namespace vorlane;

namespace {

struct Window {
    Tfrmintag intag;
    Tfrmmain main{&intag};
    Window()
    {
        SetMessageHook([](MessageKind, const QString&) {});
        main.resize(834, 534);
        main.show();
    }
    ~Window() { SetMessageHook({}); }
};

void SetDocument(Window& w, const QString& text)
{
    w.main.editor().replaceText(text);
    QApplication::processEvents();
}

void BM_Window_Paste1M(benchmark::State& state)
{
    Window w;
    QString text = bench::MakeDescription(1'000'000, bench::MakeLegend(200));
    text.replace(u'，', u',');  // let the normalisation have work to do
    QGuiApplication::clipboard()->setText(text);
    for (auto _ : state) {
        w.main.N3Click();
        state.PauseTiming();
        w.main.N2Click();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Window_Paste1M)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Window_TypeComma1M(benchmark::State& state)
{
    Window w;
    SetDocument(w, bench::MakeDescription(1'000'000, bench::MakeLegend(200)));
    const int middle = w.main.RichEdit1->document()->characterCount() / 2;
    for (auto _ : state) {
        state.PauseTiming();
        QTextCursor c(w.main.RichEdit1->document());
        c.setPosition(middle);
        w.main.RichEdit1->setTextCursor(c);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","));
        state.ResumeTiming();
        QApplication::sendEvent(w.main.RichEdit1, &press);
        state.PauseTiming();
        w.main.RichEdit1->undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Window_TypeComma1M)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorlane"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
