/*
 * Runs the analysis in three ways: runNow on the window's thread, startCheck on a worker with a
 * bounded wait, and runInBackground when AsYouTypeCheck says a run is due. Each worker run copies
 * the work's state into a shared Run on the window's thread and stamps it with m_checks. runNow,
 * startCheck and cancelCheck bump that counter, so any background result stamped earlier is
 * dropped. A background result waits in m_held, retried every 100 ms while a modal dialog or popup
 * is up. Only Done or stopped-at-row outcomes reach applyAnalysis.
 */
#include "app/work/AnalysisRunner.h"

#include "app/work/AsYouTypeCheck.h"
#include "app/work/BackgroundJobs.h"
#include "app/work/Work.h"

#include <QApplication>
#include <QSemaphore>

#include <chrono>
#include <utility>

namespace vorlane {

namespace {

using namespace std::chrono_literals;

bool UnderDialogOrMenu()
{
    return QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr;
}

// Outcomes where the check stopped at a legend row: runNow and checkDone still apply them, while a
// background run only reports their message.
bool StoppedAtRow(CheckResult result)
{
    return result == CheckResult::InvalidName || result == CheckResult::MatchLimit;
}

}  // namespace

// One run on the worker thread: its input, read on the window's thread, and
// its output.
struct AnalysisRunner::Run {
    QString text;
    quint64 textRevision = 0;
    quint64 checks = 0;
    LegendTable legend;
    AnalysisOptions options;
    AnalysisRunner::Analyser analyser;
    Analysis analysis;
    bool failed = false;
    QSemaphore done;  // released when the analysis is made

