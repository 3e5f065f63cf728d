// Test entry for code that needs a QApplication: widgets run offscreen.
#include "app/work/BackgroundJobs.h"

#include <QApplication>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorlane"));
    // Whatever a test forgets to redirect stays out of the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // A worker a test left running (an as-you-type check of a window gone)
    // ends before the static destructors run under it; the program itself
    // ends without waiting instead (app/main.cpp).
    for (int waited = 0; vorlane::BackgroundJobs::Running() > 0 && waited < 600; ++waited)
        QThread::msleep(100);
    vorlane::BackgroundJobs::ShutDown();
    return result;
}
