// The work kept between runs in the real window: restart and restore, a
// window killed between saves, damaged and newer stored states, "新建" and
// closing.
#include "app/editor/DocumentEditor.h"
#include "app/shell/StatusNotice.h"
#include "app/support/WindowFixture.h"
#include "app/support/WindowWorker.h"
#include "app/window/CheckOptionsMenu.h"
#include "app/work/AnalysisRunner.h"
#include "app/work/DocumentOpener.h"
#include "app/work/WorkKeeper.h"
#include "core/text/PastedText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QTreeView>
#include <QUndoStack>

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace Qt::StringLiterals;
using namespace vorlane;
using vorlane::windowtest::WindowHarness;

// Two claims joined by CRLF. The second also names 挡板（7）, a numeral that ClaimsLegend does not
// list, so running a check on this text leaves at least one suspect.
const QString Claims =
    u"1.一种夹具，包括底座（1）和支架（2）。\r\n"
    "2.根据权利要求1所述的夹具，其特征在于，所述支架（2）通过螺栓（3）固定在所述底座（1）上，另设挡板（7）。"_s;
// Three entries, numerals 1 to 3, so a check on Claims with this legend gives a legend table of
// three rows.
const QString ClaimsLegend = u"1、底座；2、支架；3、螺栓。"_s;

// Gives an empty array when the file cannot be opened, for example when it is missing or is a
// folder, so callers need no separate existence check.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper returns only from this helper on failure; the calling test goes on
// and fails later on the file's contents.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Fixture for the kept-work tests, built on WindowHarness. Each test works in the harness's
// workFolder, where the window keeps state.json and settings.ini. open() makes a window that reads
// whatever that folder holds. Resetting openedWindow destroys the window. answers queues the
// replies to question boxes, questions records their texts, and messages collects any blocking
// message boxes.
class KeptWork : public WindowHarness {
protected:
    // The one file the keeper stores the work in. The harness points the window at workFolder, so
    // every test sees its own copy.
    QString statePath() const { return QDir(workFolder.path()).filePath(u"state.json"_s); }

    // Empty when the file is missing or ParseWorkState rejects its bytes, which is why tests
    // ASSERT_TRUE it before dereferencing.
    std::optional<WorkState> storedState() const { return ParseWorkState(ReadAll(statePath())).state; }

    // Text, legend from the clipboard, a check: counts, statuses and a suspect.
    static void work(MainWindow& w)
    {
        // Order matters: the text is set first, the legend is imported through the clipboard
        // action, and only then is the check run, so the check sees both.
        w.editor->replaceText(Claims);
        QGuiApplication::clipboard()->setText(ClaimsLegend);
        w.importClipboardAction->trigger();
        w.checkButton->click();
    }

    // Sends one KeyPress per character, with Key_unknown and the character as the event text. The
    // editor then takes the text as separate keystrokes, each of which can schedule a save, rather
    // than as one replaceText call.
    static void typeInto(MainWindow& w, const QString& text)
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w.editor, &press);
        }
    }
};

TEST_F(KeptWork, RestartBringsTheWorkBack)
{
    MainWindow& first = open();
    // The opened file sets fileName, which later shows in the window title.
    ASSERT_TRUE(first.documentOpener().open(windowtest::TestDocument("gb18030.txt")));
    // Claims written on after the opened text.
    QTextCursor end(first.editor->document());
    // Appends Claims after the opened text, so the restored text must hold both the file's content
    // and the typed edit.
    end.movePosition(QTextCursor::End);
    end.insertText(u"\n"_s + Claims);
    QGuiApplication::clipboard()->setText(ClaimsLegend);
    first.importClipboardAction->trigger();
    first.checkButton->click();
    ASSERT_FALSE(first.work->suspects().isEmpty()) << "the check finds 7";
    ASSERT_EQ(first.work->legend().row(0).status, StatusIcon::Ok);
    // A finding key in the form kind|claim|found name|legend name. The restored window must keep
    // this exact list.
    first.work->setIgnoredFindings({u"wrong-name|1|底板|底座"_s});

    const QString text = first.editor->readText();
    const LegendTable legend = first.work->legend();
    const SuspectTable suspects = first.work->suspects();
    const QString fileName = first.work->fileName();
    EXPECT_EQ(first.windowTitle(), u"gb18030.txt — Vorlane"_s);
    // Resetting skips closeEvent entirely, so the state on disk can only come from the saves made
    // while working.
    openedWindow.reset();  // destroyed, not closed: the work is saved all the same

    MainWindow& second = open();
    EXPECT_EQ(second.editor->readText(), text);
    EXPECT_EQ(second.work->legend(), legend);
    EXPECT_EQ(second.work->suspects(), suspects);
    EXPECT_EQ(second.legendList->model()->rowCount(), legend.rowCount());
    EXPECT_EQ(second.suspectList->model()->rowCount(), suspects.rowCount());
    EXPECT_EQ(second.work->fileName(), fileName);
    EXPECT_EQ(second.windowTitle(), u"gb18030.txt — Vorlane"_s);
    EXPECT_EQ(second.work->ignoredFindings(), QStringList{u"wrong-name|1|底板|底座"_s});
    EXPECT_TRUE(second.notice->isVisibleTo(&second));
    EXPECT_TRUE(second.notice->text().startsWith(u"已恢复上次的工作（保存于 "_s))
        << second.notice->text().toStdString();
    // A fresh start: no history to undo into the restore.
    EXPECT_FALSE(second.editor->document()->isUndoAvailable());
    EXPECT_EQ(second.work->legendHistory().count(), 0);
    EXPECT_TRUE(messages.empty());
}

