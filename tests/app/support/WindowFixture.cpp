/*
 * Defines the fixture's helpers and builds the services the window is given. Each service is a
 * lambda capturing the harness, so what the window asks is recorded into the harness's vectors and
 * answered from its deques, first in, first out. open() destroys any earlier window before
 * building the next. The row helpers change the legend and suspects through the window's work
 * object.
 */
#include "app/support/WindowFixture.h"

#include <utility>

namespace vorlane::windowtest {

// Lets gtest print a Message when an EXPECT_EQ on `messages` fails, with the box kind in front of
// its text.
void PrintTo(const Message& message, std::ostream* os)
{
    *os << (message.kind == MessageKind::Error ? "error box: " : "message box: ") << message.text.toStdString();
}

QString ClosedFeedAddress()
{
    return QStringLiteral("http://127.0.0.1:9/rss.php");
}

void SetLegend(MainWindow& window, std::vector<LegendEntry> rows)
{
    LegendTable table;
    table.rows() = std::move(rows);
    window.work->setLegend(std::move(table));
}

void SetSuspects(MainWindow& window, std::vector<SuspectEntry> rows)
{
    SuspectTable table;
    table.rows() = std::move(rows);
    window.work->setSuspects(std::move(table));
}

void AddLegendRow(MainWindow& window, LegendEntry row)
{
    // Inserting at rowCount() appends: with 3 rows the new row goes in at index 3.
    window.work->insertLegendRow(window.work->legend().rowCount(), std::move(row));
}

void AddSuspectRow(MainWindow& window, SuspectEntry row)
{
    window.work->insertSuspectRow(window.work->suspects().rowCount(), std::move(row));
}

WindowServices WindowHarness::services(const QString& feedAddress, const FeedFetchLimits& feedLimits)
{
    // EXPECT rather than ASSERT: an invalid folder fails the test, but the services are still
    // built, and later failures then point back to this one.
    EXPECT_TRUE(workFolder.isValid());
    return WindowServices{
        .feedAddress = feedAddress,
        .feedLimits = feedLimits,
        .openLink =
            [this](const QUrl& address) {
                // The lambdas read linksOpen and the queues when called, so a test may change them
                // after open().
                openedLinks.append(address);
                return linksOpen;
            },
        .showMessage =
            [this](QWidget*, MessageKind kind, const QString& text) {
                messages.push_back({kind, text});
            },
        .ask =
            [this](QWidget*, const QString& text, QMessageBox::StandardButtons,
                   QMessageBox::StandardButton defaultButton) {
                questions.append(text);
                // Once the queue is empty, each further question gets the button the caller passed
                // as default.
                if (answers.empty())
                    return defaultButton;
                const QMessageBox::StandardButton answer = answers.front();
                answers.pop_front();
                return answer;
            },
        .askLine =
            [this](QWidget*, int current, int lines) {
                lineQuestions.push_back({current, lines});
                // Returning 0 with no answer left is how the window sees a cancelled 转到行.
                if (lineAnswers.empty())
                    return 0;
                const int line = lineAnswers.front();
                lineAnswers.pop_front();
                return line;
            },
        .chooseFile =
            [this](QWidget*, const FileRequest& request) {
                fileRequests.push_back(request);
                if (chosenFiles.empty())
                    return FileChoice();
                FileChoice choice{.path = chosenFiles.front()};
                chosenFiles.pop_front();
                // An encoding is taken only with a file; with none queued, choice.encoding keeps
                // its default.
                if (!chosenEncodings.empty()) {
                    choice.encoding = chosenEncodings.front();
                    chosenEncodings.pop_front();
                }
                return choice;
            },
        .workFolder = workFolder.path(),
        // Tests that want the work under way to show set their own; the
        // others see each command done when it returns.
        .workerWait = workerWait,
        .settingsFile = workFolder.filePath(QStringLiteral("settings.ini")),
    };
}

MainWindow& WindowHarness::open(const QString& feedAddress, const FeedFetchLimits& feedLimits)
{
    // The old window goes first, so two windows never share the work folder and settings file.
    openedWindow.reset();
    openedWindow = std::make_unique<MainWindow>(&importDialog, services(feedAddress, feedLimits));
    return *openedWindow;
}

}  // namespace vorlane::windowtest
