#pragma once

#include <QStyledItemDelegate>

namespace vorlane {

// The cells of a report list: every row as tall as one that shows a status
// icon of the view's icon size. A view with uniform row heights takes the
// height of its first row for all, and a first row without an icon would
// otherwise cut the icons of the others.
class ReportRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace vorlane
