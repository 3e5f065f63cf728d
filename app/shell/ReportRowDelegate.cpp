/*
 * Raises the row height of report lists to what the style needs for an item with a decoration of
 * the view's icon size, even for rows whose data has no icon.
 */
#include "app/shell/ReportRowDelegate.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

namespace vorlane {

QSize ReportRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem withIcon = option;
    initStyleOption(&withIcon, index);
    // Forcing HasDecoration and the option's decoration size makes the style measure room for an
    // icon, whatever the index holds.
    withIcon.features |= QStyleOptionViewItem::HasDecoration;
    withIcon.decorationSize = option.decorationSize;
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    size.setHeight(
        std::max(size.height(), style->sizeFromContents(QStyle::CT_ItemViewItem, &withIcon, QSize(), widget).height()));
    return size;
}

}  // namespace vorlane
