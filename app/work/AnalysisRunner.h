#pragma once

#include "core/analysis/Analysis.h"

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <memory>

namespace vorlane {

class AsYouTypeCheck;
class Work;

// Runs the one analysis (Analyse) of the work and applies it: at once on
// the window's thread (检查标号, the report), or on a worker thread a moment
// after the last edit of the text, the legend or the options (输入时自动检查),
// or once after the work was restored.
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
    // The worker only touches its own copies; it must be done before they go.
    ~AnalysisRunner() override;

    // Analyses the work as it stands and applies the analysis, unless the
    // check refused the text (blank, no legend): its outcome says which.
    CheckOutcome runNow();
    // Analyses on the worker thread when the legend has rows.
    void runInBackground();

    bool asYouType() const;
    void setAsYouType(bool on);
    AsYouTypeCheck& asYouTypeCheck() { return *m_asYouType; }
    // A run is on the worker thread or waits to be applied.
    bool isRunning() const { return m_running || m_held != nullptr; }

signals:
    // A run on the worker was applied to the work (or dropped as stale).
    void backgroundRunEnded();
    // A run on the worker stopped at a faulty legend name: its message.
    void backgroundRunFailed(const QString& message);

private:
    struct Run;

    bool runMakesSense() const;
    void runEnded(std::shared_ptr<Run> run);
    void applyHeld();

    Work& m_work;
    AsYouTypeCheck* m_asYouType = nullptr;
    quint64 m_checks = 0;  // counts the runs on this thread
    bool m_running = false;
    std::shared_ptr<Run> m_held;  // a result waiting for the menu or dialog to go
    QTimer m_holdTimer;
    QThreadPool m_pool;
};

}  // namespace vorlane
