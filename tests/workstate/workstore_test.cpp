// The stored work state: its JSON form, restoring and setting aside, the
// delayed saving, and a writer killed at any moment losing nothing saved.
#include "workstate/WorkStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include <cstdio>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace Qt::StringLiterals;
using namespace vorlane;

// main runs RunWriter instead of the tests when argv[1] equals this and exactly one folder
// follows; the kill test starts this same executable with it.
const char WriterArgument[] = "--work-store-writer";

// Every field is filled, with CJK text, CR LF, a quote, a backslash, a tab and U+0001 so that each
// kind of escape is written; the legend has an empty name, and the rows use all four status words
// between them.
WorkState SampleState()
{
    WorkState state;
    state.text = u"1.一种夹具，包括底座（1）。\r\n2.根据权利要求1所述的夹具，\"引号\"\\\t\u0001"_s;
    state.legend = {{u"1"_s, u"底座"_s, 2, 2, u"ok"_s},
                    {u"10"_s, u""_s, 0, 0, u"none"_s},
                    {u"2"_s, u"支(架|座)"_s, 3, 1, u"error"_s}};
    state.suspects = {{u"5"_s, 3, u"warning"_s}, {u"图1"_s, 1, u"none"_s}};
    state.ignoredFindings = {u"suspect:5"_s, u"name:底座:3"_s};
    state.fileName = u"/home/用户/权利要求书.docx"_s;
    return state;
}

// Uses EXPECT rather than ASSERT, so a file that cannot be opened records a failure and the test
// goes on comparing whatever was read.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// ASSERT_TRUE in a void helper returns from the helper only; the calling test keeps running after
// a failed open.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Runs the event loop until `done` or the time-out.
template <typename Predicate>
bool WaitUntil(Predicate done, int milliseconds = 10000)
{
    // Events are processed so that the store's timers and signals can fire; the 1 ms sleep keeps
    // the loop from spinning at full speed.
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    // Checked once more after the loop, so a condition met right at the time-out still counts as
    // done.
    return done();
}

void Spin(int milliseconds)
{
    // The predicate is never true, so events run for the whole time; used to show that no further
    // save follows.
    WaitUntil([] { return false; }, milliseconds);
}

TEST(WorkStateJson, RoundTripsEveryField)
{
    const WorkState state = SampleState();
    const QByteArray json = WorkStateToJson(state);
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    // The writer puts these two fields into every file; reading checks both of them.
    EXPECT_EQ(root[u"format"].toString(), u"vorlane-work-state"_s);
    EXPECT_EQ(root[u"version"].toInt(), 1);
    const ParsedWorkState parsed = ParseWorkState(json);
    ASSERT_TRUE(parsed.state) << parsed.problem.toStdString();
    EXPECT_EQ(*parsed.state, state);
    // An empty state also round-trips: empty strings and empty lists are written and read back
    // unchanged.
    EXPECT_EQ(*ParseWorkState(WorkStateToJson(WorkState{})).state, WorkState{});
    // Only format, version and text are required; a suspect without a status is a warning.
    const ParsedWorkState minimal = ParseWorkState(R"({"format": "vorlane-work-state", "version": 1, "text": "x",
                                                      "suspects": [{"numeral": "5"}]})");
    ASSERT_TRUE(minimal.state) << minimal.problem.toStdString();
    // The missing occurrences come back as 0 and the missing status as "warning".
    EXPECT_EQ(minimal.state->suspects, (QList<StoredSuspectRow>{{u"5"_s, 0, u"warning"_s}}));
    EXPECT_TRUE(minimal.state->legend.isEmpty());
    // The options of earlier states are the settings' now: read past, never written.
    EXPECT_FALSE(json.contains("\"options\""));
    EXPECT_TRUE(
        ParseWorkState(R"({"format": "vorlane-work-state", "version": 1, "text": "x", "options": {"a": 1}})").state);
    // Every control character escaped; a lone surrogate, which UTF-8 cannot hold, replaced.
    WorkState odd;
    // All 32 control characters, U+0000 to U+001F, each of which the writer must escape.
    for (char16_t c = 0; c < 0x20; ++c)
        odd.text.append(QChar(c));
    // DEL and U+2028 are passed through as UTF-8 without an escape; the emoji is a valid surrogate
    // pair and is kept whole.
    odd.text += u"\"\\/\u007F\u2028"_s + QString::fromUcs4(U"\U0001F600");
    EXPECT_EQ(ParseWorkState(WorkStateToJson(odd)).state->text, odd.text);
    odd.text = u"a"_s + QChar(0xD800) + u"b"_s + QChar(0xDC00) + QChar(0xD83D);
    // Traced: "a"; D800 followed by "b" is a lone high surrogate, so it becomes U+FFFD; "b"; DC00
    // is a lone low surrogate, so it becomes U+FFFD; D83D has nothing after it, so it becomes
    // U+FFFD as well.
    EXPECT_EQ(ParseWorkState(WorkStateToJson(odd)).state->text, u"a\uFFFDb\uFFFD\uFFFD"_s);
}

