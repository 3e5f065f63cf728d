#include "app/work/WorkKeeper.h"

#include "app/editor/DocumentEditor.h"
#include "app/window/MainWindow.h"
#include "app/window/StatusNotice.h"
#include "core/legend/StatusWords.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTreeView>
#include <QUndoStack>

#include <chrono>
#include <utility>

namespace vorlane {

namespace {

using namespace std::chrono_literals;

QString SaveFailedNotice()
{
    return QStringLiteral("当前的工作无法保存，下次修改时将再试。");
}

bool IsEmptyWork(const WorkState& state)
{
    return state.text.isEmpty() && state.legend.isEmpty() && state.suspects.isEmpty()
           && state.ignoredFindings.isEmpty();
}

void WatchModel(const QAbstractItemModel* model, WorkKeeper* keeper)
{
    const auto changed = [keeper] { keeper->markChanged(); };
    QObject::connect(model, &QAbstractItemModel::modelReset, keeper, changed);
    QObject::connect(model, &QAbstractItemModel::dataChanged, keeper, changed);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, keeper, changed);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, keeper, changed);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, keeper, changed);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, keeper, changed);
}

}  // namespace

WorkKeeper::WorkKeeper(MainWindow& window, const QString& folder, QuestionSink ask)
    : QObject(&window), m_window(window), m_ask(std::move(ask)), m_store(folder)
{
    m_store.setSource([this] { return gather(); });
    connect(window.editor->document(), &QTextDocument::contentsChanged, this, &WorkKeeper::markChanged);
    WatchModel(window.legendList->model(), this);
    WatchModel(window.suspectList->model(), this);
    // A session that ends may not close the window first.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { flush(); });
    connect(&m_store, &WorkStore::saveFailed, this,
            [this](const QString& message) { m_window.notice->showNotice(SaveFailedNotice(), 0ms, message); });
    connect(&m_store, &WorkStore::saved, this, [this] {
        if (m_window.notice->text() == SaveFailedNotice())
            m_window.notice->clearNotice();
    });
}

// The window saves on close; nothing is read from it here, its parts may be gone.
WorkKeeper::~WorkKeeper() = default;

void WorkKeeper::addOptions(std::function<OptionMap()> read, std::function<void(const OptionMap&)> apply)
{
    if (apply) {
        const QScopedValueRollback<bool> applying(m_applying, true);
        apply(m_keptOptions);
    }
    m_options.push_back({std::move(read), std::move(apply)});
}

void WorkKeeper::setIgnoredFindings(std::function<QStringList()> read, std::function<void(const QStringList&)> apply)
{
    m_readIgnored = std::move(read);
    m_applyIgnored = std::move(apply);
    if (m_applyIgnored) {
        const QScopedValueRollback<bool> applying(m_applying, true);
        m_applyIgnored(m_ignored);
    }
}

void WorkKeeper::markChanged()
{
    if (m_applying)
        return;
    m_unsavedWork = true;
    m_store.markChanged();
}

WorkState WorkKeeper::gather() const
{
    WorkState state;
    state.text = m_window.editor->readText();
    state.fileName = m_window.documentFileName();
    state.legend.reserve(m_window.legend().rowCount());
    for (const LegendEntry& row : m_window.legend())
        state.legend.append({row.numeral, row.name, row.numeralCount, row.nameCount, StatusWord(row.status)});
    state.suspects.reserve(m_window.suspects().rowCount());
    for (const SuspectEntry& row : m_window.suspects())
        state.suspects.append({row.numeral, row.occurrences, StatusWord(row.status)});
    state.options = m_keptOptions;
    for (const Options& options : m_options) {
        if (!options.read)
            continue;
        const OptionMap values = options.read();
        for (auto it = values.begin(); it != values.end(); ++it)
            state.options.insert(it.key(), it.value());
    }
    state.ignoredFindings = m_readIgnored ? m_readIgnored() : m_ignored;
    return state;
}

