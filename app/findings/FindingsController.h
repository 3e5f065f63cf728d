#pragma once

#include "core/check/Check.h"
#include "core/findings/Findings.h"
#include "core/legend/Tables.h"

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <memory>

class QAction;
class QLabel;
namespace vorlane {

class MainWindow;

class AsYouTypeCheck;
class FindingsPane;
class WorkKeeper;

// The findings side of the main window: it fills the findings list after
// each check, shows a chosen finding's places in the editor, gives the
// counts in the status bar, keeps the ignored marks with the work, and runs
// the check again by itself while the user types when that option is on.
//
// The findings are those of FindFindings with its options for real
// documents; the check before them is the window's own (runCheck), so
// the tables, statuses and suspects are exactly what the button gives.
//
// The run while typing reads the text and a copy of the legend on the
// window's thread and checks on a worker thread, so a keystroke costs only a
// timer restart; its result is applied only when neither the text nor the
// legend changed in the meantime, never under a modal dialog or an open
// menu, and it shows no message box.
class FindingsController final : public QObject {
    Q_OBJECT

public:
    // `settingsFile` empty: the application's own settings.
    FindingsController(MainWindow& window, FindingsPane& pane, WorkKeeper& keeper, const QString& settingsFile);
    ~FindingsController() override;

    // The window's check over `text` ended with `outcome`: the findings of
    // that text when the check was done, none when it stopped part way.
    void checked(const QString& text, const CheckOutcome& outcome);
    // The stored work came back: its findings are found again when it holds
    // a checked legend, so the list shows as it was left.
    void restored();

    bool asYouType() const;
    void setAsYouType(bool on);
    AsYouTypeCheck& asYouTypeCheck() { return *m_asYouType; }
    // A run while typing is on the worker thread or waits to be applied.
    bool isRunning() const { return m_running || m_held != nullptr; }

    // 「输入时自动检查」, checkable; shown in the options menu.
    QAction* asYouTypeAction = nullptr;
    // The counts, at the right of the status bar.
    QLabel* countLabel = nullptr;

signals:
    // A run while typing was applied to the window (or dropped as stale).
    void backgroundRunEnded();

private:
    struct Run;

    void findingChosen(const Finding& finding);
    void showFindings(const QString& text, FindingsResult result);
    void updateCounts();
    void textEdited();
    bool runMakesSense() const;
    void startRun();
    void runEnded(std::shared_ptr<Run> run);
    void applyHeld();
    bool legendMatches(const LegendTable& legend) const;

    MainWindow& m_window;
    FindingsPane& m_pane;
    QString m_settingsFile;
    AsYouTypeCheck* m_asYouType = nullptr;
    QString m_text;                 // the text the listed findings were found in
    quint64 m_textRevision = 0;     // counts edits of the text
    quint64 m_listedRevision = 0;   // the revision of m_text
    quint64 m_checks = 0;           // counts the window's own checks
    bool m_showingFinding = false;  // the editor's colours are a finding's
    bool m_running = false;
    std::shared_ptr<Run> m_held;  // a result waiting for the menu or dialog to go
    QTimer m_holdTimer;
    QThreadPool m_pool;
};

}  // namespace vorlane