TEST(WorkStateJson, DamageAndLaterVersionsAreProblems)
{
    // Builds an object that already has the right format, so each case differs only in the fields
    // that are passed in.
    const auto with = [](const char* fields) {
        return QByteArray(R"({"format": "vorlane-work-state", )") + fields + "}";
    };
    struct Case {
        const char* what;
        QByteArray json;
        // Whether the case must set newerVersion; only versions above the supported one do.
        bool newer;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"cut short", WorkStateToJson(SampleState()).chopped(20), false},
        {"array", "[1, 2]", false},
        {"other format", R"({"format": "other", "version": 1, "text": ""})", false},
        {"no version", with(R"("text": "")"), false},
        {"version as text", with(R"("version": "1", "text": "")"), false},
        {"version zero", with(R"("version": 0, "text": "")"), false},
        {"fractional version", with(R"("version": 1.5, "text": "")"), false},
        {"no text", with(R"("version": 1)"), false},
        {"text not a string", with(R"("version": 1, "text": 5)"), false},
        {"legend not an array", with(R"("version": 1, "text": "", "legend": {})"), false},
        {"row not an object", with(R"("version": 1, "text": "", "legend": [1])"), false},
        {"row without a name", with(R"("version": 1, "text": "", "legend": [{"numeral": "1"}])"), false},
        {"negative count",
         with(R"("version": 1, "text": "", "legend": [{"numeral": "1", "name": "a", "numeralCount": -1}])"), false},
        {"unknown status",
         with(R"("version": 1, "text": "", "legend": [{"numeral": "1", "name": "a", "status": "great"}])"), false},
        {"suspects not an array", with(R"("version": 1, "text": "", "suspects": {})"), false},
        {"suspect without a numeral", with(R"("version": 1, "text": "", "suspects": [{"occurrences": 2}])"), false},
        {"suspect count not whole",
         with(R"("version": 1, "text": "", "suspects": [{"numeral": "5", "occurrences": 2.5}])"), false},
        {"unknown suspect status", with(R"("version": 1, "text": "", "suspects": [{"numeral": "5", "status": "odd"}])"),
         false},
        {"finding not a string", with(R"("version": 1, "text": "", "ignoredFindings": [null])"), false},
        {"broken JSON where no value is read", with(R"("version": 1, "text": "", "x": [1,, 2])"), false},
        {"trailing bytes", WorkStateToJson(SampleState()) + "}", false},
        {"later version", with(R"("version": 2, "text": "")"), true},
        // Past int's range: compared as it is, never cast.
        {"a version past any int", with(R"("version": 0.1E40, "text": "")"), true},
        {"a version below any int", with(R"("version": -1E40, "text": "")"), false},
    };
    // Every case must give no state and a non-empty problem, and must set newerVersion exactly as
    // the case says.
    for (const Case& c : cases) {
        const ParsedWorkState parsed = ParseWorkState(c.json);
        EXPECT_FALSE(parsed.state) << c.what;
        EXPECT_FALSE(parsed.problem.isEmpty()) << c.what;
        EXPECT_EQ(parsed.newerVersion, c.newer) << c.what;
    }
}

