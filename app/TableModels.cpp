/*
 * Draws three small status images and exposes the legend and suspect tables of the core as
 * read-only list models. The images are painted once into 16 × 16 pixmaps and shared from then on.
 * Each model reads its rows directly from a table it holds by reference and never copies them. The
 * table's owner must tell the model about every change: rowsReplaced when rows come or go, which
 * resets the model, and valuesChanged when only cells change, which repaints the whole grid.
 */
#include "app/TableModels.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vorlane {

namespace {

// The pixmap starts fully transparent, so the corners around each shape blend into the row behind
// it; for None it stays blank.
QPixmap DrawStatus(StatusIcon status)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (status) {
    case StatusIcon::Warning: {
        QPainterPath triangle;
        triangle.moveTo(8, 1);
        // The base at y 14.5 centres the 1-pixel outline on pixel row 14, so the edge fills that
        // row exactly instead of being split over two rows.
        triangle.lineTo(15, 14.5);
        triangle.lineTo(1, 14.5);
        triangle.closeSubpath();
        p.setPen(QPen(QColor(150, 110, 0), 1));
        p.setBrush(QColor(255, 204, 0));
        p.drawPath(triangle);
        // The round cap turns the zero-length drawPoint below into a dot about 1.8 pixels wide,
        // which forms the point of the exclamation mark.
        p.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 5.5), QPointF(8, 9.5));
        p.drawPoint(QPointF(8, 12.2));
        break;
    }
    case StatusIcon::Ok:
        p.setPen(QPen(QColor(0, 110, 0), 1));
        p.setBrush(QColor(40, 170, 60));
        // The 14 × 14 circle at (1, 1) leaves room for the 1-pixel pen, which reaches from 0.5 to
        // 15.5 and so stays inside the 16-pixel image.
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4.5, 8.2), QPointF(7, 10.8), QPointF(11.5, 5.3)}));
        break;
    case StatusIcon::Error:
        p.setPen(QPen(QColor(130, 0, 0), 1));
        p.setBrush(QColor(215, 30, 30));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5.2, 5.2), QPointF(10.8, 10.8));
        p.drawLine(QPointF(10.8, 5.2), QPointF(5.2, 10.8));
        break;
    case StatusIcon::None:
        break;
    }
    return pixmap;
}

}  // namespace

QIcon StatusIconImage(StatusIcon status)
{
    // None returns before the statics below are first used, so a table whose rows have no status
    // never paints anything.
    if (status == StatusIcon::None)
        return QIcon();
    // Function-local statics are drawn on the first call that needs them and then returned as
    // shared copies. Because they are pixmaps, that first call must come after the GUI application
    // exists.
    static const QIcon warning(DrawStatus(StatusIcon::Warning));
    static const QIcon ok(DrawStatus(StatusIcon::Ok));
    static const QIcon error(DrawStatus(StatusIcon::Error));
    switch (status) {
    case StatusIcon::Warning: return warning;
    case StatusIcon::Ok: return ok;
    case StatusIcon::Error: return error;
    default: return QIcon();
    }
}

LegendModel::LegendModel(LegendTable& table, QObject* parent) : QAbstractTableModel(parent), m_table(table) {}

int LegendModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent asks for child rows, and a flat table has none.
    return parent.isValid() ? 0 : m_table.rowCount();
}

int LegendModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LegendModel::data(const QModelIndex& index, int role) const
{
    // Rows are checked against the live table, because a view can ask for a row that the table
    // dropped before rowsReplaced was reported.
    if (!index.isValid() || !m_table.isValidIndex(index.row()))
        return {};
    const LegendEntry& row = m_table.row(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case NumeralColumn: return row.numeral;
        case NameColumn: return row.name;
        case NumeralCountColumn: return CountText(row.numeralCount);
        case NameCountColumn: return CountText(row.nameCount);
        default: return {};
        }
    }
    // Only the numeral column shows an image, and only for rows that have a status, so the other
    // cells keep no icon space.
    if (role == Qt::DecorationRole && index.column() == NumeralColumn && row.status != StatusIcon::None)
        return StatusIconImage(row.status);
    return {};
}

QVariant LegendModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only column captions are given; vertical headers and all other roles get an empty value.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NumeralColumn: return QStringLiteral("标号");
    case NameColumn: return QStringLiteral("名称");
    case NumeralCountColumn: return QStringLiteral("标号数");
    case NameCountColumn: return QStringLiteral("名称数");
    default: return {};
    }
}

void LegendModel::rowsReplaced()
{
    // By this point the table has already changed. The reset makes the views re-read the row count
    // and every cell, and it clears their selection and current index.
    beginResetModel();
    endResetModel();
}

void LegendModel::valuesChanged()
{
    // With no rows, index(-1, …) would be invalid, so nothing is emitted. With 3 rows the range
    // runs from (0, 0) to (2, 3).
    if (m_table.rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_table.rowCount() - 1, ColumnCount - 1));
}

SuspectModel::SuspectModel(SuspectTable& table, QObject* parent) : QAbstractTableModel(parent), m_table(table) {}

int SuspectModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_table.rowCount();
}

int SuspectModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SuspectModel::data(const QModelIndex& index, int role) const
{
    // The same live-row check as in the legend model.
    if (!index.isValid() || !m_table.isValidIndex(index.row()))
        return {};
    const SuspectEntry& row = m_table.row(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case NumeralColumn: return row.numeral;
        case OccurrencesColumn: return CountText(row.occurrences);
        default: return {};
        }
    }
    // Like the legend list, the image sits only beside the numeral.
    if (role == Qt::DecorationRole && index.column() == NumeralColumn && row.status != StatusIcon::None)
        return StatusIconImage(row.status);
    return {};
}

QVariant SuspectModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NumeralColumn: return QStringLiteral("标号");
    case OccurrencesColumn: return QStringLiteral("出现次数");
    default: return {};
    }
}

void SuspectModel::rowsReplaced()
{
    // A full reset as in the legend model; the suspect list loses its selection too.
    beginResetModel();
    endResetModel();
}

void SuspectModel::valuesChanged()
{
    // With 5 rows this covers (0, 0) to (4, 1), both columns.
    if (m_table.rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_table.rowCount() - 1, ColumnCount - 1));
}

}  // namespace vorlane