// The options are the user's settings, in one store: the same for every
// work, never in the stored work.
TEST_F(KeptWork, OptionsLiveInTheSettingsNotInTheStoredWork)
{
    MainWindow& w = open();
    w.checkOptions->compoundLabels->setChecked(false);
    w.checkOptions->asYouType->setChecked(true);
    work(w);
    // flush() writes at once and reports success, so the file is read below without waiting for
    // the delayed save.
    ASSERT_TRUE(w.workKeeper().flush());
    // Checks the raw bytes, so no parser can hide an options key that is really stored.
    EXPECT_FALSE(ReadAll(statePath()).contains("\"options\""));
    // The options are read back from an INI file in the same folder, under the check group.
    const QSettings settings(workFolder.filePath(u"settings.ini"_s), QSettings::IniFormat);
    EXPECT_FALSE(settings.value(u"check/compoundLabels"_s).toBool());
    EXPECT_TRUE(settings.value(u"check/asYouType"_s).toBool());

    // 新建 keeps them; a restart reads them back.
    answers = {QMessageBox::Yes};
    w.newAction->trigger();
    EXPECT_FALSE(w.work->options().check.compoundLabels);
    MainWindow& restarted = open();
    EXPECT_FALSE(restarted.work->options().check.compoundLabels);
    EXPECT_FALSE(restarted.checkOptions->compoundLabels->isChecked());
    EXPECT_TRUE(restarted.analysisRunner->asYouType());
    EXPECT_TRUE(restarted.checkOptions->asYouType->isChecked());
}

TEST_F(KeptWork, TypingSavesAfterAPauseNotOnEveryKey)
{
    MainWindow& w = open();
    // Shortens the first delay to 50 ms, so the pause-save comes well inside the 10 s wait below.
    w.workKeeper().store().setDelays(std::chrono::milliseconds(50), std::chrono::seconds(5));
    int saves = 0;
    QObject::connect(&w.workKeeper().store(), &WorkStore::saved, [&] { ++saves; });
    // A 100000-character text with the caret at its middle, so each key edits a large document.
    w.editor->replaceText(QString(100000, u'文'));
    w.editor->placeCaret(50000);
    typeInto(w, u"底座支架螺栓"_s);
    // Nothing has run the event loop yet, so a nonzero count here can only come from a save made
    // inside the key handling itself.
    EXPECT_EQ(saves, 0) << "a key saved at once";
    EXPECT_FALSE(QFile::exists(statePath()));
    EXPECT_TRUE(w.workKeeper().store().hasUnsavedChanges());
    // qWaitFor runs the event loop until the save signal arrives, for at most 10000 ms.
    ASSERT_TRUE(QTest::qWaitFor([&] { return saves > 0; }, 10000));
    // Six keys pressed within the delay must coalesce into exactly one save.
    EXPECT_EQ(saves, 1);
    ASSERT_TRUE(storedState());
    EXPECT_EQ(storedState()->text, w.editor->readText());
    EXPECT_TRUE(storedState()->text.contains(u"底座支架螺栓"_s));
}

