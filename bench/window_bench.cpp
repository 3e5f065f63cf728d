// Window benchmarks, offscreen in the real editor and views. Each measures a
// command from its start until the window has handled it, repaint included
// where the command changes what is shown.
#include "app/editor/DocumentEditor.h"
#include "app/editor/LineNumberMargin.h"
#include "app/legend/LegendImportDialog.h"
#include "app/shell/Clipboard.h"
#include "app/shell/Messages.h"
#include "app/window/MainWindow.h"
#include "app/work/AnalysisRunner.h"
#include "app/work/AsYouTypeCheck.h"
#include "app/work/Work.h"
#include "app/work/WorkKeeper.h"
#include "bench/DocumentGenerator.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>

#include <benchmark/benchmark.h>

using namespace vorlane;

namespace {

constexpr int LegendRows = 1000;
constexpr int HotRow = 499;
constexpr int HotOccurrences = 10'000;

const LegendTable& Legend()
{
    static const LegendTable legend = bench::MakeLegend(LegendRows);
    return legend;
}

// The program's services without its boxes, keeping the work in `folder`.
WindowServices WithoutBoxes(const QTemporaryDir& folder)
{
    WindowServices services;
    services.showMessage = [](QWidget*, MessageKind, const QString&) {};
    services.workFolder = folder.path();
    services.settingsFile = folder.filePath(QStringLiteral("settings.ini"));
    return services;
}

struct Window {
    QTemporaryDir workFolder;
    LegendImportDialog importDialog;
    MainWindow main{&importDialog, WithoutBoxes(workFolder)};
    Window()
    {
        main.resize(834, 534);
        main.show();
        QApplication::processEvents();
    }

    void setDocument(const QString& text)
    {
        main.editor->replaceText(text);
        QApplication::processEvents();
    }
    void setLegend(const LegendTable& legend)
    {
        main.work->setLegend(legend);
        QApplication::processEvents();
    }
};

void BM_Window_Paste1M(benchmark::State& state)
{
    Window w;
    QString text = bench::MakeDescription(1'000'000, bench::MakeLegend(200));
    text.replace(u'，', u',');  // let the normalisation have work to do
    QGuiApplication::clipboard()->setText(text);
    for (auto _ : state) {
        w.main.pasteText();
        state.PauseTiming();
        w.main.clearText();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Window_Paste1M)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the key event to the end of the change handler, normalisation of the
// "," into "，" included; with argument 1 while the 10 000 occurrences of a
// legend row are highlighted; with argument 2 with the check as you type on
// (its run, after the pause, is not part of the keystroke).
void BM_Window_TypeComma1M(benchmark::State& state)
{
    Window w;
    if (state.range(0) == 2) {
        w.setDocument(bench::MakeDescription(1'000'000, Legend()));
        w.setLegend(Legend());
        w.main.runCheck();
        w.main.analysisRunner->setAsYouType(true);
        QApplication::processEvents();
    } else if (state.range(0) != 0) {
        w.setDocument(bench::MakeHotDescription(1'000'000, Legend(), HotRow, HotOccurrences));
        w.setLegend(Legend());
        w.main.selectLegendRow(HotRow);
        QApplication::processEvents();
    } else {
        w.setDocument(bench::MakeDescription(1'000'000, bench::MakeLegend(200)));
    }
    const int middle = w.main.editor->document()->characterCount() / 2;
    for (auto _ : state) {
        state.PauseTiming();
        QTextCursor c(w.main.editor->document());
        c.setPosition(middle);
        w.main.editor->setTextCursor(c);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","));
        state.ResumeTiming();
        QApplication::sendEvent(w.main.editor, &press);
        state.PauseTiming();
        w.main.editor->undo();
        state.ResumeTiming();
    }
    if (w.main.editor->readText().size() < 1'000'000)
        state.SkipWithError("the document lost its text");
}
BENCHMARK(BM_Window_TypeComma1M)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// A typed "," in 1 000 000 characters with the repaint it causes: the text
// and the line-number margin beside it, painted at once as the screen would
// show them next.
void BM_Window_TypeAndPaint1M(benchmark::State& state)
{
    Window w;
    w.setDocument(bench::MakeDescription(1'000'000, bench::MakeLegend(200)));
    DocumentEditor* editor = w.main.editor;
    const int middle = editor->document()->characterCount() / 2;
    QTextCursor c(editor->document());
    c.setPosition(middle);
    editor->setTextCursor(c);
    editor->centerCursor();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        QTextCursor at(editor->document());
        at.setPosition(middle);
        editor->setTextCursor(at);
        QApplication::processEvents();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","));
        state.ResumeTiming();
        QApplication::sendEvent(editor, &press);
        editor->viewport()->repaint();
        editor->lineNumberMargin()->repaint();
        state.PauseTiming();
        editor->undo();
        state.ResumeTiming();
    }
    if (editor->readText().size() < 1'000'000 || !editor->lineNumberMargin()->isVisible())
        state.SkipWithError("the document lost its text or its margin");
}
BENCHMARK(BM_Window_TypeAndPaint1M)->Unit(benchmark::kMillisecond)->UseRealTime();

