/*
 * Carries out the legend edits as undo commands on a Work. Each constructor copies from the work
 * what undo will need (whole tables, one row, old names, or the sort's permutation), so a command
 * must be built before its change reaches the work. redo() writes the new state through Work's
 * setters and undo() writes the saved state back, then shows a row. Each command keeps a reference
 * to the Work, so the work must outlive the undo history holding it.
 */
#include "app/legend/LegendUndo.h"

#include "app/work/Work.h"
#include "core/legend/LegendEditing.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace vorlane {

// ---- ReplaceLegendCommand

ReplaceLegendCommand::ReplaceLegendCommand(Work& work, LegendTable rows, const QString& text, int selected)
    : QUndoCommand(text), m_work(work), m_before(work.legend()), m_after(std::move(rows)), m_selected(selected)
{
}

void ReplaceLegendCommand::redo()
{
    // Only the rows given to the constructor are applied; m_before was copied from work.legend()
    // when the command was built.
    m_work.setLegend(m_after);
}

void ReplaceLegendCommand::undo()
{
    m_work.setLegend(m_before);
    // Only undo moves the view; redo leaves the selection to the work's own row signals.
    m_work.showLegendRow(m_selected);
}

// ---- ClearTablesCommand

ClearTablesCommand::ClearTablesCommand(Work& work, int legendSelected, int suspectSelected)
    : QUndoCommand(QStringLiteral("清除所有标号")),
      m_work(work),
      m_legend(work.legend()),
      m_suspects(work.suspects()),
      m_legendSelected(legendSelected),
      m_suspectSelected(suspectSelected),
      m_analysis(work.snapshot())
{
}

void ClearTablesCommand::redo()
{
    // No findings stay without the legend they were found with.
    m_work.dropAnalysis();
    // Suspects are emptied before the legend, and the analysis is dropped before either table
    // changes.
    m_work.setSuspects({});
    m_work.setLegend({});
}

void ClearTablesCommand::undo()
{
    // The tables are restored in the opposite order to redo: suspects first, then the legend, and
    // the analysis only once both are back.
    m_work.setSuspects(m_suspects);
    m_work.setLegend(m_legend);
    // The findings come back with the rows they were found with, unless the
    // text or the options changed since (then the lists say they are out of date).
    m_work.restoreAnalysis(m_analysis);
    // If the saved legend selection is not a row of the restored legend (for example -1, or an
    // empty legend), the suspect selection is shown instead.
    if (m_work.legend().isValidIndex(m_legendSelected))
        m_work.showLegendRow(m_legendSelected);
    else
        m_work.showSuspectRow(m_suspectSelected);
}

// ---- DeleteLegendRowCommand

DeleteLegendRowCommand::DeleteLegendRowCommand(Work& work, int index)
    : QUndoCommand(QStringLiteral("删除标号“%1”").arg(work.legend().row(index).numeral)),
      m_work(work),
      m_index(index),
      m_row(work.legend().row(index))
{
}

void DeleteLegendRowCommand::redo()
{
    // The constructor reads row(index), so the index must be valid when the command is built; the
    // copied row is what undo puts back at the same place.
    m_work.removeLegendRow(m_index);
}

void DeleteLegendRowCommand::undo()
{
    m_work.insertLegendRow(m_index, m_row);
    // The shown index is clamped to the last row of the table after the insert.
    m_work.showLegendRow(std::min(m_index, m_work.legend().rowCount() - 1));
}

// ---- MoveSuspectCommand

MoveSuspectCommand::MoveSuspectCommand(Work& work, int suspectIndex)
    : QUndoCommand(QStringLiteral("添加“%1”至图例说明").arg(work.suspects().row(suspectIndex).numeral)),
      m_work(work),
      m_index(suspectIndex),
      m_suspect(work.suspects().row(suspectIndex))
{
}

void MoveSuspectCommand::redo()
{
    // The move is tried on copies of both tables; if MoveSuspectToLegend returns false, neither
    // table of the work is touched.
    SuspectTable suspects = m_work.suspects();
    LegendTable legend = m_work.legend();
    if (!MoveSuspectToLegend(suspects, legend, m_index))
        return;
    m_work.setSuspects(std::move(suspects));
    m_work.setLegend(std::move(legend));
}

void MoveSuspectCommand::undo()
{
    const LegendTable& legend = m_work.legend();
    // The last legend row is removed only if its numeral equals the moved suspect's; the suspect
    // is reinserted either way.
    if (!legend.isEmpty() && legend.row(legend.rowCount() - 1).numeral == m_suspect.numeral)
        m_work.removeLegendRow(legend.rowCount() - 1);
    m_work.insertSuspectRow(m_index, m_suspect);
    m_work.showSuspectRow(std::min(m_index, m_work.suspects().rowCount() - 1));
}

// ---- SortLegendCommand

