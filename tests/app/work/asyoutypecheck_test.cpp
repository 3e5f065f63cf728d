// The deferred check: one run after a burst of edits, only when allowed.
#include "app/work/AsYouTypeCheck.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace vorlane {
namespace {

using namespace std::chrono_literals;

class AsYouTypeCheckTest : public ::testing::Test {
protected:
    // Each test starts with a 40 ms delay, a readiness gate that reads the `ready` field, a
    // counter of `due` emissions and the check turned on. The edits below come 5 ms apart, well
    // inside that delay.
    void SetUp() override
    {
        check.setDelay(40ms);
        check.setReady([this] { return ready; });
        QObject::connect(&check, &AsYouTypeCheck::due, [this] { ++runs; });
        check.setEnabled(true);
    }

    // Lets the event loop run for `span`.
    static void wait(std::chrono::milliseconds span)
    {
        const QDeadlineTimer deadline(span);
        while (!deadline.hasExpired()) {
            // Each round delivers pending events, and so fires due timers, for at most 5 ms. The 2
            // ms sleep keeps the loop from spinning flat out.
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(2);
        }
    }
    // Lets it run until the check is no longer pending, at most two seconds.
    void settle()
    {
        const QDeadlineTimer deadline(2s);
        // A check that stays pending ends the loop after two seconds, so the expectations that
        // follow fail instead of hanging the test.
        while (check.isPending() && !deadline.hasExpired())
            wait(10ms);
    }

    AsYouTypeCheck check;
    bool ready = true;
    int runs = 0;
};

TEST_F(AsYouTypeCheckTest, ABurstOfEditsRunsOnceAfterTheLast)
{
    // Eight edits 5 ms apart last about as long as the delay. The test expects every edit to push
    // the run back, so nothing has run when the burst ends.
    for (int k = 0; k < 8; ++k) {
        check.noteEdit();
        wait(5ms);
    }
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(check.isPending());
    settle();
    EXPECT_EQ(runs, 1);
    // 100 ms is more than twice the delay, long enough for a second run to show if one were
    // queued.
    wait(100ms);
    EXPECT_EQ(runs, 1);
}

TEST_F(AsYouTypeCheckTest, NothingRunsWhenOffCancelledOrNotReady)
{
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"off by default",
         [this] {
             check.setEnabled(false);
             check.noteEdit();
         }},
        {"turned off while pending",
         [this] {
             check.noteEdit();
             check.setEnabled(false);
         }},
        {"cancelled by a check run by hand",
         [this] {
             check.noteEdit();
             check.cancel();
         }},
        {"legend empty when due",
         [this] {
             ready = false;
             check.noteEdit();
         }},
    };
    // A new instance shows the default. The fixture's own check cannot show it, since SetUp turns
    // that check on.
    AsYouTypeCheck fresh;
    EXPECT_FALSE(fresh.isEnabled());
    // Each case first restores enabled, `ready` and `runs`, so a case cannot inherit state from
    // the one before it. `settle` plus 80 ms, twice the delay, also catches a run that comes late.
    for (const auto& [label, prepare] : cases) {
        check.setEnabled(true);
        ready = true;
        runs = 0;
        prepare();
        settle();
        wait(80ms);
        EXPECT_EQ(runs, 0) << label;
    }
}

TEST_F(AsYouTypeCheckTest, WaitsWhileAModalDialogIsUp)
{
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    // This is an assertion because, if the dialog were not the active modal widget, the 200 ms
    // wait below would prove nothing.
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    check.noteEdit();
    wait(200ms);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(check.isPending());
    dialog.hide();
    settle();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace vorlane