// Highlighting the legend row that occurs 10 000 times, as a click on its
// row does: the previous colours cleared, the row's ranges computed,
// applied as colours and painted.
void BM_Window_Highlight10k(benchmark::State& state)
{
    Window w;
    w.setDocument(bench::MakeHotDescription(1'000'000, Legend(), HotRow, HotOccurrences));
    w.setLegend(Legend());
    w.main.selectLegendRow(HotRow);
    QApplication::processEvents();
    for (auto _ : state) {
        w.main.highlightLegendRow();
        QApplication::processEvents();
    }
    state.counters["colours"] = static_cast<double>(w.main.editor->colorCount());
    if (w.main.editor->colorCount() < HotOccurrences)
        state.SkipWithError("fewer colours than occurrences");
}
BENCHMARK(BM_Window_Highlight10k)->Unit(benchmark::kMillisecond)->UseRealTime();

// "检查标号" over 1 000 000 characters with a 1 000-row legend, the findings
// listed, the views refreshed and painted.
void BM_Window_Check1M(benchmark::State& state)
{
    Window w;
    const bool claims = state.range(0) != 0;
    w.setDocument(claims ? bench::MakeClaims(1'000'000, Legend()) : bench::MakeDescription(1'000'000, Legend()));
    w.setLegend(Legend());
    for (auto _ : state) {
        w.main.runCheck();
        QApplication::processEvents();
    }
    if (w.main.work->legend().row(0).status == StatusIcon::None)
        state.SkipWithError("the check did not run");
}
BENCHMARK(BM_Window_Check1M)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The check as you type, after a "," typed into 1 000 000 characters with a
// 1 000-row legend: from the key to the tables and the findings list
// refreshed, the run on the worker thread included (no pause: the delay is
// set to 0).
void BM_Window_AsYouTypeRun1M(benchmark::State& state)
{
    Window w;
    w.setDocument(bench::MakeDescription(1'000'000, Legend()));
    w.setLegend(Legend());
    w.main.runCheck();
    AnalysisRunner& findings = *w.main.analysisRunner;
    findings.setAsYouType(true);
    findings.asYouTypeCheck().setDelay(std::chrono::milliseconds(0));
    const auto settle = [&] {
        do {
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        } while (findings.isRunning() || findings.asYouTypeCheck().isPending());
    };
    settle();
    const int middle = w.main.editor->document()->characterCount() / 2;
    int runs = 0;
    QObject::connect(&findings, &AnalysisRunner::backgroundRunEnded, [&runs] { ++runs; });
    for (auto _ : state) {
        state.PauseTiming();
        QTextCursor c(w.main.editor->document());
        c.setPosition(middle);
        w.main.editor->setTextCursor(c);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","));
        state.ResumeTiming();
        QApplication::sendEvent(w.main.editor, &press);
        settle();
        state.PauseTiming();
        w.main.editor->undo();
        settle();
        state.ResumeTiming();
    }
    if (runs == 0)
        state.SkipWithError("the check as you type did not run");
}
BENCHMARK(BM_Window_AsYouTypeRun1M)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeping the work of a 1 000 000-character document with a 1 000-row
// legend after a check: the state gathered from the window, written as JSON,
// synced and renamed over the last one. It runs once after a pause in the
// typing, never per keystroke.
void BM_Window_SaveWork1M(benchmark::State& state)
{
    Window w;
    w.setDocument(bench::MakeDescription(1'000'000, Legend()));
    w.setLegend(Legend());
    w.main.runCheck();
    WorkKeeper& keeper = w.main.workKeeper();
    for (auto _ : state) {
        keeper.markChanged();
        if (!keeper.flush())
            state.SkipWithError("the save failed");
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(keeper.store().filePath()).size());
}
BENCHMARK(BM_Window_SaveWork1M)->Unit(benchmark::kMillisecond)->UseRealTime();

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