TEST(WorkStateJson, AFileOfTinyRowsIsRefusedNotBuilt)
{
    // Values that would take far more memory than their JSON: millions of
    // tiny rows, which the program never writes. The same rows as the
    // program writes them are read.
    constexpr int Rows = 50'000;
    const QByteArray head = R"({"format": "vorlane-work-state", "version": 1, "text": "", )";
    QByteArray rows = head + R"("legend": [)";
    QByteArray ignored = head + R"("ignoredFindings": [)";
    for (int i = 0; i < Rows; ++i) {
        // Only the first element goes without a leading comma, so the array stays valid JSON.
        rows += i ? R"(,{"numeral":"1","name":"a"})" : R"({"numeral":"1","name":"a"})";
        ignored += i ? R"(,"a")" : R"("a")";
    }
    for (const QByteArray& json : {rows + "]}", ignored + "]}"}) {
        const ParsedWorkState parsed = ParseWorkState(json);
        EXPECT_FALSE(parsed.state);
        // The problem is the budget, not a JSON fault: the JSON itself is well formed.
        EXPECT_EQ(parsed.problem, u"it holds more rows and strings than a state of its size can"_s);
    }
    // The same counts, but written by WorkStateToJson: those rows carry every field plus
    // indentation, so the file, and with it the budget, is larger.
    WorkState state;
    for (int i = 0; i < Rows; ++i) {
        state.legend.append({u"1"_s, u"a"_s, 0, 0, u"none"_s});
        state.ignoredFindings.append(u"a"_s);
    }
    const ParsedWorkState written = ParseWorkState(WorkStateToJson(state));
    ASSERT_TRUE(written.state) << written.problem.toStdString();
    EXPECT_EQ(*written.state, state);
    // Numbers JSON allows, however large, where no value is read.
    EXPECT_TRUE(ParseWorkState(head + R"("x": [1e400, 123456789012345678901234567890]})").state);
}

// Each test gets a new empty temporary folder, which is removed when the test ends.
class WorkStoreTest : public ::testing::Test {
protected:
    QString statePath() const { return dir.filePath(u"state.json"_s); }

    QTemporaryDir dir;
};

TEST_F(WorkStoreTest, SavedStateComesBackAtTheNextStart)
{
    {
        WorkStore store(dir.path());
        // An empty folder gives Nothing. This call also satisfies the rule that restore comes
        // before save.
        EXPECT_EQ(store.restore().status, RestoreOutcome::Status::Nothing);
        ASSERT_TRUE(store.save(SampleState())) << store.lastError().toStdString();
    }
    WorkStore next(dir.path());
    const RestoreOutcome outcome = next.restore();
    ASSERT_EQ(outcome.status, RestoreOutcome::Status::Restored) << outcome.message.toStdString();
    EXPECT_EQ(outcome.state, SampleState());
    EXPECT_EQ(next.filePath(), statePath());

    // Starting over removes it.
    EXPECT_TRUE(next.clear());
    EXPECT_FALSE(QFile::exists(statePath()));
    EXPECT_EQ(WorkStore(dir.path()).restore().status, RestoreOutcome::Status::Nothing);
}

TEST_F(WorkStoreTest, DefaultFolderIsTheUsersDataFolder)
{
    // Test mode points QStandardPaths at test folders, so the user's real data folder is not
    // touched; it is switched off again afterwards.
    QStandardPaths::setTestModeEnabled(true);
    const WorkStore store;
    // A default-constructed store keeps its file in AppDataLocation, whose path uses the
    // application name that main sets.
    EXPECT_EQ(QFileInfo(store.filePath()).absolutePath(),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QStandardPaths::setTestModeEnabled(false);
}

TEST_F(WorkStoreTest, DamagedOrLaterStateIsSetAsideNeverOverwritten)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* kind;
    };
    // The kinds cover a cut-off state, bytes that are not JSON, and a version above the one
    // supported; the last is set aside under a different name.
    const Case cases[] = {
        {"damaged", WorkStateToJson(SampleState()).first(40), ".damaged-"},
        {"binary", QByteArray("\x00\xFF\x10", 3), ".damaged-"},
        {"later version", R"({"format": "vorlane-work-state", "version": 7, "text": "未来"})", ".newer-"},
    };
    QStringList setAside;
    for (const Case& c : cases) {
        WriteAll(statePath(), c.bytes);
        WorkStore store(dir.path());
        const RestoreOutcome outcome = store.restore();
        ASSERT_EQ(outcome.status, RestoreOutcome::Status::SetAside) << c.what;
        EXPECT_TRUE(outcome.state.text.isEmpty()) << c.what;
        // The set-aside name is the state path followed by ".damaged-" or ".newer-" and a suffix.
        EXPECT_TRUE(outcome.setAsidePath.startsWith(statePath() + QString::fromLatin1(c.kind))) << c.what;
        // The message names where the file went, the original path is empty again, and the bytes
        // moved are left unchanged.
        EXPECT_TRUE(outcome.message.contains(outcome.setAsidePath)) << c.what;
        EXPECT_FALSE(QFile::exists(statePath())) << c.what;
        EXPECT_EQ(ReadAll(outcome.setAsidePath), c.bytes) << c.what;
        // Work goes on into a new file.
        EXPECT_TRUE(store.save(SampleState())) << c.what;
        EXPECT_EQ(ReadAll(outcome.setAsidePath), c.bytes) << c.what;
        setAside.append(outcome.setAsidePath);
        QFile::remove(statePath());
    }
    // Two damaged files within one second get names of their own.
    setAside.removeDuplicates();
    EXPECT_EQ(setAside.size(), 3);
}

