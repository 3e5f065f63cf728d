#pragma once

#include "app/work/Work.h"
#include "core/legend/Tables.h"

#include <QString>
#include <QUndoCommand>

#include <vector>

namespace vorlane {

class Work;

// The legend edits as undo steps on the work's legend history. The
// window's command works the edit out and pushes the step; redo() applies
// it to the work, also when it is pushed, and undo() puts the tables back
// and shows the row the edit was about (or the one selected before it),
// `selected` being the row selected when the step was made.
// Counts and statuses come back with the rows. The steps rely on every
// change of the rows between them going through the same history; a check
// may change counts and statuses in between, and undo keeps those of rows
// it does not bring back.

// The legend replaced whole: import through the dialog or the clipboard,
// generation.
class ReplaceLegendCommand final : public QUndoCommand {
public:
    ReplaceLegendCommand(Work& work, LegendTable rows, const QString& text, int selected);
    void undo() override;
    void redo() override;

private:
    Work& m_work;
    LegendTable m_before;
    LegendTable m_after;
    int m_selected;
};

// 清除所有标号: both tables emptied.
class ClearTablesCommand final : public QUndoCommand {
public:
    ClearTablesCommand(Work& work, int legendSelected, int suspectSelected);
    void undo() override;
    void redo() override;

private:
    Work& m_work;
    LegendTable m_legend;
    SuspectTable m_suspects;
    int m_legendSelected;
    int m_suspectSelected;
    Work::AnalysisSnapshot m_analysis;  // brought back with the rows
};

// 删除当前标号: the row at an index removed.
class DeleteLegendRowCommand final : public QUndoCommand {
public:
    DeleteLegendRowCommand(Work& work, int index);
    void undo() override;
    void redo() override;

private:
    Work& m_work;
    int m_index;
    LegendEntry m_row;
};

// 添加至图例说明: a suspect numeral becomes the last legend row.
class MoveSuspectCommand final : public QUndoCommand {
public:
    MoveSuspectCommand(Work& work, int suspectIndex);
    void undo() override;
    void redo() override;

private:
    Work& m_work;
    int m_index;
    SuspectEntry m_suspect;
};

// The header sort by numeral, with the flip of the direction flag. Undo
// moves the rows back by their old places, so a check in between keeps its
// counts.
class SortLegendCommand final : public QUndoCommand {
public:
    SortLegendCommand(Work& work, bool ascending, int selected);
    // False when the sort leaves every row where it is.
    bool movesRows() const;
    void undo() override;
    void redo() override;

private:
    Work& m_work;
    bool m_ascending;
    std::vector<int> m_order;    // m_order[i]: the place before the sort of the row sorted to i
    std::vector<int> m_inverse;  // its inverse
    int m_selected;
};

// A name taken by the arrow keys on the selected row. Consecutive steps on
// the same row merge into one undo step, from the name before the first to
// the name after the last (no step at all when they end where they began):
// trying lengths with Left and Right is one capture.
class StepNameCommand final : public QUndoCommand {
public:
    StepNameCommand(Work& work, int index, QString name);
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    void undo() override;
    void redo() override;

private:
    void setName(const QString& name);

    Work& m_work;
    int m_index;
    QString m_before;
    QString m_after;
};

// A legend row's numeral or name edited in place (double-click or F2 on it).
class EditLegendCellCommand final : public QUndoCommand {
public:
    enum class Field { Numeral, Name };
    EditLegendCellCommand(Work& work, int index, Field field, QString text);
    void undo() override;
    void redo() override;

private:
    void set(const QString& text);

    Work& m_work;
    int m_index;
    Field m_field;
    QString m_before;
    QString m_after;
};

// 添加标号名称: the rows of one numeral named after the selection.
class NameRowsCommand final : public QUndoCommand {
public:
    NameRowsCommand(Work& work, const QString& numeral, QString name);
    // False when no row of the numeral gets another name.
    bool changesRows() const;
    void undo() override;
    void redo() override;

private:
    struct Named {
        int index;
        QString before;
    };
    Work& m_work;
    std::vector<Named> m_rows;
    QString m_name;
};

}  // namespace vorlane
