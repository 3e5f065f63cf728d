/*
 * Two helpers for the window's report tables. ReportView makes a flat, read-only QTreeView with
 * whole-row single selection, uniform rows sized by ReportRowDelegate, and grid lines drawn by a
 * style sheet. KeepColumnFitted gives the view a zero-interval single-shot timer that model
 * signals only restart. A burst of inserts or changes in one event-loop pass therefore leads to
 * one measuring pass, which widens or narrows the column to its widest cell.
 */
#include "app/shell/ReportView.h"

#include "app/shell/ReportRowDelegate.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

namespace vorlane {

QTreeView* ReportView(QWidget* parent)
{
    auto* view = new QTreeView(parent);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setIconSize(QSize(16, 16));
    view->setItemDelegate(new ReportRowDelegate(view));
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsMovable(false);
    // Grid lines between the cells of the report.
    view->setStyleSheet(QStringLiteral(
        "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
        "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
    return view;
}

void KeepColumnFitted(QTreeView* view, int column, int minimum)
{
    // Parented to the view, so the timer and its connections go away with the view.
    auto* pending = new QTimer(view);
    pending->setSingleShot(true);
    pending->setInterval(0);
    QObject::connect(pending, &QTimer::timeout, view, [view, column, minimum] {
        const QAbstractItemModel* model = view->model();
        // The model is read when the timer fires rather than captured, so a view that has lost its
        // model just skips the pass.
        if (!model)
            return;
        const QFontMetrics metrics = view->fontMetrics();
        // The cell's margins and grid line, and the state image beside the text.
        const int padding = 2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 8;
        const int image = view->iconSize().width() + 4;
        // Starts from the larger of the minimum and the header's hint so the title is never cut;
        // e.g. a minimum of 40, a 60-px title and a widest cell needing 52 px give 60.
        int width = qMax(minimum, view->header()->sectionSizeHint(column));
        for (int row = 0, rows = model->rowCount(); row < rows; ++row) {
            const QModelIndex cell = model->index(row, column);
            const int text = metrics.horizontalAdvance(cell.data(Qt::DisplayRole).toString());
            width = qMax(width, text + padding + (cell.data(Qt::DecorationRole).isNull() ? 0 : image));
        }
        if (view->columnWidth(column) != width)
            view->setColumnWidth(column, width);
    });
    const auto fit = [pending] { pending->start(); };
    QAbstractItemModel* model = view->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, pending, fit);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, pending, fit);
    QObject::connect(model, &QAbstractItemModel::modelReset, pending, fit);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, pending, fit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, pending,
                     [pending, column](const QModelIndex& from, const QModelIndex& to) {
                         if (from.column() <= column && column <= to.column())
                             pending->start();
                     });
    // Starts at the minimum, then fits once for the rows already present.
    view->setColumnWidth(column, minimum);
    fit();
}

}  // namespace vorlane
