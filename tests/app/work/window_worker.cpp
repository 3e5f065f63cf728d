// The real window, offscreen, working step after step for the kill test:
// each step puts WorkerText and WorkerLegendText of its number in, waits for
// the work to be saved and reports "saved <n>" on standard output, until the
// process is killed.
#include "app/editor/DocumentEditor.h"
#include "app/legend/LegendImportDialog.h"
#include "app/shell/Clipboard.h"
#include "app/support/WindowWorker.h"
#include "app/window/MainWindow.h"
#include "app/work/WorkKeeper.h"

#include <QApplication>
#include <QClipboard>
#include <QStandardPaths>
#include <QTimer>

#include <chrono>
#include <cstdio>

using namespace vorlane;
using namespace vorlane::windowtest;

// Takes the work folder as its only argument; any other count prints the usage and exits with 2.
int main(int argc, char** argv)
{
    // Runs offscreen unless the caller already set a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorlane"));
    // Test mode keeps Qt's standard paths apart from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    if (argc != 2) {
        std::fputs("usage: app_window_worker <work folder>\n", stderr);
        return 2;
    }

    WindowServices services;
    // The feed points at a closed local port.
    services.feedAddress = QStringLiteral("http://127.0.0.1:9/rss.php");
    // Messages go to stderr and every question is answered No, so no dialog can block the steps.
    services.showMessage = [](QWidget*, MessageKind, const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    };
    services.ask = [](QWidget*, const QString&, QMessageBox::StandardButtons, QMessageBox::StandardButton) {
        return QMessageBox::No;
    };
    services.workFolder = QString::fromLocal8Bit(argv[1]);
    services.settingsFile = services.workFolder + QStringLiteral("/settings.ini");
    LegendImportDialog importDialog;
    MainWindow window(&importDialog, services);
    // Short store delays make each step's save arrive quickly.
    window.workKeeper().store().setDelays(std::chrono::milliseconds(5), std::chrono::milliseconds(20));

    int step = 0;
    // Each step raises the number, replaces the text, and imports that step's legend through the
    // clipboard.
    const auto work = [&] {
        ++step;
        window.editor->replaceText(WorkerText(step));
        QGuiApplication::clipboard()->setText(WorkerLegendText(step));
        window.run(&MainWindow::importLegendFromClipboard);
    };
    // Prints and flushes on every save so the watching process sees it at once. The next step is
    // queued to run after this handler returns.
    QObject::connect(&window.workKeeper().store(), &WorkStore::saved, &window, [&] {
        std::printf("saved %d\n", step);
        std::fflush(stdout);
        QTimer::singleShot(0, &window, work);
    });
    // After a failed save no next step is queued, so the steps stop there.
    QObject::connect(&window.workKeeper().store(), &WorkStore::saveFailed, &window,
                     [](const QString& message) { std::fprintf(stderr, "save failed: %s\n", qPrintable(message)); });
    // The first step runs once the event loop starts.
    QTimer::singleShot(0, &window, work);
    return app.exec();
}
