#pragma once

#include "app/shell/Messages.h"
#include "workstate/WorkStore.h"

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace vorlane {

class StatusNotice;
class Work;

// Keeps the work between runs in a WorkStore: the document text and its
// file name, the legend and the suspects as shown and the ignored marks of
// the findings. It follows the work's signals and has a save done shortly
// after each change (never on every keystroke), brings the work back at
// start and says so in the status bar's notice, and starts over on "新建".
//
// One store has one writer: the store's lock is taken at start. When
// another running window holds it, this window keeps its work in a store of
// its own beside it (state-2.json, state-3.json, …) and says so.
class WorkKeeper final : public QObject {
    Q_OBJECT

public:
    // `folder` empty: the user's data folder. Questions are asked over
    // `window`.
    WorkKeeper(Work& work, QWidget& window, StatusNotice& notice, const QString& folder, QuestionSink ask);
    ~WorkKeeper() override;

    // Reads the stored work into the work, once, at start. True when work
    // was brought back.
    bool restore();

    // A change the keeper does not see itself: a save becomes due.
    void markChanged();

    // True when starting over would lose work of the user's: anything but
    // empty tables and a text as it was opened (or none).
    bool hasUnsavedWork() const { return m_unsavedWork; }
    // "新建": asks first when there is unsaved work; true when the work
    // started over.
    bool newWork();
    // Empties the work (text, colours, histories, file name, tables,
    // ignored marks); the stored work goes.
    void startOver();

    // Saves a pending change now. False when the save failed.
    bool flush();
    // The window is closing: saves, and when that fails asks whether to
    // close anyway. False: stay open.
    bool mayClose();

    // The state as it would be saved now.
    WorkState gather() const;
    WorkStore& store() { return *m_store; }
    // This window writes the store of the folder (state.json), not one of
    // its own.
    bool ownsMainStore() const { return m_storeNumber == 1; }

private:
    void apply(const WorkState& state);
    void openStore(int number);
    void showRestoreOutcome(const RestoreOutcome& outcome, const QString& savedAt);
    void documentOpened();

    Work& m_work;
    QWidget& m_window;
    StatusNotice& m_notice;
    QString m_folder;
    QuestionSink m_ask;
    std::unique_ptr<WorkStore> m_store;
    int m_storeNumber = 1;
    bool m_applying = false;  // the keeper itself is changing the work
    bool m_unsavedWork = false;
};

}  // namespace vorlane
