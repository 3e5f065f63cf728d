#include "app/work/AnalysisRunner.h"

#include "app/work/AsYouTypeCheck.h"
#include "app/work/Work.h"

#include <QApplication>

#include <chrono>
#include <utility>

namespace vorlane {

namespace {

using namespace std::chrono_literals;

bool UnderDialogOrMenu()
{
    return QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr;
}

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
    Analysis analysis;
    bool failed = false;
};

AnalysisRunner::AnalysisRunner(Work& work, QObject* parent) : QObject(parent), m_work(work)
{
    m_pool.setMaxThreadCount(1);
    m_holdTimer.setSingleShot(true);
    m_holdTimer.setInterval(100ms);
    connect(&m_holdTimer, &QTimer::timeout, this, &AnalysisRunner::applyHeld);

    m_asYouType = new AsYouTypeCheck(this);
    m_asYouType->setReady([this] { return runMakesSense(); });
    connect(m_asYouType, &AsYouTypeCheck::due, this, &AnalysisRunner::runInBackground);
    connect(&work, &Work::textEdited, m_asYouType, &AsYouTypeCheck::noteEdit);
    connect(&work, &Work::legendEdited, m_asYouType, &AsYouTypeCheck::noteEdit);
    connect(&work, &Work::optionsChanged, m_asYouType, &AsYouTypeCheck::noteEdit);
}

AnalysisRunner::~AnalysisRunner()
{
    m_pool.waitForDone();
}

bool AnalysisRunner::asYouType() const
{
    return m_asYouType->isEnabled();
}

void AnalysisRunner::setAsYouType(bool on)
{
    if (on == asYouType())
        return;
    m_asYouType->setEnabled(on);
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

void AnalysisRunner::runInBackground()
{
    if (m_running) {
        // The run under way reads an older state; one more follows it.
        m_asYouType->noteEdit();
        return;
    }
    if (!runMakesSense())
        return;
    auto run = std::make_shared<Run>();
    run->text = m_work.text();
    run->textRevision = m_work.textRevision();
    run->checks = m_checks;
    run->legend = m_work.legend();
    run->options = m_work.options();
    m_running = true;
    m_pool.start([this, run] {
        try {
            run->analysis = Analyse(run->text, run->legend, run->options);
        } catch (...) {
            run->failed = true;
        }
        QMetaObject::invokeMethod(
            this, [this, run] { runEnded(run); }, Qt::QueuedConnection);
    });
}

void AnalysisRunner::runEnded(std::shared_ptr<Run> run)
{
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
    if (!overtaken && UnderDialogOrMenu()) {
        m_holdTimer.start();
        return;
    }
    const std::shared_ptr<Run> run = std::move(m_held);
    const CheckResult result = run->analysis.outcome.result;
    if (!overtaken && StoppedAtRow(result)) {
        // Said in the status bar, never in a box; the tables stay as the last whole check left them.
        Q_EMIT backgroundRunFailed(run->analysis.outcome.message);
    } else if (!overtaken && result == CheckResult::Done) {
        m_work.applyAnalysis(std::move(run->analysis), std::move(run->text), run->textRevision);
    }
    Q_EMIT backgroundRunEnded();
}

}  // namespace vorlane
