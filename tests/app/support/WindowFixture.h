#pragma once
// The fixture of the window tests: the main window with its import dialog,
// built with services that keep every test on this machine and nothing but
// the window on screen: the feed comes from a closed local port unless a
// test names its own address, boxes and opened links are recorded instead
// of shown, questions are answered from a queue, file dialogs from another,
// and the work and the settings are kept in a folder of the test's own.

#include "app/legend/LegendImportDialog.h"
#include "app/shell/Messages.h"
#include "app/window/MainWindow.h"
#include "app/work/Work.h"
#include "core/legend/Tables.h"

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace vorlane::windowtest {

// A file of tests/data/documents.
inline QString TestDocument(const char* name)
{
    return QStringLiteral(VORLANE_TEST_DATA "/documents/") + QString::fromUtf8(name);
}

// A message or error box the window showed.
struct Message {
    MessageKind kind = MessageKind::Message;
    QString text;
    friend bool operator==(const Message&, const Message&) = default;
};
void PrintTo(const Message& message, std::ostream* os);

// A feed address on a closed local port: the fetch fails at once.
QString ClosedFeedAddress();

// The window's legend or suspects replaced by `rows`, as an import does
// (without a step of the history); a row added at the end.
void SetLegend(MainWindow& window, std::vector<LegendEntry> rows);
void SetSuspects(MainWindow& window, std::vector<SuspectEntry> rows);
void AddLegendRow(MainWindow& window, LegendEntry row);
void AddSuspectRow(MainWindow& window, SuspectEntry row);

// The window is built by open(), for tests that prepare its feed first.
class WindowHarness : public ::testing::Test {
protected:
    // Builds the window, fetching its feed from `feedAddress`; a window
    // built before is destroyed first, so a second open() is a restart on
    // the same work folder.
    MainWindow& open(const QString& feedAddress = ClosedFeedAddress(), const FeedFetchLimits& feedLimits = {});
    // What open() hands the window: this machine only, boxes and dialogs
    // answered as below, the work and the settings in workFolder.
    WindowServices services(const QString& feedAddress = ClosedFeedAddress(), const FeedFetchLimits& feedLimits = {});

    LegendImportDialog importDialog;
    std::vector<Message> messages;
    QList<QUrl> openedLinks;
    bool linksOpen = true;  // what opening a link answers
    // Every question asked; each takes the first of `answers`, or its
    // default button when none is left.
    QStringList questions;
    std::deque<QMessageBox::StandardButton> answers;
    // Every 转到行 asked (the caret's line, the number of lines); each takes
    // the first of `lineAnswers`, or is cancelled when none is left.
    std::vector<std::pair<int, int>> lineQuestions;
    std::deque<int> lineAnswers;
    // Every file dialog asked for; each takes the first of `chosenFiles`, or
    // is cancelled when none is left.
    std::vector<FileRequest> fileRequests;
    std::deque<QString> chosenFiles;
    // The encodings chosen in those dialogs, one a file chosen; none left:
    // detected.
    std::deque<QString> chosenEncodings;
    QTemporaryDir workFolder;
    // How long the window waits for a worker before carrying on.
    std::chrono::milliseconds workerWait{std::chrono::minutes(2)};
    std::unique_ptr<MainWindow> openedWindow;
};

// The window is built with the fixture.
class WindowFixture : public WindowHarness {
protected:
    MainWindow& window = open();
};

}  // namespace vorlane::windowtest
