/*
 * Gives Qt the program's name, desktop entry name and default window icon, which windows and
 * message boxes then use.
 */
#include "app/ApplicationSetup.h"

#include "app/ApplicationIcon.h"

#include <QApplication>

namespace vorlane {

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Vorlane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("vorlane"));
    QApplication::setWindowIcon(ApplicationIcon());
}

}  // namespace vorlane
