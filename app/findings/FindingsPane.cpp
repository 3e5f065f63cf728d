/*
 * The findings pane: a title bar with the show-ignored toggle and the ignore button, the list on a
 * FindingsModel, a note naming truncated kinds, and a context menu. A finding is reported through
 * findingActivated when the current row changes, on a click, or on Enter. An event filter on the
 * viewport tracks mouse presses so that the click ending a press which already moved the current
 * row does not report it twice. Model changes the pane makes itself run inside keepingSelection,
 * which sets m_quiet and puts the selected finding back by its key without reporting it.
 */
#include "app/findings/FindingsPane.h"

#include "app/shell/ReportView.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vorlane {

FindingsPane::FindingsPane(QWidget* parent) : QWidget(parent), m_model(new FindingsModel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ignoreAction = new QAction(QStringLiteral("忽略"), this);
    ignoreAction->setShortcut(QKeySequence::Delete);
    // Delete fires while focus is anywhere inside the pane, not only on the list.
    ignoreAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ignoreAction->setToolTip(QStringLiteral("不再列出所选问题（Delete）"));
    addAction(ignoreAction);
    showIgnoredAction = new QAction(QStringLiteral("显示已忽略"), this);
    showIgnoredAction->setCheckable(true);
    showIgnoredAction->setToolTip(QStringLiteral("列出已忽略的问题（灰色）"));

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(2, 0, 2, 0);
    bar->setSpacing(2);
    showIgnoredButton = new QToolButton(this);
    showIgnoredButton->setDefaultAction(showIgnoredAction);
    showIgnoredButton->setAutoRaise(true);
    ignoreButton = new QToolButton(this);
    ignoreButton->setDefaultAction(ignoreAction);
    ignoreButton->setAutoRaise(true);
    auto* title = new QLabel(QStringLiteral("问题"), this);
    title->setContentsMargins(2, 0, 8, 0);
    bar->addWidget(title);
    bar->addWidget(showIgnoredButton);
    bar->addStretch(1);
    bar->addWidget(ignoreButton);
    layout->addLayout(bar);

    view = ReportView(this);
    view->setObjectName(QStringLiteral("findingsView"));
    view->setModel(m_model);
    view->setColumnWidth(FindingsModel::KindColumn, 96);
    view->setColumnWidth(FindingsModel::PlaceColumn, 80);
    view->setColumnWidth(FindingsModel::ExcerptColumn, 160);
    // The message is shown whole, the list scrolling sideways when the pane
    // is narrower; the tool tip holds it too.
    KeepColumnFitted(view, FindingsModel::MessageColumn, 240);
    view->setTextElideMode(Qt::ElideRight);
    layout->addWidget(view, 1);

    truncatedNote = new QLabel(this);
    truncatedNote->setWordWrap(true);
    truncatedNote->setContentsMargins(4, 2, 4, 2);
    // Hidden until updateTruncatedNote finds truncated kinds.
    truncatedNote->hide();
    layout->addWidget(truncatedNote);

    contextMenu = new QMenu(this);
    contextMenu->addAction(ignoreAction);
    contextMenu->addSeparator();
    contextMenu->addAction(showIgnoredAction);

    connect(ignoreAction, &QAction::triggered, this, &FindingsPane::toggleIgnored);
    connect(showIgnoredAction, &QAction::toggled, this,
            [this](bool show) { keepingSelection([this, show] { m_model->setShowIgnored(show); }); });
    connect(view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { contextMenu->popup(view->viewport()->mapToGlobal(at)); });
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        // The actions follow every move. Activation is skipped for moves the pane makes itself and
        // for a cleared current row.
        updateActions();
        if (m_quiet || !current.isValid())
            return;
        // A move made during a mouse press is marked, so the click that follows is not reported
        // again. A keyboard move leaves the mark false.
        m_pressActivated = m_pressing;
        activateRow(current.row());
    });
    connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // The press that made the row current has shown it already.
        if (std::exchange(m_pressActivated, false))
            return;
        activateRow(index.row());
    });
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &FindingsPane::updateActions);
    // Rows removed or changed under the selection can change what the ignore action should say.
    connect(m_model, &QAbstractItemModel::modelReset, this, &FindingsPane::updateActions);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &FindingsPane::updateActions);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &FindingsPane::updateActions);
    // The view itself gets key presses; its viewport gets the mouse presses.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    updateActions();
}

FindingsPane::~FindingsPane()
{
    // The filters come off while the pane is still whole, before its child view is destroyed with
    // it.
    view->viewport()->removeEventFilter(this);
    view->removeEventFilter(this);
}

template <typename Change>
void FindingsPane::keepingSelection(Change change)
{
    // Read before the change. With no current row, keyAt gives an empty key, and the selection is
    // cleared afterwards.
    const QString key = m_model->keyAt(view->currentIndex().row());
    // m_quiet stays true until this function returns, so setCurrentIndex below reports no finding.
    const QScopedValueRollback<bool> quiet(m_quiet, true);
    change();
    const int row = key.isEmpty() ? -1 : m_model->rowOfKey(key);
    if (row >= 0) {
        view->selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view->scrollTo(m_model->index(row, 0));
    } else {
        // The chosen finding is gone: no other takes its place unasked.
        view->selectionModel()->clear();
    }
    updateActions();
}

