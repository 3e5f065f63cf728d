#pragma once

#include "core/analysis/Analysis.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace vorlane {

class AsYouTypeCheck;
class Work;

// Runs the one analysis (Analyse) of the work and applies it: at once on
// the window's thread (the report), on a worker thread for 检查标号
// (startCheck), or on a worker thread a moment after the last edit of the
// text, the legend or the options (输入时自动检查), or once after the work was
// restored. The window never waits for a worker: quitting leaves it to end
// with the process (BackgroundJobs).
//
// 检查标号 waits for its worker a moment (`wait`), so that an ordinary text
// is checked at once; past that it goes on while the window stays usable
// (checkRunning), until it ends (checkEnded) or is cancelled (cancelCheck).
// Its result is applied when the text, the legend's rows and the options
// are still those it read.
//
// A run on the worker reads the text and a copy of the legend on the
// window's thread, so a keystroke costs only a timer restart. Its result is
// applied only when neither the text, the legend's rows nor the options
// changed in the meantime and no check overtook it, never under a modal
// dialog or an open menu; it shows no message box. A text the check refuses
// (blank, no legend) changes nothing; a check that stopped at a faulty
// legend name is said by runFailed, and the tables stay.
class AnalysisRunner final : public QObject {
    Q_OBJECT

public:
    explicit AnalysisRunner(Work& work, QObject* parent = nullptr);

    // Analyses the work as it stands and applies the analysis, unless the
    // check refused the text (blank, no legend): its outcome says which.
    CheckOutcome runNow();
    // 检查标号: analyses the work as it stands on a worker thread. A check
    // under way is given up first.
    void startCheck();
    // Gives up the check under way: nothing is applied.
    void cancelCheck();
    bool isChecking() const { return m_check != nullptr; }
    void setWait(std::chrono::milliseconds wait) { m_wait = wait; }
    // What the workers run; Analyse unless a test stands in for it.
    using Analyser =
        std::function<Analysis(QStringView text, const LegendTable& legend, const AnalysisOptions& options)>;
    void setAnalyser(Analyser analyser) { m_analyser = std::move(analyser); }
    // Analyses on the worker thread when the legend has rows.
    void runInBackground();

    bool asYouType() const;
    void setAsYouType(bool on);
    AsYouTypeCheck& asYouTypeCheck() { return *m_asYouType; }
    // A run is on the worker thread or waits to be applied.
    bool isRunning() const { return m_running || m_held != nullptr; }

signals:
    // The check goes on after startCheck returned.
    void checkRunning();
    // The check ended: its outcome; `applied` when the lists show it (the
    // text, the legend and the options were still those it read).
    void checkEnded(const vorlane::CheckOutcome& outcome, bool applied);
    // A run on the worker was applied to the work (or dropped as stale).
    void backgroundRunEnded();
    // A run on the worker stopped at a faulty legend name: its message.
    void backgroundRunFailed(const QString& message);

private:
    struct Run;

    bool runMakesSense() const;
    std::shared_ptr<Run> readWork() const;
    void runEnded(std::shared_ptr<Run> run);
    void applyHeld();
    void checkDone(const std::shared_ptr<Run>& run);

    Work& m_work;
    AsYouTypeCheck* m_asYouType = nullptr;
    quint64 m_checks = 0;  // counts the runs on this thread
    bool m_running = false;
    std::shared_ptr<Run> m_held;  // a result waiting for the menu or dialog to go
    QTimer m_holdTimer;
    std::shared_ptr<Run> m_check;  // 检查标号 under way
    std::chrono::milliseconds m_wait{150};
    Analyser m_analyser;
};

}  // namespace vorlane
