// One window per stored work: two windows on one folder never write the same
// store, and a second start of the program brings the running window to the
// front through a local socket.
#include "app/shell/StatusNotice.h"
#include "app/support/WindowFixture.h"
#include "app/work/SingleInstance.h"
#include "app/work/WorkKeeper.h"
#include "core/legend/LegendText.h"
#include "workstate/WorkState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <QTest>

#include <gtest/gtest.h>

#include <future>
#include <memory>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace Qt::StringLiterals;
using namespace vorlane;
using vorlane::windowtest::WindowHarness;

// The work stored at `path`; none, with a failure, when it cannot be read.
WorkState Stored(const QString& path)
{
    QFile file(path);
    const std::optional<WorkState> state =
        file.open(QIODevice::ReadOnly) ? ParseWorkState(file.readAll()).state : std::nullopt;
    if (!state)
        ADD_FAILURE() << "no work stored at " << path.toStdString();
    return state.value_or(WorkState{});
}

class OneStore : public WindowHarness {
protected:
    QString stored(const char* name) const { return QDir(workFolder.path()).filePath(QString::fromLatin1(name)); }

    // A second window on the same folder while the first is open.
    std::unique_ptr<MainWindow> another() { return std::make_unique<MainWindow>(&importDialog, services()); }

    static void work(MainWindow& w, const QString& text, const QString& legend)
    {
        w.editor->replaceText(text);
        w.work->setLegend(ReadLegendText(legend));
        ASSERT_TRUE(w.workKeeper().flush());
    }
};

TEST_F(OneStore, ASecondWindowKeepsAStoreOfItsOwnAndSaysSo)
{
    MainWindow& first = open();
    work(first, u"第一个窗口的正文"_s, u"1、底座。"_s);
    EXPECT_TRUE(first.workKeeper().ownsMainStore());

    std::unique_ptr<MainWindow> second = another();
    EXPECT_FALSE(second->workKeeper().ownsMainStore());
    EXPECT_TRUE(second->editor->readText().isEmpty()) << "the first window's work is not the second's";
    EXPECT_EQ(second->notice->text(), u"另一个 Vorlane 窗口正在使用保存的工作；本窗口的工作另存于 state-2.json。"_s);
    work(*second, u"第二个窗口的正文"_s, u"2、支架。"_s);
    EXPECT_EQ(Stored(stored("state.json")).text, u"第一个窗口的正文"_s);
    EXPECT_EQ(Stored(stored("state-2.json")).text, u"第二个窗口的正文"_s);

    // Both keep working; neither overwrites the other.
    first.editor->replaceText(u"第一个窗口改过的正文"_s);
    ASSERT_TRUE(first.workKeeper().flush());
    second.reset();
    EXPECT_EQ(Stored(stored("state.json")).text, u"第一个窗口改过的正文"_s);
    EXPECT_EQ(Stored(stored("state-2.json")).text, u"第二个窗口的正文"_s);

    // A restart brings back the folder's work; a second window beside it,
    // its own.
    MainWindow& restarted = open();
    EXPECT_EQ(restarted.editor->readText(), u"第一个窗口改过的正文"_s);
    second = another();
    EXPECT_EQ(second->editor->readText(), u"第二个窗口的正文"_s);
    EXPECT_EQ(second->work->legend().row(0).name, u"支架"_s);
    EXPECT_TRUE(second->notice->text().contains(u"已恢复其中上次的工作"_s)) << second->notice->text().toStdString();
    EXPECT_TRUE(messages.empty());
}

TEST(SingleInstance, TheRunningWindowComesToTheFrontWhenAskedOverItsSocket)
{
    const QTemporaryDir folder;
    const QString name = SingleInstance::NameFor(folder.path());
    EXPECT_EQ(name, SingleInstance::NameFor(folder.path() + u"/"_s)) << "one name per folder";
    EXPECT_NE(name, SingleInstance::NameFor(folder.filePath(u"other"_s)));
    EXPECT_FALSE(SingleInstance::askToActivate(name, std::chrono::milliseconds(500))) << "no one listens yet";

    QWidget running;
    running.showMinimized();
    SingleInstance instance;
    ASSERT_TRUE(instance.listen(name));
    QObject::connect(&instance, &SingleInstance::activationRequested, &running, [&running] { running.showNormal(); });

    // The later program asks from its own thread; this one answers from its event loop.
    std::future<bool> asked = std::async(std::launch::async, [name] { return SingleInstance::askToActivate(name); });
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
    EXPECT_TRUE(asked.get());
    EXPECT_TRUE(running.isVisible());
    EXPECT_FALSE(running.isMinimized());

    // A socket left behind by a program that crashed is taken over.
    SingleInstance next;
    QLocalServer leftOver;
    const QString other = SingleInstance::NameFor(folder.filePath(u"crashed"_s));
    ASSERT_TRUE(leftOver.listen(other));
    EXPECT_TRUE(next.listen(other));
}

// The program itself, started twice on one store: the second start hands
// over to the first and ends.
TEST(SingleInstance, ASecondStartOfTheProgramEndsAndLeavesTheFirstRunning)
{
    const QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
    environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    // The feed goes to a closed local port, never out.
    environment.insert(u"http_proxy"_s, u"http://127.0.0.1:9"_s);
    const auto start = [&](QProcess& program) {
        program.setProgram(QStringLiteral(VORLANE_PROGRAM));
        program.setProcessEnvironment(environment);
        program.start();
        return program.waitForStarted(30000);
    };

    QProcess first;
    ASSERT_TRUE(start(first));
    const QString name = SingleInstance::NameFor(home.filePath(u"data/Vorlane"_s));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return SingleInstance::askToActivate(name, std::chrono::milliseconds(200)); }, 30000))
        << first.readAllStandardError().toStdString();

    QProcess second;
    ASSERT_TRUE(start(second));
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_FALSE(QFile::exists(home.filePath(u"data/Vorlane/state-2.json"_s)));
    first.kill();
    first.waitForFinished(30000);
}

}  // namespace
