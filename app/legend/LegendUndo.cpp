#include "app/legend/LegendUndo.h"

#include "app/window/MainWindow.h"
#include "core/legend/LegendEditing.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace vorlane {

namespace {

// Selects the legend row at `index` and shows its highlight, as a click on
// it does; a row already selected is highlighted afresh.
void ShowLegendRow(MainWindow& window, int index)
{
    if (!window.legend().isValidIndex(index))
        return;
    if (window.legendSelectedIndex() == index)
        window.highlightLegendRow();
    else
        window.selectLegendRow(index);
}

template <typename Row>
void InsertRow(OrderedTable<Row>& table, int index, Row row)
{
    std::vector<Row>& rows = table.rows();
    rows.insert(rows.begin() + std::clamp(index, 0, table.rowCount()), std::move(row));
}

}  // namespace

// ---- ReplaceLegendCommand

ReplaceLegendCommand::ReplaceLegendCommand(MainWindow& window, LegendTable rows, const QString& text)
    : QUndoCommand(text),
      m_window(window),
      m_before(window.legend()),
      m_after(std::move(rows)),
      m_selected(window.legendSelectedIndex())
{
}

void ReplaceLegendCommand::redo()
{
    m_window.legend() = m_after;
    m_window.legendRowsChanged();
}

void ReplaceLegendCommand::undo()
{
    m_window.legend() = m_before;
    m_window.legendRowsChanged();
    ShowLegendRow(m_window, m_selected);
}

// ---- ClearTablesCommand

ClearTablesCommand::ClearTablesCommand(MainWindow& window)
    : QUndoCommand(QStringLiteral("清除所有标号")),
      m_window(window),
      m_legend(window.legend()),
      m_suspects(window.suspects()),
      m_legendSelected(window.legendSelectedIndex()),
      m_suspectSelected(window.suspectSelectedIndex())
{
}

void ClearTablesCommand::redo()
{
    ClearTables(m_window.suspects(), m_window.legend());
    m_window.suspectRowsChanged();
    m_window.legendRowsChanged();
}

void ClearTablesCommand::undo()
{
    m_window.suspects() = m_suspects;
    m_window.legend() = m_legend;
    m_window.suspectRowsChanged();
    m_window.legendRowsChanged();
    if (m_window.legend().isValidIndex(m_legendSelected))
        ShowLegendRow(m_window, m_legendSelected);
    else if (m_window.suspects().isValidIndex(m_suspectSelected))
        m_window.selectSuspectRow(m_suspectSelected);
}

// ---- DeleteLegendRowCommand

DeleteLegendRowCommand::DeleteLegendRowCommand(MainWindow& window, int index)
    : QUndoCommand(QStringLiteral("删除标号“%1”").arg(window.legend().row(index).numeral)),
      m_window(window),
      m_index(index),
      m_row(window.legend().row(index))
{
}

void DeleteLegendRowCommand::redo()
{
    if (DeleteLegendRow(m_window.legend(), m_index))
        m_window.legendRowsChanged();
}

void DeleteLegendRowCommand::undo()
{
    InsertRow(m_window.legend(), m_index, m_row);
    m_window.legendRowsChanged();
    ShowLegendRow(m_window, std::min(m_index, m_window.legend().rowCount() - 1));
}

// ---- MoveSuspectCommand

MoveSuspectCommand::MoveSuspectCommand(MainWindow& window, int suspectIndex)
    : QUndoCommand(QStringLiteral("添加“%1”至图例说明").arg(window.suspects().row(suspectIndex).numeral)),
      m_window(window),
      m_index(suspectIndex),
      m_suspect(window.suspects().row(suspectIndex))
{
}

void MoveSuspectCommand::redo()
{
    if (MoveSuspectToLegend(m_window.suspects(), m_window.legend(), m_index)) {
        m_window.suspectRowsChanged();
        m_window.legendRowsChanged();
    }
}

void MoveSuspectCommand::undo()
{
    LegendTable& legend = m_window.legend();
    if (!legend.isEmpty() && legend.row(legend.rowCount() - 1).numeral == m_suspect.numeral)
        legend.deleteRow(legend.rowCount() - 1);
    InsertRow(m_window.suspects(), m_index, m_suspect);
    m_window.suspectRowsChanged();
    m_window.legendRowsChanged();
    m_window.selectSuspectRow(std::min(m_index, m_window.suspects().rowCount() - 1));
}

