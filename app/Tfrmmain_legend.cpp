// Legend import, export and editing commands of the main window. Each edit
// is one step of the legend history.
#include "app/Tfrmmain.h"

#include "app/Clipboard.h"
#include "app/DocumentEditor.h"
#include "app/LegendUndo.h"
#include "app/TableModels.h"
#include "app/Tfrmintag.h"
#include "core/legend/LegendEditing.h"
#include "core/legend/LegendText.h"

#include <QUndoStack>

#include <memory>

using namespace vorlane;

namespace {

// The rows of a legend text; an import that fails part way keeps the rows
// made so far, silently.
LegendTable ImportedRows(const QString& text)
{
    LegendTable rows;
    try {
        ReadLegendText(text, rows);
    } catch (...) {
    }
    return rows;
}

}  // namespace

void Tfrmmain::SpeedButton1Click()
{
    // The legend is replaced only when the dialog's "导入" was pressed;
    // closing the dialog any other way keeps the legend as it was, names
    // captured by hand included.
    if (frmintag->exec() != QDialog::Accepted)
        return;
    legendHistory->push(
        new ReplaceLegendCommand(*this, ImportedRows(frmintag->legendText()), QStringLiteral("导入图例说明")));
}

void Tfrmmain::N1Click()
{
    legendHistory->push(
        new ReplaceLegendCommand(*this, ImportedRows(ReadClipboardText()), QStringLiteral("从剪切板导入图例说明")));
}

void Tfrmmain::N10Click()
{
    // A clipboard failure escapes to the error box, and no confirmation follows.
    WriteClipboardText(WriteLegendText(legend()));
    showMessage(QStringLiteral("图例说明已经复制到剪切板！"));
}

void Tfrmmain::N6Click()
{
    LegendGeneration generation = GenerateLegend(editor().readText());
    if (!generation.generated) {
        showMessage(generation.message);
        return;
    }
    legendHistory->push(
        new ReplaceLegendCommand(*this, std::move(generation.legend), QStringLiteral("自动生成标号数字")));
}

void Tfrmmain::N5Click()
{
    // Emptying empty tables is no step.
    if (legend().isEmpty() && suspects().isEmpty())
        return;
    legendHistory->push(new ClearTablesCommand(*this));
}

void Tfrmmain::N8Click()
{
    const int index = legendSelectedIndex();
    if (legend().isValidIndex(index))
        legendHistory->push(new DeleteLegendRowCommand(*this, index));
}

void Tfrmmain::N12Click()
{
    const int index = suspectSelectedIndex();
    if (suspects().isValidIndex(index))
        legendHistory->push(new MoveSuspectCommand(*this, index));
}

void Tfrmmain::ListView2ColumnClick(int column)
{
    if (column != LegendModel::NumeralColumn)
        return;
    // The direction flips with every click; a sort that moves no row is no
    // step of the history.
    auto sort = std::make_unique<SortLegendCommand>(*this, legendSortAscending);
    if (sort->movesRows()) {
        legendHistory->push(sort.release());
        return;
    }
    legendSortAscending = !legendSortAscending;
    legendRowsChanged();
}
