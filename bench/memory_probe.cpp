// Peak memory of the program with a 1 000 000-character document loaded,
// checked and highlighted: the real window, offscreen. Prints one line
// "peak_rss_kib <n>" (the process's maximum resident set size) after the
// steps, and the resident size after each step on stderr.
#include "app/legend/LegendImportDialog.h"
#include "app/shell/Messages.h"
#include "app/window/MainWindow.h"
#include "app/work/Work.h"
#include "bench/DocumentGenerator.h"

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

using namespace vorlane;

namespace {

long PeakRssKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // KiB on Linux
}

void Report(const char* step)
{
    std::fprintf(stderr, "%-28s peak %ld KiB\n", step, PeakRssKib());
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorlane"));

    constexpr int Rows = 1000;
    constexpr int HotRow = 499;
    int hotRow = HotRow;
    {
        const QTemporaryDir workFolder;
        LegendImportDialog importDialog;
        WindowServices withoutBoxes;
        withoutBoxes.showMessage = [](QWidget*, MessageKind, const QString&) {};
        withoutBoxes.workFolder = workFolder.path();
        withoutBoxes.settingsFile = workFolder.filePath(QStringLiteral("settings.ini"));
        MainWindow window(&importDialog, withoutBoxes);
        window.show();
        QApplication::processEvents();
        Report("window shown");

        {
            // Loaded the way a user does it: pasted from the clipboard.
            const LegendTable legend = bench::MakeLegend(Rows);
            QGuiApplication::clipboard()->setText(bench::MakeHotDescription(1'000'000, legend, HotRow, 10'000));
            window.pasteText();
            QGuiApplication::clipboard()->clear();
            window.work->setLegend(legend);
        }
        QApplication::processEvents();
        Report("document pasted");

        window.runCheck();
        QApplication::processEvents();
        Report("checked");

        window.selectLegendRow(hotRow);
        QApplication::processEvents();
        Report("highlighted");

        // Scrolling to the end lays out and paints the last page too.
        window.editor->placeCaret(window.editor->readText().size());
        QApplication::processEvents();
        Report("scrolled to the end");
    }
    std::printf("peak_rss_kib %ld\n", PeakRssKib());
    return 0;
}