// ---- SortLegendCommand

SortLegendCommand::SortLegendCommand(MainWindow& window, bool ascending)
    : QUndoCommand(QStringLiteral("按标号排序")),
      m_window(window),
      m_ascending(ascending),
      m_selected(window.legendSelectedIndex())
{
    // The order SortLegendByNumeral gives: the same stable sort, on places.
    const LegendTable& legend = window.legend();
    m_order.resize(static_cast<size_t>(legend.rowCount()));
    std::iota(m_order.begin(), m_order.end(), 0);
    std::stable_sort(m_order.begin(), m_order.end(), [&legend, ascending](int a, int b) {
        const QString& first = legend.row(a).numeral;
        const QString& second = legend.row(b).numeral;
        return ascending ? LegendNumeralLess(first, second) : LegendNumeralLess(second, first);
    });
    m_inverse.resize(m_order.size());
    for (size_t i = 0; i < m_order.size(); ++i)
        m_inverse[static_cast<size_t>(m_order[i])] = static_cast<int>(i);
}

bool SortLegendCommand::movesRows() const
{
    for (size_t i = 0; i < m_order.size(); ++i) {
        if (m_order[i] != static_cast<int>(i))
            return true;
    }
    return false;
}

void SortLegendCommand::reorder(const std::vector<int>& order)
{
    LegendTable& legend = m_window.legend();
    if (static_cast<size_t>(legend.rowCount()) != order.size())
        return;
    std::vector<LegendEntry> rows;
    rows.reserve(order.size());
    for (const int from : order)
        rows.push_back(std::move(legend.rows()[static_cast<size_t>(from)]));
    legend.rows() = std::move(rows);
    m_window.legendRowsChanged();
}

void SortLegendCommand::redo()
{
    reorder(m_order);
    m_window.legendSortAscending = !m_ascending;
}

void SortLegendCommand::undo()
{
    reorder(m_inverse);
    m_window.legendSortAscending = m_ascending;
    ShowLegendRow(m_window, m_selected);
}

// ---- StepNameCommand

namespace {
constexpr int StepNameId = 1;
}

StepNameCommand::StepNameCommand(MainWindow& window, int index, QString name)
    : QUndoCommand(QStringLiteral("修改标号“%1”的名称").arg(window.legend().row(index).numeral)),
      m_window(window),
      m_index(index),
      m_before(window.legend().row(index).name),
      m_after(std::move(name))
{
}

int StepNameCommand::id() const
{
    return StepNameId;
}

bool StepNameCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const StepNameCommand*>(other);
    if (next->m_index != m_index)
        return false;
    m_after = next->m_after;
    setObsolete(m_after == m_before);
    return true;
}

void StepNameCommand::setName(const QString& name)
{
    if (!m_window.legend().isValidIndex(m_index))
        return;
    m_window.legend().row(m_index).name = name;
    m_window.legendValuesChanged();
    ShowLegendRow(m_window, m_index);
}

void StepNameCommand::redo()
{
    setName(m_after);
}

void StepNameCommand::undo()
{
    setName(m_before);
}

// ---- NameRowsCommand

NameRowsCommand::NameRowsCommand(MainWindow& window, const QString& numeral, QString name)
    : QUndoCommand(QStringLiteral("添加标号名称")), m_window(window), m_name(std::move(name))
{
    // As NameRowsWithNumeral: an empty numeral names no row.
    if (numeral.isEmpty())
        return;
    const LegendTable& legend = window.legend();
    for (int i = 0; i < legend.rowCount(); ++i) {
        if (legend.row(i).numeral == numeral)
            m_rows.push_back({i, legend.row(i).name});
    }
}

bool NameRowsCommand::changesRows() const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [this](const Named& row) { return row.before != m_name; });
}

void NameRowsCommand::redo()
{
    for (const Named& row : m_rows) {
        if (m_window.legend().isValidIndex(row.index))
            m_window.legend().row(row.index).name = m_name;
    }
    m_window.legendValuesChanged();
}

void NameRowsCommand::undo()
{
    for (const Named& row : m_rows) {
        if (m_window.legend().isValidIndex(row.index))
            m_window.legend().row(row.index).name = row.before;
    }
    m_window.legendValuesChanged();
    if (!m_rows.empty())
        ShowLegendRow(m_window, m_rows.front().index);
}

}  // namespace vorlane