TEST_F(KeptWork, ClosingSavesAtOnce)
{
    MainWindow& w = open();
    w.show();
    work(w);
    // close() returns true, and the file holds the work right after it, with no event loop turn in
    // between.
    EXPECT_TRUE(w.close());
    ASSERT_TRUE(storedState());
    EXPECT_EQ(storedState()->text, Claims);
    // Three rows, one for each entry of ClaimsLegend.
    EXPECT_EQ(storedState()->legend.size(), 3);
    // A normal close with a writable state asks nothing.
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(KeptWork, StateThatCannotBeReadIsLeftAloneAndClosingAsks)
{
    // A folder where the file should be: neither readable nor movable.
    ASSERT_TRUE(QDir(workFolder.path()).mkdir(u"state.json"_s));
    MainWindow& w = open();
    w.show();
    EXPECT_TRUE(w.notice->text().contains(u"本次的工作不会保存"_s)) << w.notice->text().toStdString();
    // The short notice text carries the warning, and its tooltip names the path.
    EXPECT_TRUE(w.notice->toolTip().contains(statePath())) << "the details name the file";
    w.editor->replaceText(Claims);

    // The work cannot be kept, so closing asks first. No refuses the close and leaves the window
    // shown.
    answers = {QMessageBox::No};
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(u"仍要关闭吗"_s)) << questions[0].toStdString();

    answers = {QMessageBox::Yes};
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    // Even after the confirmed close, the directory is left in place and not replaced.
    EXPECT_TRUE(QFileInfo(statePath()).isDir());
    EXPECT_TRUE(messages.empty()) << "no blocking box for it";
}