    // On the worker.
    void analyse()
    {
        // Catching keeps the release reachable, so a waiting startCheck wakes at once, and marks
        // the run failed for checkDone and applyHeld.
        try {
            analysis = analyser ? analyser(text, legend, options) : Analyse(text, legend, options);
        } catch (...) {
            failed = true;
        }
        // Released only after `analysis` and `failed` are written, so the thread that acquires it
        // reads the finished result.
        done.release();
    }
};

AnalysisRunner::AnalysisRunner(Work& work, QObject* parent) : QObject(parent), m_work(work)
{
    m_holdTimer.setSingleShot(true);
    m_holdTimer.setInterval(100ms);
    connect(&m_holdTimer, &QTimer::timeout, this, &AnalysisRunner::applyHeld);

    // The ready callback makes the timer emit `due` only when the legend has rows and the text is
    // not empty.
    m_asYouType = new AsYouTypeCheck(this);
    m_asYouType->setReady([this] { return runMakesSense(); });
    connect(m_asYouType, &AsYouTypeCheck::due, this, &AnalysisRunner::runInBackground);
    connect(&work, &Work::textEdited, m_asYouType, &AsYouTypeCheck::noteEdit);
    connect(&work, &Work::legendEdited, m_asYouType, &AsYouTypeCheck::noteEdit);
    connect(&work, &Work::optionsChanged, m_asYouType, &AsYouTypeCheck::noteEdit);
}

bool AnalysisRunner::asYouType() const
{
    return m_asYouType->isEnabled();
}

void AnalysisRunner::setAsYouType(bool on)
{
    // Returning early on an unchanged setting avoids scheduling a run that nobody asked for.
    if (on == asYouType())
        return;
    m_asYouType->setEnabled(on);
    // Turning the check on schedules a run, so the current text is checked without waiting for an
    // edit.
    if (on)
        m_asYouType->noteEdit();
}

CheckOutcome AnalysisRunner::runNow()
{
    ++m_checks;  // a run under way read an older state
    m_asYouType->cancel();
    m_held.reset();
    QString text = m_work.text();
    const quint64 revision = m_work.textRevision();
    Analysis analysis = Analyse(text, m_work.legend(), m_work.options());
    CheckOutcome outcome = analysis.outcome;
    if (analysis.outcome.result == CheckResult::Done || StoppedAtRow(analysis.outcome.result))
        m_work.applyAnalysis(std::move(analysis), std::move(text), revision);
    return outcome;
}

bool AnalysisRunner::runMakesSense() const
{
    return !m_work.legend().isEmpty() && !m_work.isTextEmpty();
}

std::shared_ptr<AnalysisRunner::Run> AnalysisRunner::readWork() const
{
    auto run = std::make_shared<Run>();
    run->text = m_work.text();
    run->textRevision = m_work.textRevision();
    run->checks = m_checks;
    run->legend = m_work.legend();
    run->options = m_work.options();
    run->analyser = m_analyser;
    return run;
}

void AnalysisRunner::runInBackground()
{
    if (m_running) {
        // The run under way reads an older state; one more follows it.
        m_asYouType->noteEdit();
        return;
    }
    if (!runMakesSense())
        return;
    // The copy is taken here, on the window's thread; the worker touches only this Run.
    std::shared_ptr<Run> run = readWork();
    m_running = true;
    BackgroundJobs::Start(
        this, [run] { run->analyse(); }, [this, run] { runEnded(run); });
}

void AnalysisRunner::startCheck()
{
    ++m_checks;  // a run under way read an older state
    m_asYouType->cancel();
    m_held.reset();
    std::shared_ptr<Run> run = readWork();
    // m_check names the current check. The done callback compares against it, so the result of a
    // cancelled or replaced check is dropped.
    m_check = run;
    BackgroundJobs::Start(
        this, [run] { run->analyse(); },
        [this, run] {
            if (run == m_check)
                checkDone(run);
        });
    // Waits up to m_wait (150 ms by default). When the worker ends in time, checkDone runs here
    // and resets m_check, so the queued done callback that arrives later finds run != m_check and
    // does nothing.
    if (run->done.tryAcquire(1, static_cast<int>(m_wait.count())))
        checkDone(run);
    else
        Q_EMIT checkRunning();
}

void AnalysisRunner::cancelCheck()
{
    if (m_check == nullptr)
        return;
    m_check.reset();
    // Bumping the counter also makes a background run already on a worker stale.
    ++m_checks;
}

void AnalysisRunner::checkDone(const std::shared_ptr<Run>& run)
{
    m_check.reset();
    CheckOutcome outcome = run->analysis.outcome;
    if (run->failed) {
        // A thrown analysis is reported as InvalidName with a general message, and nothing is
        // applied.
        outcome.result = CheckResult::InvalidName;
        outcome.message = QStringLiteral("检查未能完成。");
    }
    bool applied = false;
    if (!run->failed && (outcome.result == CheckResult::Done || StoppedAtRow(outcome.result)))
        applied = m_work.applyAnalysis(std::move(run->analysis), std::move(run->text), run->textRevision);
    Q_EMIT checkEnded(outcome, applied);
}

void AnalysisRunner::runEnded(std::shared_ptr<Run> run)
{
    // Clearing m_running lets the next due run start; the result is then applied at once if no
    // dialog or menu is up.
    m_running = false;
    m_held = std::move(run);
    applyHeld();
}

void AnalysisRunner::applyHeld()
{
    if (m_held == nullptr)
        return;
    // A result of an older state, or one a check on this thread overtook,
    // is dropped; the edit that made it old has a run due.
    const bool overtaken = m_held->failed || m_held->checks != m_checks;
    // Only a result that would be used waits for the dialog or menu to go; an overtaken one is
    // dropped at once.
    if (!overtaken && UnderDialogOrMenu()) {
        m_holdTimer.start();
        return;
    }
    // Moving out empties m_held, so isRunning is already false when backgroundRunEnded is emitted.
    const std::shared_ptr<Run> run = std::move(m_held);
    const CheckResult result = run->analysis.outcome.result;
    if (!overtaken) {
        if (StoppedAtRow(result)) {
            // Said in the status bar, never in a box; the tables stay as the last whole check left them.
            Q_EMIT backgroundRunFailed(run->analysis.outcome.message);
        } else if (result == CheckResult::Done) {
            m_work.applyAnalysis(std::move(run->analysis), std::move(run->text), run->textRevision);
        }
    }
    Q_EMIT backgroundRunEnded();
}

}  // namespace vorlane
