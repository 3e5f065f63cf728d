#include "app/legend/LegendImportDialog.h"
#include "app/shell/ApplicationSetup.h"
#include "app/window/MainWindow.h"
#include "app/work/BackgroundJobs.h"
#include "app/work/SingleInstance.h"
#include "app/work/WorkKeeper.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt would abort in its platform plugin; say so plainly.
bool HasDisplay()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
#if defined(Q_OS_LINUX)
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

}  // namespace

int main(int argc, char** argv)
{
    if (!HasDisplay()) {
        std::fputs("Vorlane needs a graphical display, and none was found (DISPLAY is not set).\n", stderr);
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    vorlane::SetUpApplication();
    QApplication::setQuitOnLastWindowClosed(true);

    // One window per stored work: a program already running on it is
    // brought to the front instead.
    const QString instanceName = vorlane::SingleInstance::NameFor({});
    if (vorlane::SingleInstance::askToActivate(instanceName))
        return EXIT_SUCCESS;

    int code = EXIT_SUCCESS;
    {
        // The dialog lives from start-up to exit; the main window owns it.
        auto* importDialog = new vorlane::LegendImportDialog;
        vorlane::MainWindow window(importDialog);
        importDialog->setParent(&window, importDialog->windowFlags());
        vorlane::SingleInstance instance;
        if (window.workKeeper().ownsMainStore() && instance.listen(instanceName))
            QObject::connect(&instance, &vorlane::SingleInstance::activationRequested, &window,
                             &vorlane::MainWindow::bringToFront);
        window.show();
        code = app.exec();
    }
    // The window is gone and its work saved, its store unlocked. A worker
    // still reading a pipe, checking or laying out a report it was told to
    // give up is not waited for: the process ends now, so that no hidden copy
    // of the program stays behind on the store.
    if (vorlane::BackgroundJobs::ShutDown())
        std::_Exit(code);
    return code;
}