TEST_F(KeptWork, DamagedOrNewerStateIsSetAsideWithANotice)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QString notice;
        QString kind;
    };
    // A valid state whose JSON is cut to its first 30 bytes for the first case.
    WorkState whole;
    whole.text = u"底座1"_s;
    // The length 10 is given explicitly because the bytes hold a zero byte; the char-pointer
    // constructor alone would stop at that zero byte.
    const Case cases[] = {
        {"cut short", WorkStateToJson(whole).first(30), u"上次的工作已损坏"_s, u".damaged-"_s},
        {"not JSON", QByteArray("\xFF\xFE\x00garbage", 10), u"上次的工作已损坏"_s, u".damaged-"_s},
        {"later version", R"({"format": "vorlane-work-state", "version": 9, "text": "未来"})", u"更新版本"_s,
         u".newer-"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old window is destroyed before the folder is cleared, so it cannot write into the
        // folder afterwards.
        openedWindow.reset();
        // Only plain files are removed, so each case starts with just the bytes it writes.
        for (const QString& name : QDir(workFolder.path()).entryList(QDir::Files))
            QFile::remove(QDir(workFolder.path()).filePath(name));
        WriteAll(statePath(), c.bytes);

        MainWindow& w = open();
        EXPECT_TRUE(w.editor->readText().isEmpty());
        EXPECT_TRUE(w.work->legend().isEmpty());
        EXPECT_TRUE(w.notice->text().contains(c.notice)) << w.notice->text().toStdString();
        // A set-aside copy is named state.json plus the kind suffix plus a varying tail. Exactly
        // one such file is expected per case.
        const QStringList aside = QDir(workFolder.path()).entryList({u"state.json"_s + c.kind + u"*"_s}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(w.notice->text().contains(aside[0])) << "the notice names where it went";
        const QString asidePath = QDir(workFolder.path()).filePath(aside[0]);
        // The set-aside file keeps the original bytes unchanged.
        EXPECT_EQ(ReadAll(asidePath), c.bytes);

        // New work is kept in a new file; the one set aside stays as it was.
        work(w);
        // The new work goes to a fresh state.json, while the set-aside copy still holds the bad
        // bytes.
        ASSERT_TRUE(w.workKeeper().flush());
        EXPECT_EQ(storedState()->text, Claims);
        EXPECT_EQ(ReadAll(asidePath), c.bytes);
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(KeptWork, NewAsksOnlyWhenWorkWouldBeLost)
{
    MainWindow& w = open();

    // Nothing there, or a document just opened: nothing to lose.
    w.newAction->trigger();
    ASSERT_TRUE(w.documentOpener().open(windowtest::TestDocument("utf8-bom.txt")));
    w.newAction->trigger();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(w.editor->readText().isEmpty());
    EXPECT_EQ(w.windowTitle(), u"Vorlane"_s);

    // Work made: asked, and "no" keeps it.
    ASSERT_TRUE(w.documentOpener().open(windowtest::TestDocument("utf8-bom.txt")));
    work(w);
    // Selecting a legend row colours the text. This is needed so the Yes branch can prove that
    // colours are cleared.
    w.selectLegendRow(0);
    ASSERT_GT(w.editor->colorCount(), 0);
    w.work->setIgnoredFindings({u"wrong-name|1|底板|底座"_s});
    // Makes sure state.json exists, so the Yes branch can show that starting over deletes it.
    ASSERT_TRUE(w.workKeeper().flush());
    answers = {QMessageBox::No};
    w.newAction->trigger();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(u"新建"_s));
    EXPECT_EQ(w.editor->readText(), Claims);
    EXPECT_EQ(w.work->legend().rowCount(), 3);

    // "yes" starts over: text, colours, histories, tables, marks, file name, stored work.
    answers = {QMessageBox::Yes};
    w.newAction->trigger();
    // The second 新建 asks again, so the question count rises from 1 to 2.
    EXPECT_EQ(questions.size(), 2);
    EXPECT_TRUE(w.editor->readText().isEmpty());
    EXPECT_EQ(w.editor->colorCount(), 0);
    EXPECT_FALSE(w.editor->document()->isUndoAvailable());
    EXPECT_TRUE(w.work->legend().isEmpty());
    EXPECT_TRUE(w.work->suspects().isEmpty());
    EXPECT_EQ(w.legendList->model()->rowCount(), 0);
    EXPECT_EQ(w.suspectList->model()->rowCount(), 0);
    EXPECT_EQ(w.work->legendHistory().count(), 0);
    EXPECT_TRUE(w.work->ignoredFindings().isEmpty());
    EXPECT_TRUE(w.work->fileName().isEmpty());
    EXPECT_EQ(w.windowTitle(), u"Vorlane"_s);
    EXPECT_FALSE(QFile::exists(statePath()));
    EXPECT_FALSE(w.workKeeper().hasUnsavedWork());

    // A restart after it finds nothing.
    open();
    EXPECT_TRUE(openedWindow->editor->readText().isEmpty());
    EXPECT_TRUE(openedWindow->notice->text().isEmpty());
    EXPECT_EQ(questions.size(), 2);
}

TEST_F(KeptWork, NewWithATableMadeAfterOpeningAsks)
{
    MainWindow& w = open();
    ASSERT_TRUE(w.documentOpener().open(windowtest::TestDocument("utf8-bom.txt")));
    QGuiApplication::clipboard()->setText(ClaimsLegend);
    w.importClipboardAction->trigger();
    // No answer is queued, so the harness's default reply is taken. A legend imported after
    // opening counts as work, so the question is asked.
    w.newAction->trigger();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(w.work->legend().rowCount(), 3) << "the default answer keeps the work";
}

// A window killed at any moment restores its last save, or a later one,
// whole: never an older one, never a mix of two.
TEST_F(KeptWork, KilledWindowLosesNothingOlderThanItsLastSave)
{
    // Six rounds, each killing the worker after a different delay, so the kill lands at various
    // points in a step or its save.
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE(round);
        // The worker process edits and saves in workFolder and prints "saved N" after each save.
        QProcess worker;
        worker.setProgram(QStringLiteral(VORLANE_WINDOW_WORKER));
        worker.setArguments({workFolder.path()});
        worker.start();
        ASSERT_TRUE(worker.waitForStarted(30000));
        int reported = 0;
        QByteArray output;
        // Splits the whole accumulated output on every call and keeps the largest number. A line
        // cut off mid-read may parse low once, but the maximum corrects it once the rest arrives.
        const auto readReports = [&] {
            output += worker.readAllStandardOutput();
            for (const QByteArray& line : output.split('\n')) {
                if (line.startsWith("saved "))
                    reported = std::max(reported, line.mid(6).toInt());
            }
        };
        // Waits for at least round + 1 saves, so round 1 needs "saved 2" and round 6 needs "saved
        // 7".
        while (reported < round + 1 && worker.waitForReadyRead(30000))
            readReports();
        ASSERT_GE(reported, round + 1) << "the worker stopped: " << worker.readAllStandardError().toStdString();
        // Somewhere in the next step or its save.
        QThread::usleep(static_cast<unsigned long>(round * 4300 % 25000));
        worker.kill();
        ASSERT_TRUE(worker.waitForFinished(30000));
        // Collects any reports printed just before the kill, so `reported` is as high as the
        // worker got.
        readReports();

        MainWindow& w = open();
        ASSERT_EQ(w.work->legend().rowCount(), 2) << w.notice->text().toStdString();
        // Row 0's numeral tells which save was restored.
        const int n = w.work->legend().row(0).numeral.toInt();
        // The kill may have come after a save finished but before its report was printed, so the
        // save after the last reported one is also allowed.
        EXPECT_TRUE(n == reported || n == reported + 1) << "restored " << n << ", last reported save " << reported;
        EXPECT_EQ(w.editor->readText(), PastedText(windowtest::WorkerText(n)));
        EXPECT_EQ(w.work->legend().row(0).name, u"部件%1"_s.arg(n));
        EXPECT_EQ(w.work->legend().row(1).numeral, QString::number(n + 1));
        EXPECT_TRUE(w.notice->text().startsWith(u"已恢复上次的工作"_s));
        // No half-written save is left beside the state (the settings file
        // with the window's layout may stand there too).
        EXPECT_EQ(QDir(workFolder.path()).entryList({u"state*"_s}, QDir::Files | QDir::Hidden),
                  (QStringList{u"state.json"_s, u"state.json.lock"_s}));
        // Destroys the window before the next round, so the next worker works in the folder alone.
        openedWindow.reset();
    }
}

}  // namespace
