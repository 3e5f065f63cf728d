/*
 * Keeps the work between runs by tying the Work's change signals to a WorkStore, which saves a
 * WorkState pulled through gather() once it is marked changed, and by putting a restored state
 * back through apply(). While the keeper rewrites the work itself (apply, startOver), m_applying
 * mutes markChanged, so the reads and clears it does raise no save of their own. m_unsavedWork
 * records whether starting over would lose the user's work; newWork asks before clearing only when
 * it is set. restore() is meant to run once at start: it settles which numbered store this window
 * writes, and every outcome is reported through the status notice.
 */
#include "app/work/WorkKeeper.h"

#include "app/shell/StatusNotice.h"
#include "app/work/Work.h"
#include "core/legend/StatusWords.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopedValueRollback>

#include <chrono>
#include <utility>

namespace vorlane {

namespace {

using namespace std::chrono_literals;

// Stores of their own for windows that find the folder's store taken.
constexpr int MaxStores = 9;

// Store 1 is the folder's shared file; any other number gets a name of its own, e.g. 3 gives
// "state-3.json".
QString StoreFileName(int number)
{
    return number == 1 ? QStringLiteral("state.json") : QStringLiteral("state-%1.json").arg(number);
}

// One text serves both the failure notice and the check in the saved handler, so a later
// successful save clears only this notice and leaves any other one standing.
QString SaveFailedNotice()
{
    return QStringLiteral("当前的工作无法保存，下次修改时将再试。");
}

// Work counts as empty only when the text, both tables and the ignored list are all empty; the
// file name is not looked at, so a state holding only a name is still empty.
bool IsEmptyWork(const WorkState& state)
{
    return state.text.isEmpty() && state.legend.isEmpty() && state.suspects.isEmpty()
           && state.ignoredFindings.isEmpty();
}

}  // namespace

// Store 1 is opened here but not locked; restore() takes the lock and may move on to another
// store. Each change signal below schedules a save, while documentOpened has its own handler
// because an opened file's text is not work the user would lose.
WorkKeeper::WorkKeeper(Work& work, QWidget& window, StatusNotice& notice, const QString& folder, QuestionSink ask)
    : QObject(&work), m_work(work), m_window(window), m_notice(notice), m_folder(folder), m_ask(std::move(ask))
{
    openStore(1);
    const auto changed = [this] { markChanged(); };
    connect(&work, &Work::textEdited, this, changed);
    connect(&work, &Work::fileNameChanged, this, changed);
    connect(&work, &Work::legendChanged, this, changed);
    connect(&work, &Work::suspectsChanged, this, changed);
    connect(&work, &Work::ignoredFindingsChanged, this, changed);
    connect(&work, &Work::documentOpened, this, &WorkKeeper::documentOpened);
    // A session that ends may not close the window first.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { flush(); });
}

// The window saves on close; nothing is read from the work here.
WorkKeeper::~WorkKeeper() = default;

// Replacing m_store destroys the previous store, and its connections go with it as their sender.
// The source lambda lets the store pull the current state at save time instead of being handed it
// on each change.
void WorkKeeper::openStore(int number)
{
    m_storeNumber = number;
    m_store = std::make_unique<WorkStore>(m_folder, StoreFileName(number));
    m_store->setSource([this] { return gather(); });
    connect(m_store.get(), &WorkStore::saveFailed, this,
            [this](const QString& message) { m_notice.showNotice(SaveFailedNotice(), 0ms, message); });
    connect(m_store.get(), &WorkStore::saved, this, [this] {
        if (m_notice.text() == SaveFailedNotice())
            m_notice.clearNotice();
    });
}

// Any change seen outside apply/startOver, a file-name change included, both schedules a save and
// counts as work to lose.
void WorkKeeper::markChanged()
{
    if (m_applying)
        return;
    m_unsavedWork = true;
    m_store->markChanged();
}

// Counts and statuses are stored with the rows, each status as its word, so a restored table shows
// them before any analysis runs.
WorkState WorkKeeper::gather() const
{
    WorkState state;
    state.text = m_work.text();
    state.fileName = m_work.fileName();
    state.legend.reserve(m_work.legend().rowCount());
    for (const LegendEntry& row : m_work.legend())
        state.legend.append({row.numeral, row.name, row.numeralCount, row.nameCount, StatusWord(row.status)});
    state.suspects.reserve(m_work.suspects().rowCount());
    for (const SuspectEntry& row : m_work.suspects())
        state.suspects.append({row.numeral, row.occurrences, StatusWord(row.status)});
    state.ignoredFindings = m_work.ignoredFindings();
    return state;
}

// The text is reset first and without history; the table signals that follow are muted by
// m_applying. The legend history is cleared after the tables are set, so the restored rows leave
// no undo step behind.
void WorkKeeper::apply(const WorkState& state)
{
    const QScopedValueRollback<bool> applying(m_applying, true);
    m_work.resetText(state.text, state.fileName);
    LegendTable legend;
    for (const StoredLegendRow& row : state.legend)
        legend.addRow({row.numeral, row.name, row.numeralCount, row.nameCount, StatusOfWord(row.status)});
    SuspectTable suspects;
    for (const StoredSuspectRow& row : state.suspects)
        suspects.addRow({row.numeral, row.occurrences, StatusOfWord(row.status)});
    m_work.setLegend(std::move(legend));
    m_work.setSuspects(std::move(suspects));
    m_work.legendHistory().clear();
    m_work.setIgnoredFindings(state.ignoredFindings);
}

bool WorkKeeper::restore()
{
    // The folder's store, or the first of this window's own that no other
    // running window holds.
    int number = 1;
    // Tries each store in turn until one locks or store MaxStores is reached: e.g. with stores 1
    // and 2 held by other windows, this window ends on store 3.
    while (!m_store->lock() && number < MaxStores)
        openStore(++number);
    // The file's time is read before the store's restore, which in the SetAside case moves the
    // file away.
    const QFileInfo stored(m_store->filePath());
    const QString savedAt =
        stored.exists() ? stored.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
    const RestoreOutcome outcome = m_store->restore();
    if (outcome.status == RestoreOutcome::Status::Restored) {
        apply(outcome.state);
        // A restored state that is empty is no work to lose, and restore() then returns false.
        m_unsavedWork = !IsEmptyWork(outcome.state);
    }
    showRestoreOutcome(outcome, savedAt);
    return outcome.status == RestoreOutcome::Status::Restored && m_unsavedWork;
}

void WorkKeeper::showRestoreOutcome(const RestoreOutcome& outcome, const QString& savedAt)
{
    const QString own = QFileInfo(m_store->filePath()).fileName();
    // In a store of its own, this one kept notice (0ms) stands in for every outcome-specific
    // notice below.
    if (!ownsMainStore()) {
        // Said first, and kept: the other window's work is not this one's.
        const QString restored = outcome.status == RestoreOutcome::Status::Restored && m_unsavedWork
                                     ? QStringLiteral("，已恢复其中上次的工作")
                                     : QString();
        m_notice.showNotice(
            QStringLiteral("另一个 Vorlane 窗口正在使用保存的工作；本窗口的工作另存于 %1%2。").arg(own, restored), 0ms,
            m_store->filePath());
        return;
    }
    switch (outcome.status) {
    case RestoreOutcome::Status::Nothing: return;
    case RestoreOutcome::Status::Restored:
        if (m_unsavedWork)
            m_notice.showNotice(QStringLiteral("已恢复上次的工作（保存于 %1）").arg(savedAt), 15s, m_store->filePath());
        return;
    case RestoreOutcome::Status::SetAside: {
        const QString name = QFileInfo(outcome.setAsidePath).fileName();
        // A set-aside name containing ".newer-" marks a file written by a newer version, as
        // opposed to a damaged one.
        const bool newer = name.contains(QLatin1String(".newer-"));
        m_notice.showNotice(
            newer
                ? QStringLiteral("上次的工作由更新版本的 Vorlane 保存，无法读取；已移到 %1，本次从空白开始。").arg(name)
                : QStringLiteral("上次的工作已损坏，无法恢复；已移到 %1，本次从空白开始。").arg(name),
            0ms, outcome.message);
        return;
    }
    case RestoreOutcome::Status::Failed:
        m_notice.showNotice(QStringLiteral("上次的工作无法读取，也无法移开；本次的工作不会保存。"), 0ms,
                            outcome.message);
        return;
    }
}

// The store still saves the opened text and its file name, yet only non-empty tables or ignored
// marks count as unsaved work.
void WorkKeeper::documentOpened()
{
    // The text is the file's; only tables and marks are work to lose.
    m_store->markChanged();
    m_unsavedWork = !m_work.legend().isEmpty() || !m_work.suspects().isEmpty() || !m_work.ignoredFindings().isEmpty();
}

bool WorkKeeper::newWork()
{
    if (m_unsavedWork) {
        // No is the default button; any answer but Yes leaves the work as it is.
        const QMessageBox::StandardButton answer =
            m_ask(&m_window, QStringLiteral("新建将清空当前的正文、图例说明和可疑数字，清空后无法撤销。\n是否新建？"),
                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    startOver();
    return true;
}

void WorkKeeper::startOver()
{
    {
        // The scope ends before the store is cleared, so m_applying is false again by the time
        // later edits arrive.
        const QScopedValueRollback<bool> applying(m_applying, true);
        m_work.startOver();
    }
    m_unsavedWork = false;
    m_notice.clearNotice();
    if (!m_store->clear())
        m_notice.showNotice(QStringLiteral("上次保存的工作无法删除。"), 0ms, m_store->lastError());
}

bool WorkKeeper::flush()
{
    return m_store->flush();
}

bool WorkKeeper::mayClose()
{
    // Only a failed save puts the question; a successful one closes without asking.
    if (m_store->flush())
        return true;
    const QMessageBox::StandardButton answer =
        m_ask(&m_window,
              QStringLiteral("当前的工作无法保存（%1）。\n关闭后，上次保存之后的修改将丢失。仍要关闭吗？")
                  .arg(m_store->lastError()),
              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

}  // namespace vorlane
