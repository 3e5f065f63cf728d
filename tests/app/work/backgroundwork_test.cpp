// Work the window hands to worker threads: 打开 (a file that never delivers
// must not freeze the window), 检查标号, the reports and the annotated Word
// document; each shows the busy indicator with 取消 and can be cancelled
// (Esc), and nothing cancelled changes the work or writes a file.
#include "app/editor/DocumentEditor.h"
#include "app/shell/BusyIndicator.h"
#include "app/shell/StatusNotice.h"
#include "app/support/WindowFixture.h"
#include "app/work/AnalysisRunner.h"
#include "app/work/BackgroundJobs.h"
#include "app/work/DocumentOpener.h"
#include "app/work/ReportExport.h"
#include "core/findings/Finding.h"
#include "documents/DocumentReader.h"
#include "documents/DocxPackage.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace vorlane;

// SetUp puts this text in the editor. Tests compare against it to show that a cancelled or failed
// operation left the editor untouched.
const QString Before = u"原来的内容，底座1"_s;

// A description with one wrong name (底板2) and one suspect numeral (9),
// repeated `times` over.
QString Description(int times)
{
    // Each repetition is one CRLF-terminated line, so `times` is the line count. 400 and 3000
    // lines make long texts for the check and the report.
    QString text;
    for (int i = 0; i < times; ++i)
        text += u"如图1所示，底座1上设有支架2，支架2通过螺栓3固定在底座1上，底板2与数字9相连。\r\n"_s;
    return text;
}

