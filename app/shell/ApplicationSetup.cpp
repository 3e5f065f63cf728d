/*
 * Sets the application's identity and language. It sets the name, the desktop file name and the
 * icon, then makes the simplified Chinese locale the default and installs Qt's qtbase translation
 * from Qt's translations folder.
 */
#include "app/shell/ApplicationSetup.h"

#include "app/shell/ApplicationIcon.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vorlane {

namespace {

// Non-null only once a translator has loaded and been installed; it keeps a second one from being
// installed and answers QtChineseLoaded().
QTranslator* g_qtChinese = nullptr;

}  // namespace

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Vorlane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("vorlane"));
    QApplication::setWindowIcon(ApplicationIcon());

    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    QLocale::setDefault(chinese);
    if (!g_qtChinese) {
        // Owned by the application; installed once however often this runs.
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(translator);
            g_qtChinese = translator;
        } else {
            // A failed load leaves g_qtChinese null, so a later call tries to load it again.
            delete translator;
        }
    }
}

bool QtChineseLoaded()
{
    return g_qtChinese != nullptr;
}

}  // namespace vorlane