SortLegendCommand::SortLegendCommand(Work& work, bool ascending, int selected)
    : QUndoCommand(QStringLiteral("按标号排序")), m_work(work), m_ascending(ascending), m_selected(selected)
{
    // The order SortLegendByNumeral gives: the same stable sort, on places.
    const LegendTable& legend = work.legend();
    // m_order starts as 0, 1, …, n−1 and is then sorted by numeral; stable_sort keeps rows with
    // equal numerals in their old order.
    m_order.resize(static_cast<size_t>(legend.rowCount()));
    std::iota(m_order.begin(), m_order.end(), 0);
    std::stable_sort(m_order.begin(), m_order.end(), [&legend, ascending](int a, int b) {
        const QString& first = legend.row(a).numeral;
        const QString& second = legend.row(b).numeral;
        // Descending order uses the same comparison with its arguments swapped.
        return ascending ? LegendNumeralLess(first, second) : LegendNumeralLess(second, first);
    });
    // Worked example: if the sort gives m_order = [1, 2, 0], old row 0 ends at place 2, so
    // m_inverse = [2, 0, 1].
    m_inverse.resize(m_order.size());
    for (size_t i = 0; i < m_order.size(); ++i)
        m_inverse[static_cast<size_t>(m_order[i])] = static_cast<int>(i);
}

bool SortLegendCommand::movesRows() const
{
    // For an empty or one-row legend the loop has nothing to check and the result is false.
    for (size_t i = 0; i < m_order.size(); ++i) {
        if (m_order[i] != static_cast<int>(i))
            return true;
    }
    return false;
}

void SortLegendCommand::redo()
{
    m_work.reorderLegend(m_order);
    // The flag is flipped so that the next sort runs the other way; undo puts back the direction
    // this sort used.
    m_work.setLegendSortAscending(!m_ascending);
}

void SortLegendCommand::undo()
{
    // Reordering by the inverse puts each row back at its old place, and the row's current data
    // goes with it.
    m_work.reorderLegend(m_inverse);
    m_work.setLegendSortAscending(m_ascending);
    m_work.showLegendRow(m_selected);
}

// ---- StepNameCommand

namespace {
// QUndoStack calls mergeWith only between commands with the same id, which is what makes the
// static_cast in mergeWith hold.
constexpr int StepNameId = 1;
}

StepNameCommand::StepNameCommand(Work& work, int index, QString name)
    : QUndoCommand(QStringLiteral("修改标号“%1”的名称").arg(work.legend().row(index).numeral)),
      m_work(work),
      m_index(index),
      m_before(work.legend().row(index).name),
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
    // A step on another row starts its own undo step.
    if (next->m_index != m_index)
        return false;
    // The first step's m_before is kept and the newest m_after is taken. Example: "A" → "AB" → "A"
    // ends equal, so the merged command is marked obsolete and the stack drops it.
    m_after = next->m_after;
    setObsolete(m_after == m_before);
    return true;
}

void StepNameCommand::setName(const QString& name)
{
    // Both undo and redo select the row whose name changed.
    m_work.setLegendName(m_index, name);
    m_work.showLegendRow(m_index);
}

void StepNameCommand::redo()
{
    setName(m_after);
}

void StepNameCommand::undo()
{
    setName(m_before);
}

// ---- EditLegendCellCommand

EditLegendCellCommand::EditLegendCellCommand(Work& work, int index, Field field, QString text)
    : QUndoCommand(field == Field::Numeral
                       ? QStringLiteral("修改标号“%1”").arg(work.legend().row(index).numeral)
                       : QStringLiteral("修改标号“%1”的名称").arg(work.legend().row(index).numeral)),
      m_work(work),
      m_index(index),
      m_field(field),
      m_before(field == Field::Numeral ? work.legend().row(index).numeral : work.legend().row(index).name),
      m_after(std::move(text))
{
}

void EditLegendCellCommand::set(const QString& text)
{
    // m_field was fixed in the constructor, the same choice that decided whether m_before holds
    // the numeral or the name.
    if (m_field == Field::Numeral)
        m_work.setLegendNumeral(m_index, text);
    else
        m_work.setLegendName(m_index, text);
    m_work.showLegendRow(m_index);
}

void EditLegendCellCommand::redo()
{
    set(m_after);
}

void EditLegendCellCommand::undo()
{
    set(m_before);
}

// ---- NameRowsCommand

NameRowsCommand::NameRowsCommand(Work& work, const QString& numeral, QString name)
    : QUndoCommand(QStringLiteral("添加标号名称")), m_work(work), m_name(std::move(name))
{
    // As NameRowsWithNumeral: an empty numeral names no row.
    if (numeral.isEmpty())
        return;
    // Every row whose numeral matches is recorded with its old name; the indexes are fixed now and
    // applied as they are in redo and undo.
    const LegendTable& legend = work.legend();
    for (int i = 0; i < legend.rowCount(); ++i) {
        if (legend.row(i).numeral == numeral)
            m_rows.push_back({i, legend.row(i).name});
    }
}

bool NameRowsCommand::changesRows() const
{
    // any_of over no rows is false, so a numeral that no row has changes nothing.
    return std::any_of(m_rows.begin(), m_rows.end(), [this](const Named& row) { return row.before != m_name; });
}

void NameRowsCommand::redo()
{
    // Every matching row is written, including any that already have the name.
    for (const Named& row : m_rows)
        m_work.setLegendName(row.index, m_name);
}

void NameRowsCommand::undo()
{
    for (const Named& row : m_rows)
        m_work.setLegendName(row.index, row.before);
    // The first matching row is shown; with no matching rows nothing is selected.
    if (!m_rows.empty())
        m_work.showLegendRow(m_rows.front().index);
}

}  // namespace vorlane