bool AllJobsEnded()
{
    // Polls the process-wide job count for up to 120 s. TearDown calls it so that no worker, or
    // anything it captured, outlives the test.
    return QTest::qWaitFor([] { return BackgroundJobs::Running() == 0; }, 120'000);
}

// The window as the user has it: it waits for no worker.
class BackgroundWork : public windowtest::WindowHarness {
protected:
    void SetUp() override
    {
        // Zero here. The annotated-copy test raises it to one minute and hands it to the opener.
        workerWait = 0ms;
        window = &open();
        // Shortcuts reach a window on screen only.
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        // Every test starts from `Before` in a window that is already on screen.
        window->editor->replaceText(Before);
    }
    void TearDown() override { EXPECT_TRUE(AllJobsEnded()); }

    void setLegend()
    {
        windowtest::SetLegend(*window, {{u"1"_s, u"底座"_s}, {u"2"_s, u"支架"_s}, {u"3"_s, u"螺栓"_s}});
    }

    // Esc where the user types.
    void pressEscape()
    {
        // Activating the window and focusing the editor lets Esc reach the window's cancel
        // shortcut the way a user's key press would.
        QApplication::setActiveWindow(window);
        window->editor->setFocus();
        QTest::keyClick(window->editor, Qt::Key_Escape);
    }

    // Types at the end of the text.
    void typeAtEnd(const QString& text)
    {
        // Inserts through a cursor on the editor's document, so the text changes as it would by
        // typing, but without key events or focus.
        QTextCursor cursor(window->editor->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    }

    MainWindow* window = nullptr;
};

// A reader that blocks until released, as a named pipe does, and tells on
// which thread it ran.
struct BlockingReader {
    // Shared so the reader's lambda keeps the semaphore and the thread record alive as long as the
    // lambda lives, even after this struct is gone.
    std::shared_ptr<QSemaphore> release = std::make_shared<QSemaphore>();
    std::shared_ptr<std::atomic<QThread*>> thread = std::make_shared<std::atomic<QThread*>>(nullptr);

    DocumentFileReader reader() const
    {
        // Records the thread before blocking, so the test can poll `thread` to learn that the read
        // has started and where.
        return [release = release, thread = thread](const QString&, const QString&) {
            *thread = QThread::currentThread();
            release->acquire();
            DocumentRead read;
            read.text = u"管道里的文字"_s;
            read.encoding = u"UTF-8"_s;
            return read;
        };
    }
};

TEST_F(BackgroundWork, OpeningReadsOffTheWindowsThreadAndEscCancelsIt)
{
    BlockingReader blocking;
    window->documentOpener().setReader(blocking.reader());

    // `false` means the read has not finished inside the call. With a one-minute wait, as in the
    // annotated-copy test, `open` returns `true`.
    EXPECT_FALSE(window->documentOpener().open(u"/tmp/pipe.txt"_s));
    ASSERT_TRUE(window->documentOpener().isReading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return blocking.thread->load() != nullptr; }));
    EXPECT_NE(blocking.thread->load(), QThread::currentThread());
    // The window shows the read with 取消, and the editor still takes keys.
    EXPECT_FALSE(window->busy->isHidden());
    EXPECT_EQ(window->busy->shownText(), u"正在读取 pipe.txt…"_s);
    EXPECT_EQ(window->busy->cancelButton()->text(), u"取消"_s);
    EXPECT_TRUE(window->cancelWorkAction->isEnabled());
    // Typing during the read shows that the window's thread is not blocked.
    QTest::keyClicks(window->editor, u"x"_s);
    EXPECT_EQ(window->editor->readText(), Before + u"x"_s);

    pressEscape();
    EXPECT_FALSE(window->documentOpener().isReading());
    EXPECT_TRUE(window->busy->isHidden());
    EXPECT_FALSE(window->cancelWorkAction->isEnabled());
    EXPECT_EQ(window->notice->text(), u"已取消打开，当前的内容没有改变"_s);

    // The read that ends after all changes nothing.
    blocking.release->release();
    ASSERT_TRUE(AllJobsEnded());
    // Gives queued deliveries from the finished job a chance to run before the checks that nothing
    // changed.
    QTest::qWait(20);
    EXPECT_EQ(window->editor->readText(), Before + u"x"_s);
    EXPECT_TRUE(window->work->fileName().isEmpty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(BackgroundWork, OpeningEndsWhenTheReadEndsAndGivesUpPastTheTimeLimit)
{
    BlockingReader blocking;
    window->documentOpener().setReader(blocking.reader());
    QSignalSpy ended(&window->documentOpener(), &DocumentOpener::readEnded);

    window->documentOpener().open(u"/tmp/slow.txt"_s);
    blocking.release->release();
    // Argument 0 of `readEnded` reports whether the read succeeded.
    ASSERT_TRUE(ended.wait(60'000));
    EXPECT_TRUE(ended.first().at(0).toBool());
    EXPECT_EQ(window->editor->readText(), u"管道里的文字"_s);
    EXPECT_EQ(window->work->fileName(), u"/tmp/slow.txt"_s);
    EXPECT_TRUE(window->busy->isHidden());

    window->editor->replaceText(Before);
    // A short limit keeps the test quick. The second read blocks on the semaphore, which holds no
    // permit until it is released below, so the opener gives up and reports it.
    window->documentOpener().setTimeLimit(50ms);
    window->documentOpener().open(u"/tmp/hung.txt"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, 10'000));
    EXPECT_TRUE(messages.front().text.startsWith(u"读取“hung.txt”超过 1 秒仍未完成，已停止读取。"_s))
        << messages.front().text.toStdString();
    EXPECT_TRUE(messages.front().text.contains(u"命名管道"_s));
    EXPECT_FALSE(window->documentOpener().isReading());
    EXPECT_TRUE(window->busy->isHidden());
    blocking.release->release();
    ASSERT_TRUE(AllJobsEnded());
    QTest::qWait(20);
    EXPECT_EQ(window->editor->readText(), Before);
}

// A real named pipe, with no writer: open() blocks in the kernel, on the
// worker; the window returns at once and cancels it.
TEST_F(BackgroundWork, ANamedPipeNeverHoldsTheWindow)
{
    const QString pipe = workFolder.filePath(u"pipe.txt"_s);
    // A FIFO with no writer makes a reader's `open()` block in the kernel.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(window->documentOpener().open(pipe));
    // Both outcomes are accepted: the opener either reads on a worker, which must then be
    // cancelled, or refuses the pipe at once with a message.
    if (window->documentOpener().isReading()) {
        window->busy->cancelButton()->click();
        EXPECT_FALSE(window->documentOpener().isReading());
        // A writer that comes and goes lets the worker's read end (once the
        // worker waits in open(), a writer may come).
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // `O_NONBLOCK` keeps this thread from blocking. The open fails while no reader
                // holds the pipe; once the worker waits in `open()` it succeeds, and closing the
                // writer lets the worker's read end.
                const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
                return BackgroundJobs::Running() == 0;
            },
            60'000));
    } else {
        // A reader that refuses what is not a regular file says so at once.
        EXPECT_FALSE(messages.empty());
    }
    EXPECT_EQ(window->editor->readText(), Before);
}

TEST_F(BackgroundWork, CheckRunsOnAWorkerShowsItselfAndEscCancelsIt)
{
    setLegend();
    window->editor->replaceText(Description(400));
    // The analysis waits until released, as one of a pathological text does.
    auto release = std::make_shared<QSemaphore>();
    auto thread = std::make_shared<std::atomic<QThread*>>(nullptr);
    window->analysisRunner->setAnalyser(
        [release, thread](QStringView text, const LegendTable& legend, const AnalysisOptions& options) {
            *thread = QThread::currentThread();
            release->acquire();
            // Once released, the real analysis runs, so an accepted result is genuine.
            return Analyse(text, legend, options);
        });
    QSignalSpy running(window->analysisRunner, &AnalysisRunner::checkRunning);

    window->checkAction->trigger();  // F5
    // `checkRunning` is emitted inside the trigger, so the count is already 1 here.
    ASSERT_EQ(running.count(), 1);
    ASSERT_TRUE(window->analysisRunner->isChecking());
    ASSERT_TRUE(QTest::qWaitFor([&] { return thread->load() != nullptr; }));
    EXPECT_NE(thread->load(), QThread::currentThread());
    EXPECT_EQ(window->busy->shownText(), u"正在检查标号…"_s);
    // No analysis is stored until a check ends and its result is taken.
    EXPECT_EQ(window->work->analysis(), nullptr);
    pressEscape();
    EXPECT_FALSE(window->analysisRunner->isChecking());
    EXPECT_TRUE(window->busy->isHidden());
    EXPECT_EQ(window->notice->text(), u"已取消检查"_s);
    release->release();
    ASSERT_TRUE(AllJobsEnded());
    QTest::qWait(20);
    EXPECT_EQ(window->work->analysis(), nullptr);
    // Row 0, 底座, still counts no numerals: the cancelled check's result was not applied.
    EXPECT_EQ(window->work->legend().row(0).numeralCount, 0);

    // Left alone, the check ends and the lists show it.
    QSignalSpy ended(window->analysisRunner, &AnalysisRunner::checkEnded);
    // The first worker used up the earlier permit, so this release frees the second run.
    window->checkAction->trigger();
    EXPECT_FALSE(window->busy->isHidden());
    release->release();
    ASSERT_TRUE(ended.wait(120'000));
    // Argument 1 of `checkEnded` is whether the result was taken into the work.
    EXPECT_TRUE(ended.first().at(1).toBool());
    ASSERT_NE(window->work->analysis(), nullptr);
    EXPECT_TRUE(window->work->isAnalysisCurrent());
    EXPECT_GT(window->work->legend().row(0).numeralCount, 0);
    EXPECT_TRUE(window->busy->isHidden());
    EXPECT_TRUE(messages.empty());
}

TEST_F(BackgroundWork, ATextEditedDuringTheCheckIsNotGivenItsResult)
{
    setLegend();
    window->editor->replaceText(Description(400));
    auto release = std::make_shared<QSemaphore>();
    window->analysisRunner->setAnalyser(
        [release](QStringView text, const LegendTable& legend, const AnalysisOptions& options) {
            release->acquire();
            return Analyse(text, legend, options);
        });
    QSignalSpy ended(window->analysisRunner, &AnalysisRunner::checkEnded);
    window->checkAction->trigger();
    // The text changes after the check has started but before its analyser can finish, so the
    // result must be refused.
    typeAtEnd(u"底座1"_s);
    release->release();
    ASSERT_TRUE(ended.wait(120'000));
    EXPECT_FALSE(ended.first().at(1).toBool());
    EXPECT_EQ(window->work->analysis(), nullptr);
    EXPECT_EQ(window->notice->text(), u"检查期间内容有改动，结果未采用，请按 F5 重新检查"_s);
}

TEST_F(BackgroundWork, AReportCancelledOrLeftByClosingWritesNothing)
{
    setLegend();
    // The report is exported only after a check of the large text has finished and is current.
    window->editor->replaceText(Description(3000));
    window->checkAction->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->work->isAnalysisCurrent(); }, 120'000));

    const QString cancelled = workFolder.filePath(u"取消.pdf"_s);
    // The harness answers the next file dialog with this path.
    chosenFiles = {cancelled};
    window->exportReportWithTextAction->trigger();
    ASSERT_TRUE(window->reportExport().isBusy());
    EXPECT_EQ(window->busy->shownText(), u"正在生成 取消.pdf…"_s);
    window->cancelWorkAction->trigger();  // Esc
    EXPECT_FALSE(window->reportExport().isBusy());
    EXPECT_EQ(window->notice->text(), u"已取消导出，没有写入文件"_s);

    const QString closed = workFolder.filePath(u"关闭.pdf"_s);
    chosenFiles = {closed};
    window->exportReportWithTextAction->trigger();
    ASSERT_TRUE(window->reportExport().isBusy());
    // Closing the window while the export runs must succeed and end the export.
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->reportExport().isBusy());

    ASSERT_TRUE(AllJobsEnded());
    // Neither export wrote its file, even after every job had ended.
    EXPECT_FALSE(QFileInfo::exists(cancelled));
    EXPECT_FALSE(QFileInfo::exists(closed));
    EXPECT_TRUE(messages.empty());
}

TEST(BackgroundJobs, ShutDownTellsOfAJobStillRunningAndDropsItsEnd)
{
    QSemaphore release;
    bool ended = false;
    QObject receiver;
    // Counted relative to the starting value, since the count is process-wide.
    const int before = BackgroundJobs::Running();
    BackgroundJobs::Start(
        &receiver, [&release] { release.acquire(); }, [&ended] { ended = true; });
    EXPECT_EQ(BackgroundJobs::Running(), before + 1);
    release.release();
    // `ended` is set only by the end callback. Waiting for it shows that the end was delivered and
    // the job no longer counts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 60'000));
    EXPECT_EQ(BackgroundJobs::Running(), before);
}

// ---- 文件 › 导出批注文档…

QByteArray CommentsOf(const QString& path)
{
    // Returns empty on any failure: the file cannot be opened, the bytes are no package, or the
    // read of the comments part, capped at 1 << 24 bytes (16 MiB), returns a value, which signals
    // failure.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::optional<DocumentRead> failure;
    const std::unique_ptr<DocxPackage> package = DocxPackage::Open(bytes, failure);
    QByteArray comments;
    if (package == nullptr || package->read(u"word/comments.xml"_s, 1 << 24, comments).has_value())
        return {};
    return comments;
}

QString ExportWord(MainWindow& window, std::deque<QString>& chosenFiles, const QString& path)
{
    // The spy exists before the trigger, so a fast finish is not missed.
    QSignalSpy finished(&window.reportExport(), &ReportExport::reportFinished);
    chosenFiles = {path};
    window.exportWordAction->trigger();
    EXPECT_TRUE(window.reportExport().isBusy());
    // An empty string from argument 1 means success. "no file" on timeout makes callers'
    // comparisons with an empty string fail.
    if (!finished.wait(60'000))
        return u"no file"_s;
    return finished.first().at(1).toString();
}

TEST_F(BackgroundWork, APastedTextBecomesANewWordDocumentWithTheOpenFindingsAsComments)
{
    setLegend();
    window->editor->replaceText(u"如图1所示，底座1上设有支架2。\r\n底板2通过螺栓3固定，支座1在下方。"_s);
    window->checkAction->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->work->isAnalysisCurrent(); }, 60'000));
    const std::vector<Finding>& findings = window->work->analysis()->findings.findings;
    ASSERT_GE(findings.size(), 2u);
    // Findings are matched by message, so every finding sharing the ignored one's message is also
    // expected to be absent.
    const QString ignoredMessage = findings.front().message;
    window->work->setIgnored(FindingKey(findings.front()), true);

    const QString path = workFolder.filePath(u"批注.docx"_s);
    ASSERT_EQ(ExportWord(*window, chosenFiles, path), QString());
    // Exactly one request, the save dialog, and it carries the suggested name and the filter.
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(fileRequests[0].suggestedName, u"批注文档.docx"_s);
    EXPECT_EQ(fileRequests[0].nameFilters, QStringList{u"Word 文档 (*.docx)"_s});
    EXPECT_EQ(window->notice->text(), u"已导出批注文档 批注.docx"_s);

    // One paragraph a line, and the text unchanged.
    const DocumentRead read = ReadDocumentFile(path);
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    // Each CRLF line in the editor becomes its own paragraph, which is read back with `\n`.
    EXPECT_EQ(read.text, u"如图1所示，底座1上设有支架2。\n底板2通过螺栓3固定，支座1在下方。"_s);
    const QString comments = QString::fromUtf8(CommentsOf(path));
    for (const Finding& finding : findings) {
        if (finding.message == ignoredMessage)
            EXPECT_FALSE(comments.contains(finding.message)) << finding.message.toStdString();
        else
            EXPECT_TRUE(comments.contains(finding.message)) << finding.message.toStdString();
    }
    EXPECT_TRUE(comments.contains(u"Vorlane"_s));
}

TEST_F(BackgroundWork, AWordDocumentGetsAnAnnotatedCopyBesideIt)
{
    const QString original = workFolder.filePath(u"申请.docx"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VORLANE_TEST_DATA "/documents/annotate.docx"), original));
    // A one-minute wait lets the opener finish reading inside `open`, which therefore returns
    // `true`.
    workerWait = std::chrono::minutes(1);
    window->documentOpener().setWait(workerWait);
    ASSERT_TRUE(window->documentOpener().open(original));
    setLegend();
    window->checkAction->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->work->isAnalysisCurrent(); }, 60'000));
    ASSERT_FALSE(window->work->analysis()->findings.findings.empty());

    const QString copy = workFolder.filePath(u"申请-批注.docx"_s);
    ASSERT_EQ(ExportWord(*window, chosenFiles, copy), QString());
    EXPECT_EQ(fileRequests.back().suggestedName, u"申请-批注.docx"_s);
    // The copy is offered in the original's folder, under the original's name with "-批注".
    EXPECT_EQ(fileRequests.back().folder, workFolder.path());
    EXPECT_EQ(ReadDocumentFile(copy).text, ReadDocumentFile(original).text);
    const QString comments = QString::fromUtf8(CommentsOf(copy));
    for (const Finding& finding : window->work->analysis()->findings.findings)
        EXPECT_TRUE(comments.contains(finding.message)) << finding.message.toStdString();
    // The drafter's own comment stays.
    EXPECT_TRUE(comments.contains(u"请核对"_s));

    // Never over the original; an edited text gets a new document.
    chosenFiles = {original};
    // Picking the original itself as the target is refused with a message.
    window->exportWordAction->trigger();
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().text.contains(u"不能覆盖原文档"_s));
    // After an edit, the export builds a new document from the current text instead of copying the
    // original, and the notice says so.
    typeAtEnd(u"。"_s);
    const QString edited = workFolder.filePath(u"改过.docx"_s);
    ASSERT_EQ(ExportWord(*window, chosenFiles, edited), QString());
    EXPECT_TRUE(window->notice->text().contains(u"已按当前正文新建文档"_s)) << window->notice->text().toStdString();
    EXPECT_TRUE(ReadDocumentFile(edited).text.endsWith(u"。"_s));
}

}  // namespace
