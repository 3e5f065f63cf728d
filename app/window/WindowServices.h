#pragma once

#include "app/news/NewsLink.h"
#include "app/shell/FileChooser.h"
#include "app/shell/Messages.h"
#include "news/FeedFetcher.h"
#include "news/FeedSettings.h"

#include <QString>

#include <chrono>

namespace vorlane {

// What the main window uses of the world around it, handed over at
// construction. The defaults are the program's own.
struct WindowServices final {
    // The feed fetched at start-up.
    QString feedAddress = FeedAddress();
    // Its largest body and longest time.
    FeedFetchLimits feedLimits;
    // Opens a clicked status-bar link.
    LinkOpener openLink = OpenWithDesktop;
    // Shows message and error boxes.
    MessageSink showMessage = ShowMessageBox;
    // Asks questions ("新建" with unsaved work, closing when the work could
    // not be saved).
    QuestionSink ask = AskQuestion;
    // Asks for the line to go to (转到行): 0 when cancelled.
    LineAsker askLine = AskLineNumber;
    // Chooses the files to open and to write.
    FileChooser chooseFile = ChooseFileWithDialog;
    // The folder of the stored work; empty: the user's data folder
    // (QStandardPaths::AppDataLocation).
    QString workFolder;
    // How long 打开, 检查标号 and the like wait for their worker thread before
    // the window shows the work under way (with 取消) and carries on.
    std::chrono::milliseconds workerWait{150};
    // The file of the user's settings (the check's options, the findings'
    // as-you-type option); empty: the program's own settings of the user.
    QString settingsFile;
};

}  // namespace vorlane