TEST_F(WorkStoreTest, UnreadableStateIsLeftAloneAndNotSavedOver)
{
    // A folder where the file should be: it cannot be read, nor replaced.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"state.json"_s));
    WorkStore store(dir.path());
    const RestoreOutcome outcome = store.restore();
    // Failed, not SetAside: the folder stays where it is, as the last check confirms.
    EXPECT_EQ(outcome.status, RestoreOutcome::Status::Failed);
    EXPECT_TRUE(outcome.message.contains(statePath())) << outcome.message.toStdString();
    // After a failed restore, save and clear both refuse, and lastError explains why.
    EXPECT_FALSE(store.save(SampleState()));
    EXPECT_FALSE(store.lastError().isEmpty());
    EXPECT_FALSE(store.clear());
    EXPECT_TRUE(QFileInfo(statePath()).isDir());
}

TEST_F(WorkStoreTest, ANamedPipeIsSetAsideWithoutWaitingForAWriter)
{
    // Opening a FIFO for reading blocks until a writer opens it, so restore runs on another
    // thread, where a hang shows up as a time-out instead of stopping the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(statePath()).constData(), 0600), 0);
    WorkStore store(dir.path());
    std::future<RestoreOutcome> restored = std::async(std::launch::async, [&] { return store.restore(); });
    if (restored.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "restoring waits for a writer of the pipe";
        // Opening a writer releases the blocked reader, so get() below returns rather than hanging
        // the test run.
        const int writer = ::open(QFile::encodeName(statePath()).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    const RestoreOutcome outcome = restored.get();
    ASSERT_EQ(outcome.status, RestoreOutcome::Status::SetAside) << outcome.message.toStdString();
    // The exact message wording is checked here.
    EXPECT_TRUE(outcome.message.contains(u"不是普通文件"_s)) << outcome.message.toStdString();
    struct stat aside {};
    // The path set aside is still a FIFO: it was moved, not read or copied.
    ASSERT_EQ(::stat(QFile::encodeName(outcome.setAsidePath).constData(), &aside), 0);
    EXPECT_TRUE(S_ISFIFO(aside.st_mode));
    // The work is saved as usual.
    EXPECT_TRUE(store.save(SampleState())) << store.lastError().toStdString();
    // A new store restores what was saved after the pipe was set aside.
    EXPECT_EQ(WorkStore(dir.path()).restore().state, SampleState());
}

TEST_F(WorkStoreTest, RestoreRemovesOnlyLeftoversOfAnInterruptedSave)
{
    // Next to the state file are a file named like a temporary left by an interrupted save, an
    // earlier set-aside file, and the same kind of suffix on another file's name.
    WriteAll(statePath(), WorkStateToJson(SampleState()));
    WriteAll(statePath() + u".Ab3xYz"_s, "half");
    WriteAll(statePath() + u".damaged-20240101-000000"_s, "kept");
    WriteAll(dir.filePath(u"notes.json.Ab3xYz"_s), "kept");
    WorkStore store(dir.path());
    EXPECT_EQ(store.restore().status, RestoreOutcome::Status::Restored);
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    files.sort();
    // Only the temporary that belongs to state.json is removed; the set-aside file and the other
    // file's name are kept.
    EXPECT_EQ(files, (QStringList{u"notes.json.Ab3xYz"_s, u"state.json"_s, u"state.json.damaged-20240101-000000"_s}));
}

TEST_F(WorkStoreTest, OneWriterAtATime)
{
    // Held by a unique_ptr so the first store can be destroyed in the middle of the test, which
    // frees its lock.
    auto first = std::make_unique<WorkStore>(dir.path());
    ASSERT_TRUE(first->lock());
    EXPECT_TRUE(first->lock()) << "taking it again is no harm";
    // Saving requires a restore first, even for the holder of the lock.
    first->restore();
    ASSERT_TRUE(first->save(SampleState()));

    // A second store of the same file saves nothing, and removes nothing.
    WorkStore second(dir.path());
    // Without the lock, the second store can still restore, but save and clear refuse, and the
    // file keeps the first store's state.
    EXPECT_FALSE(second.lock());
    EXPECT_EQ(second.restore().status, RestoreOutcome::Status::Restored);
    EXPECT_FALSE(second.save(WorkState{}));
    EXPECT_TRUE(second.lastError().contains(statePath())) << second.lastError().toStdString();
    EXPECT_FALSE(second.clear());
    EXPECT_EQ(ParseWorkState(ReadAll(statePath())).state, SampleState());

    // Another file of the folder is a store of its own.
    WorkStore other(dir.path(), u"state-2.json"_s);
    EXPECT_TRUE(other.lock());
    other.restore();
    EXPECT_TRUE(other.save(WorkState{}));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"state-2.json"_s)));

    // Once the first is gone, the lock is free.
    first.reset();
    WorkStore third(dir.path());
    EXPECT_TRUE(third.lock());
}

