#include "app/shell/ApplicationSetup.h"

#include "app/shell/ApplicationIcon.h"

#include <QApplication>

namespace vorlane {

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Vorlane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("vorlane"));
    QApplication::setWindowIcon(ApplicationIcon());
}

}  // namespace vorlane
