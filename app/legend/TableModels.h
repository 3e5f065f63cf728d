#pragma once

#include "app/work/RowChange.h"
#include "core/legend/Tables.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QVariant>

#include <functional>

namespace vorlane {

class Work;

// The 16 × 16 state image of a status; a null icon for None.
QIcon StatusIconImage(StatusIcon status);
// The 16 × 16 mark of a legend row in doubt: a question mark.
QIcon DoubtIconImage();

// What a row's status icon says, for its tooltip; empty for None. A legend
// row's explanation follows from its counts; where a numeral or name is
// missing, a warning is the Claims reading (the claims need not name every
// part) and an error the Description reading.
QString StatusExplanation(const LegendEntry& row);
QString StatusExplanation(const SuspectEntry& row);

// The columns of the legend list. A row that looks misread (Work's
// legendDoubts) has a question mark before its name, the reason in the name's
// tool tip; the numeral's tool tip adds the row's doubts and the findings of
// the current analysis on the row (LegendRowFindings).
struct LegendColumns {
    using Table = LegendTable;
    enum Column { NumeralColumn, NameColumn, NumeralCountColumn, NameCountColumn, ColumnCount };
    // What a user may edit in place: the counts are the check's.
    static bool IsEditable(int column) { return column == NumeralColumn || column == NameColumn; }
    static const Table& TableOf(const Work& work);
    // What the list shows of a row besides its cells; invalid for the rest.
    static QVariant RowData(const Work& work, int row, int column, int role);
    static void Follow(const Work& work, QObject* model, std::function<void(const RowChange&)> announce,
                       std::function<void(const RowChange&)> done);
};

// The columns of the suspect list.
struct SuspectColumns {
    using Table = SuspectTable;
    enum Column { NumeralColumn, OccurrencesColumn, ColumnCount };
    static bool IsEditable(int) { return false; }
    static const Table& TableOf(const Work& work);
    static QVariant RowData(const Work&, int, int, int) { return {}; }
    static void Follow(const Work& work, QObject* model, std::function<void(const RowChange&)> announce,
                       std::function<void(const RowChange&)> done);
};

// A table of the work as its list view shows it: one row per entry, read
// only unless given a cell editor, the state image left of the numeral (the first column). Every cell's
// tooltip is its full text, the numeral's followed by what its icon says.
// Rows come and go one by one as the work's rows do, so that the selection
// stays on its row; while the work's results are out of date every row is
// grey.
template <typename Columns>
class TableModel final : public QAbstractTableModel, public Columns {
public:
    using Table = typename Columns::Table;

    explicit TableModel(const Work& work, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The numeral and the name become editable in place; an edit is handed
    // to `edit` (row, column, the new text), which changes the work, and the
    // view shows it from there.
    using CellEditor = std::function<void(int row, int column, const QString& text)>;
    void setCellEditor(CellEditor edit) { m_edit = std::move(edit); }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    void announce(const RowChange& change);
    void done(const RowChange& change);

    const Work& m_work;
    CellEditor m_edit;
};

extern template class TableModel<LegendColumns>;
extern template class TableModel<SuspectColumns>;

using LegendModel = TableModel<LegendColumns>;
using SuspectModel = TableModel<SuspectColumns>;

}  // namespace vorlane