TEST_F(WorkStoreTest, NothingIsSavedBeforeRestore)
{
    WriteAll(statePath(), WorkStateToJson(SampleState()));
    WorkStore store(dir.path());
    // Save refuses before any restore, so a file not yet read is never overwritten; the bytes stay
    // exactly as written.
    EXPECT_FALSE(store.save(WorkState{}));
    EXPECT_EQ(ReadAll(statePath()), WorkStateToJson(SampleState()));
}

TEST_F(WorkStoreTest, ManyChangesGiveOneSaveAfterTheQuietDelay)
{
    WorkStore store(dir.path());
    store.restore();
    // In the terms of the test names, the first value is the quiet delay after the last change and
    // the second is the longest time a save may wait while changes keep coming.
    store.setDelays(std::chrono::milliseconds(50), std::chrono::seconds(30));
    int asked = 0;
    WorkState state = SampleState();
    // The source is asked once for each save, so asked counts the saves actually made.
    store.setSource([&] {
        ++asked;
        return state;
    });
    int saves = 0;
    QObject::connect(&store, &WorkStore::saved, [&] { ++saves; });

    // A hundred changes in a row, none of which saves at once.
    for (int i = 0; i < 100; ++i) {
        state.text += u'x';
        store.markChanged();
    }
    EXPECT_EQ(asked, 0) << "saved before the delay";
    EXPECT_TRUE(store.hasUnsavedChanges());
    ASSERT_TRUE(WaitUntil([&] { return saves > 0; }));
    Spin(150);
    // After a further 150 ms with no change, still exactly one save and one call to the source:
    // the changes were merged into a single save.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_EQ(ParseWorkState(ReadAll(statePath())).state->text, state.text);

    // flush saves a pending change at once, and nothing when none is pending.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(asked, 1);
    state.text = u"关闭前"_s;
    store.markChanged();
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(ParseWorkState(ReadAll(statePath())).state->text, u"关闭前"_s);
    Spin(150);
    // saves reaches 2 because the flush itself emits saved; a third save would mean the timer
    // still fired after the flush.
    EXPECT_EQ(saves, 2) << "the timer saved again after the flush";
}

TEST_F(WorkStoreTest, ChangesWithoutPauseAreSavedByTheLongestDelay)
{
    WorkStore store(dir.path());
    store.restore();
    // A change every 20 ms never leaves 200 ms of quiet, so only the 300 ms limit can cause a
    // save; the loop gives up after 1500 ms.
    store.setDelays(std::chrono::milliseconds(200), std::chrono::milliseconds(300));
    store.setSource([] { return SampleState(); });
    int saves = 0;
    QObject::connect(&store, &WorkStore::saved, [&] { ++saves; });
    QElapsedTimer typing;
    typing.start();
    while (typing.elapsed() < 1500 && saves == 0) {
        store.markChanged();
        Spin(20);
    }
    EXPECT_GE(saves, 1) << "a change every 20 ms must not postpone the save for ever";
}

TEST_F(WorkStoreTest, FailedSaveKeepsTheChangeUnsaved)
{
    const QString blocked = dir.filePath(u"file-not-folder"_s);
    WriteAll(blocked, "x");
    // The store's folder is a regular file, so no state file can be created inside it.
    WorkStore store(blocked);  // its folder is a file
    store.restore();
    store.setSource([] { return SampleState(); });
    QString failure;
    QObject::connect(&store, &WorkStore::saveFailed, [&](const QString& message) { failure = message; });
    store.markChanged();
    // The failed flush reports through saveFailed and leaves the change counted as unsaved.
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_TRUE(store.hasUnsavedChanges());
}