void FindingsPane::setFindings(FindingsResult result)
{
    // The truncated kinds are taken before the findings are moved out of result.
    m_truncated = std::move(result.truncated);
    keepingSelection([&] { m_model->setFindings(std::move(result.findings)); });
    updateTruncatedNote();
    Q_EMIT countsChanged();
}

void FindingsPane::reset()
{
    m_truncated.clear();
    {
        // Quiet so that rows vanishing under the current one report no finding. The ignored rows
        // are hidden first, then the list and the marks are emptied.
        const QScopedValueRollback<bool> quiet(m_quiet, true);
        showIgnoredAction->setChecked(false);
        m_model->setFindings({});
        m_model->setIgnoredKeys({});
    }
    updateTruncatedNote();
    updateActions();
    Q_EMIT countsChanged();
}

void FindingsPane::setStale(bool stale)
{
    m_model->setStale(stale);
}

QStringList FindingsPane::ignoredKeys() const
{
    QStringList keys(m_model->ignoredKeys().begin(), m_model->ignoredKeys().end());
    // Sorted because a QSet has no fixed order, so the same marks always give the same list.
    keys.sort();
    return keys;
}

void FindingsPane::setIgnoredKeys(const QStringList& keys)
{
    // Only toggleIgnored emits ignoredChanged; marks set from outside emit only countsChanged.
    keepingSelection([&] { m_model->setIgnoredKeys(QSet<QString>(keys.begin(), keys.end())); });
    Q_EMIT countsChanged();
}

bool FindingsPane::isIgnored(const Finding& finding) const
{
    return m_model->isIgnored(FindingKey(finding));
}

const Finding* FindingsPane::currentFinding() const
{
    // Reads the selection, not the current index, so after clearSelection this is nullptr even
    // though a current row remains.
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : m_model->findingAt(rows.first().row());
}

bool FindingsPane::selectFinding(const QString& key)
{
    const int row = m_model->rowOfKey(key);
    if (row < 0) {
        // The current index stays, but with nothing selected currentFinding gives nullptr.
        view->selectionModel()->clearSelection();
        return false;
    }
    const QModelIndex index = m_model->index(row, 0);
    // Making an already current row current emits no currentRowChanged, so that row is selected
    // and reported here.
    if (view->currentIndex().row() == row) {
        view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        activateRow(row);
    } else {
        // The current row changes and the pane is not quiet, so the currentRowChanged handler
        // reports the finding.
        view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    view->scrollTo(index);
    return true;
}

void FindingsPane::toggleIgnored()
{
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const QString key = m_model->keyAt(rows.first().row());
    // A hidden row hands the selection to its neighbour, which is then
    // shown as if chosen: ignoring goes through a list row by row.
    m_model->setIgnored(key, !m_model->isIgnored(key));
    updateActions();
    // The owner stores the marks on this signal.
    Q_EMIT ignoredChanged();
    Q_EMIT countsChanged();
}

void FindingsPane::activateRow(int row)
{
    if (const Finding* finding = m_model->findingAt(row))
        Q_EMIT findingActivated(*finding);
}

void FindingsPane::updateActions()
{
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    const bool selected = !rows.isEmpty();
    // The first selected row's mark decides whether the action ignores or restores.
    const bool ignored = selected && m_model->isIgnored(m_model->keyAt(rows.first().row()));
    ignoreAction->setEnabled(selected);
    ignoreAction->setText(ignored ? QStringLiteral("取消忽略") : QStringLiteral("忽略"));
    ignoreAction->setToolTip(ignored ? QStringLiteral("重新列出所选问题（Delete）")
                                     : QStringLiteral("不再列出所选问题（Delete）"));
}

void FindingsPane::updateTruncatedNote()
{
    if (m_truncated.empty()) {
        truncatedNote->hide();
        return;
    }
    QStringList captions;
    for (const FindingKind kind : m_truncated)
        captions.append(FindingKindCaption(kind));
    // For example, two truncated kinds are listed as their captions joined by "、".
    truncatedNote->setText(QStringLiteral("问题过多，只列出了一部分：") + captions.join(QStringLiteral("、")));
    truncatedNote->show();
}

bool FindingsPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view->viewport()) {
        // A double click counts as a press too, and each press starts with no finding reported
        // yet.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            m_pressing = true;
            m_pressActivated = false;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_pressing = false;
        }
    } else if (watched == view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter reports the current finding again even when it is already shown, and the key goes
        // no further.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && view->currentIndex().isValid()) {
            activateRow(view->currentIndex().row());
            return true;
        }
        // Delete reaches the list itself only where its shortcut could not
        // fire (the window is not the active one).
        if (key == Qt::Key_Delete && ignoreAction->isEnabled()) {
            toggleIgnored();
            return true;
        }
    }
    // All other events go on as usual.
    return QWidget::eventFilter(watched, event);
}

}  // namespace vorlane