void WorkKeeper::apply(const WorkState& state)
{
    const QScopedValueRollback<bool> applying(m_applying, true);
    DocumentEditor& editor = *m_window.editor;
    editor.clearColors();
    editor.replaceText(state.text);
    editor.document()->clearUndoRedoStacks();
    editor.placeCaret(0);

    LegendTable& legend = m_window.legend();
    legend.clear();
    for (const StoredLegendRow& row : state.legend)
        legend.addRow({row.numeral, row.name, row.numeralCount, row.nameCount, StatusOfWord(row.status)});
    SuspectTable& suspects = m_window.suspects();
    suspects.clear();
    for (const StoredSuspectRow& row : state.suspects)
        suspects.addRow({row.numeral, row.occurrences, StatusOfWord(row.status)});
    m_window.legendRowsChanged();
    m_window.suspectRowsChanged();
    m_window.legendHistory->clear();
    m_window.setDocumentFileName(state.fileName);

    m_keptOptions = state.options;
    for (const Options& options : m_options) {
        if (options.apply)
            options.apply(m_keptOptions);
    }
    m_ignored = state.ignoredFindings;
    if (m_applyIgnored)
        m_applyIgnored(m_ignored);
}

void WorkKeeper::restore()
{
    const QFileInfo stored(m_store.filePath());
    const QString savedAt =
        stored.exists() ? stored.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
    const RestoreOutcome outcome = m_store.restore();
    if (outcome.status == RestoreOutcome::Status::Restored) {
        apply(outcome.state);
        m_unsavedWork = !IsEmptyWork(outcome.state);
    }
    showRestoreOutcome(outcome, savedAt);
}

void WorkKeeper::showRestoreOutcome(const RestoreOutcome& outcome, const QString& savedAt)
{
    StatusNotice& notice = *m_window.notice;
    switch (outcome.status) {
    case RestoreOutcome::Status::Nothing: return;
    case RestoreOutcome::Status::Restored:
        if (m_unsavedWork)
            notice.showNotice(QStringLiteral("已恢复上次的工作（保存于 %1）").arg(savedAt), 15s, m_store.filePath());
        return;
    case RestoreOutcome::Status::SetAside: {
        const QString name = QFileInfo(outcome.setAsidePath).fileName();
        const bool newer = name.contains(QLatin1String(".newer-"));
        notice.showNotice(
            newer
                ? QStringLiteral("上次的工作由更新版本的 Vorlane 保存，无法读取；已移到 %1，本次从空白开始。").arg(name)
                : QStringLiteral("上次的工作已损坏，无法恢复；已移到 %1，本次从空白开始。").arg(name),
            0ms, outcome.message);
        return;
    }
    case RestoreOutcome::Status::Failed:
        notice.showNotice(QStringLiteral("上次的工作无法读取，也无法移开；本次的工作不会保存。"), 0ms, outcome.message);
        return;
    }
}

void WorkKeeper::documentOpened(const QString& path)
{
    m_window.setDocumentFileName(path);
    m_store.markChanged();
    m_unsavedWork = !m_window.legend().isEmpty() || !m_window.suspects().isEmpty()
                    || !(m_readIgnored ? m_readIgnored() : m_ignored).isEmpty();
}

void WorkKeeper::documentDetached()
{
    if (m_window.documentFileName().isEmpty())
        return;
    m_window.setDocumentFileName({});
    markChanged();
}

bool WorkKeeper::newWork()
{
    if (m_unsavedWork) {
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
        const QScopedValueRollback<bool> applying(m_applying, true);
        DocumentEditor& editor = *m_window.editor;
        editor.clearColors();
        editor.replaceText({});
        editor.document()->clearUndoRedoStacks();
        m_window.legend().clear();
        m_window.suspects().clear();
        m_window.legendRowsChanged();
        m_window.suspectRowsChanged();
        m_window.legendHistory->clear();
        m_window.setDocumentFileName({});
        m_ignored.clear();
        if (m_applyIgnored)
            m_applyIgnored({});
    }
    m_unsavedWork = false;
    m_window.notice->clearNotice();
    if (!m_store.clear())
        m_window.notice->showNotice(QStringLiteral("上次保存的工作无法删除。"), 0ms, m_store.lastError());
}

bool WorkKeeper::flush()
{
    return m_store.flush();
}

bool WorkKeeper::mayClose()
{
    if (m_store.flush())
        return true;
    const QMessageBox::StandardButton answer =
        m_ask(&m_window,
              QStringLiteral("当前的工作无法保存（%1）。\n关闭后，上次保存之后的修改将丢失。仍要关闭吗？")
                  .arg(m_store.lastError()),
              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

}  // namespace vorlane
