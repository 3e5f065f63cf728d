#pragma once

#include "core/legend/Tables.h"

#include <QAbstractTableModel>
#include <QIcon>

namespace vorlane {

// The 16 × 16 state image of a status; a null icon for None.
QIcon StatusIconImage(StatusIcon status);

// The columns of the legend list.
struct LegendColumns {
    using Table = LegendTable;
    enum Column { NumeralColumn, NameColumn, NumeralCountColumn, NameCountColumn, ColumnCount };
};

// The columns of the suspect list.
struct SuspectColumns {
    using Table = SuspectTable;
    enum Column { NumeralColumn, OccurrencesColumn, ColumnCount };
};

// A table of the core as its list view shows it: one row per entry, read
// only, the state image left of the numeral (the first column). The table
// stays its owner's; the owner reports its changes.
template <typename Columns>
class TableModel final : public QAbstractTableModel, public Columns {
public:
    using Table = typename Columns::Table;

    explicit TableModel(Table& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void rowsReplaced();   // rows added, removed or moved
    void valuesChanged();  // cells changed, rows stayed

private:
    Table& m_table;
};

extern template class TableModel<LegendColumns>;
extern template class TableModel<SuspectColumns>;

using LegendModel = TableModel<LegendColumns>;
using SuspectModel = TableModel<SuspectColumns>;

}  // namespace vorlane