// The payload of save number `n`: long enough that a kill often lands
// inside a write, with `n` at both ends so a mix of two saves shows.
WorkState Payload(int n)
{
    WorkState state;
    // About 300,000 CJK characters, each 3 bytes in UTF-8, with n at both ends of the text.
    state.text = u"第%1次保存"_s.arg(n) + QString(300000, u'文') + u"第%1次结束"_s.arg(n);
    state.legend = {{QString::number(n), u"底座"_s, n, n, u"ok"_s}};
    state.ignoredFindings = {u"finding:%1"_s.arg(n)};
    return state;
}

// The child: saves payloads 1, 2, 3, ... one after the other into `folder`
// and reports each finished save on standard output, until it is killed.
int RunWriter(const QString& folder)
{
    WorkStore store(folder);
    // Exit codes 4 and 3 tell a failed lock apart from a failed save; otherwise the loop runs
    // until the process is killed.
    if (!store.lock())
        return 4;
    store.restore();
    for (int n = 1;; ++n) {
        if (!store.save(Payload(n)))
            return 3;
        std::printf("saved %d\n", n);
        // Standard output is a pipe here and so fully buffered; flushing makes each report reach
        // the parent as soon as its save returns.
        std::fflush(stdout);
    }
}

TEST_F(WorkStoreTest, KilledWriterLeavesTheLastSavedStateWhole)
{
    // All rounds share one folder: each writer restores the file left by the previous kill and
    // then saves from 1 again.
    for (int round = 1; round <= 12; ++round) {
        QProcess writer;
        writer.setProgram(QCoreApplication::applicationFilePath());
        writer.setArguments({QString::fromLatin1(WriterArgument), dir.path()});
        writer.start();
        ASSERT_TRUE(writer.waitForStarted(30000));
        int reported = 0;
        QByteArray output;
        // The output is collected and split again in full each time, so that a line arriving in
        // two reads is still parsed whole.
        while (reported < round && writer.waitForReadyRead(30000)) {
            output += writer.readAllStandardOutput();
            for (const QByteArray& line : output.split('\n')) {
                if (line.startsWith("saved "))
                    reported = std::max(reported, line.mid(6).toInt());
            }
        }
        ASSERT_GE(reported, round) << "the writer stopped: " << writer.readAllStandardError().toStdString();
        // Kill it at a different point of its next save each round (one
        // save takes some tens of milliseconds).
        QThread::usleep(static_cast<unsigned long>(round * 3700 % 30000));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(30000));
        // Reports written just before the kill can arrive late, so the remaining output is read
        // before the comparison.
        output += writer.readAllStandardOutput();
        for (const QByteArray& line : output.split('\n')) {
            if (line.startsWith("saved "))
                reported = std::max(reported, line.mid(6).toInt());
        }

        // The killed writer's lock is taken over.
        WorkStore store(dir.path());
        // Taking the lock succeeds even though the killed writer never released it.
        ASSERT_TRUE(store.lock()) << "round " << round;
        const RestoreOutcome outcome = store.restore();
        ASSERT_EQ(outcome.status, RestoreOutcome::Status::Restored)
            << "round " << round << ": " << outcome.message.toStdString();
        ASSERT_EQ(outcome.state.legend.size(), 1);
        // The legend numeral carries the number of the save that was restored.
        const int n = outcome.state.legend.first().numeral.toInt();
        // The last reported save, or the one after it, finished but not yet reported.
        EXPECT_TRUE(n == reported || n == reported + 1)
            << "round " << round << ": restored " << n << ", reported " << reported;
        // The whole state must equal that one payload, so a file mixing two saves fails here.
        EXPECT_EQ(outcome.state, Payload(n)) << "round " << round;
        // Hidden files are listed too, and only the state and its lock file may remain: no
        // temporary is left behind by the kill.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{u"state.json"_s, u"state.json.lock"_s}))
            << "round " << round;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The application gives the event loop used by the store's timers and applicationFilePath for
    // starting the writer; its name decides the default data folder.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vorlane"));
    // Exactly two arguments, the flag and a folder, make this process a writer child instead of a
    // test run.
    if (argc == 3 && qstrcmp(argv[1], WriterArgument) == 0)
        return RunWriter(QString::fromLocal8Bit(argv[2]));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
