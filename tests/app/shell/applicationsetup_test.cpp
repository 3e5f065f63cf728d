// The application's setup as the program's entry point makes it.
#include "app/shell/ApplicationSetup.h"

#include "app/legend/LegendImportDialog.h"

#include <QApplication>
#include <QIcon>

#include <gtest/gtest.h>

namespace {

TEST(ApplicationSetup, NamesTheApplicationWithoutPinningADisplayName)
{
    vorlane::SetUpApplication();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Vorlane"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("vorlane"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    // Message boxes take the display name as their caption.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Vorlane"));

    // A display name set explicitly would be appended by the platform to
    // every window title ("导入图例说明 — Vorlane"); unset, it follows the
    // application name.
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
    QCoreApplication::setApplicationName(QStringLiteral("Vorlane"));

    const vorlane::LegendImportDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("导入图例说明"));
}

}  // namespace
