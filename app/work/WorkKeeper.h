#pragma once

#include "app/shell/Messages.h"
#include "workstate/WorkStore.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vorlane {

class MainWindow;

// On/off options by key, as the work keeps them.
using OptionMap = QMap<QString, bool>;

// Keeps the main window's work between runs in a WorkStore: the document
// text and its file name, the legend and the suspects as shown, the options
// and the ignored marks of the findings. It watches the editor and the two
// list models and has a save done shortly after each change (never on every
// keystroke), brings the work back at start and says so in the window's
// notice, and starts over on "新建".
//
// Options and ignored marks belong to other parts of the window, which
// register a reader and an applier: the stored values are applied at once
// when a part registers (before or after the restore), and the part calls
// markChanged() when its values change. Options of keys no part knows are
// kept as they were stored.
class WorkKeeper final : public QObject {
    Q_OBJECT

public:
    // `folder` empty: the user's data folder.
    WorkKeeper(MainWindow& window, const QString& folder, QuestionSink ask);
    ~WorkKeeper() override;

    // Reads the stored work into the window, once, at start.
    void restore();

    void addOptions(std::function<OptionMap()> read, std::function<void(const OptionMap&)> apply);
    void setIgnoredFindings(std::function<QStringList()> read, std::function<void(const QStringList&)> apply);

    // A change the keeper does not see itself: a save becomes due.
    void markChanged();

    // A document was opened into the editor from `path`: the file name of
    // the work, and the text counts as the file's, not as unsaved work.
    void documentOpened(const QString& path);
    // The text was replaced by one of no file (pasted, cleared).
    void documentDetached();

    // True when starting over would lose work of the user's: anything but
    // empty tables and a text as it was opened (or none).
    bool hasUnsavedWork() const { return m_unsavedWork; }
    // "新建": asks first when there is unsaved work; true when the work
    // started over.
    bool newWork();
    // Empties the text, its colours and history, the file name, both tables
    // and the legend history, and the ignored marks; the stored work goes.
    void startOver();

    // Saves a pending change now. False when the save failed.
    bool flush();
    // The window is closing: saves, and when that fails asks whether to
    // close anyway. False: stay open.
    bool mayClose();

    // The state as it would be saved now.
    WorkState gather() const;
    WorkStore& store() { return m_store; }

private:
    struct Options {
        std::function<OptionMap()> read;
        std::function<void(const OptionMap&)> apply;
    };

    void apply(const WorkState& state);
    void workChanged();
    void showRestoreOutcome(const RestoreOutcome& outcome, const QString& savedAt);

    MainWindow& m_window;
    QuestionSink m_ask;
    WorkStore m_store;
    std::vector<Options> m_options;
    OptionMap m_keptOptions;  // as restored: the values of keys no part reads
    std::function<QStringList()> m_readIgnored;
    std::function<void(const QStringList&)> m_applyIgnored;
    QStringList m_ignored;    // as restored, until a part holds them
    bool m_applying = false;  // the keeper itself is changing the window
    bool m_unsavedWork = false;
};

}  // namespace vorlane
