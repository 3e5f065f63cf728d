#pragma once

#include "workstate/WorkState.h"

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace vorlane {

// What restore() found.
struct RestoreOutcome final {
    enum class Status {
        Nothing,   // no stored state: a first start, or after clear()
        Restored,  // `state` holds the stored work
        SetAside,  // the stored file was damaged or of a later version and now
                   // lies at `setAsidePath`; the work starts empty
        Failed,    // the stored file could not be read or set aside; it stays
                   // untouched and this store will not save over it
    };
    Status status = Status::Nothing;
    WorkState state;
    QString setAsidePath;
    QString message;  // SetAside and Failed: one English line with the reason and the paths
};

// Keeps the user's work in one JSON file (state.json, or the name given) in
// a folder, by default the user's data folder
// (QStandardPaths::AppDataLocation):
// - lock() takes the store for this process (a QLockFile beside the file,
//   state.json.lock); while another running process holds it, nothing is
//   saved here;
// - restore() reads it once at start; call it before anything is saved;
// - markChanged() after each change; the state is taken from the source and
//   saved `delay` after the last change, and no later than `maxDelay` after
//   the first unsaved one, so typing into a long text saves neither on every
//   keystroke nor never;
// - flush() saves a pending change at once: call it on close.
// Every save replaces the file atomically (QSaveFile: written beside it,
// synced, renamed over it), so a crash at any moment leaves the last saved
// state whole. A damaged file or one of a later version is renamed to
// state.json.damaged-<UTC time> (or .newer-<UTC time>) and never overwritten.
class WorkStore final : public QObject {
    Q_OBJECT

public:
    // `folder` empty: QStandardPaths::AppDataLocation; `fileName` empty:
    // state.json.
    explicit WorkStore(const QString& folder = {}, const QString& fileName = {}, QObject* parent = nullptr);
    ~WorkStore() override;

    QString filePath() const;

    // Where the state to save comes from, asked only when a save is due.
    void setSource(std::function<WorkState()> source);
    void setDelays(std::chrono::milliseconds delay, std::chrono::milliseconds maxDelay);

    // Takes the store's lock; false when another running process holds it
    // (the store then saves nothing). A lock left by a process that ended is
    // taken over. Where no lock file can be made the store goes on without.
    bool lock();

    RestoreOutcome restore();

    // A change of the work: a save becomes due.
    void markChanged();
    bool hasUnsavedChanges() const { return m_unsaved; }

    // Saves now if a change is unsaved. False, with lastError(), when the
    // save failed (the change then stays unsaved) or saving is refused.
    bool flush();
    // Saves `state` now, whatever is pending.
    bool save(const WorkState& state);
    // Starts over ("新建"): removes the stored file; nothing is pending.
    bool clear();

    QString lastError() const { return m_lastError; }

signals:
    void saved();
    void saveFailed(const QString& message);

private:
    bool saveDue();
    QString setAside(const QString& reason, const QString& kind, RestoreOutcome& outcome);

    QString m_folder;
    QString m_fileName;
    std::unique_ptr<QLockFile> m_lock;
    bool m_lockedOut = false;  // another process holds the lock
    std::function<WorkState()> m_source;
    QTimer m_quietTimer;  // runs from the last change
    QTimer m_limitTimer;  // runs from the first unsaved change
    bool m_unsaved = false;
    bool m_restored = false;
    bool m_refused = false;  // the stored file could not be set aside
    QString m_lastError;
};

}  // namespace vorlane
