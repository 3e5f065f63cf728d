// Legend import, export and editing commands of the main window. Each edit
// is one step of the legend history.
#include "app/window/MainWindow.h"

#include "app/editor/DocumentEditor.h"
#include "app/legend/LegendImportDialog.h"
#include "app/legend/LegendUndo.h"
#include "app/legend/TableModels.h"
#include "app/shell/Clipboard.h"
#include "core/legend/LegendEditing.h"
#include "core/legend/LegendParagraph.h"
#include "core/legend/LegendRecognition.h"
#include "core/legend/LegendText.h"

#include <QUndoStack>

#include <memory>

namespace vorlane {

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

void MainWindow::importLegend()
{
    // The legend is replaced only when the dialog's "导入" was pressed;
    // closing the dialog any other way keeps the legend as it was, names
    // captured by hand included.
    if (m_importDialog->exec() != QDialog::Accepted)
        return;
    legendHistory->push(
        new ReplaceLegendCommand(*this, ImportedRows(m_importDialog->legendText()), QStringLiteral("导入图例说明")));
}

bool MainWindow::prefillLegendFromText()
{
    const LegendParagraph paragraph = FindLegendParagraph(editor->readText());
    if (!paragraph.found)
        return false;
    m_importDialog->setLegendText(WriteRecognizedLegend(paragraph.legend));
    return true;
}

void MainWindow::extractLegend()
{
    if (!prefillLegendFromText()) {
        showMessage(NoLegendParagraphMessage);
        return;
    }
    importLegend();
}

void MainWindow::importLegendFromClipboard()
{
    legendHistory->push(
        new ReplaceLegendCommand(*this, ImportedRows(ReadClipboardText()), QStringLiteral("从剪切板导入图例说明")));
}

void MainWindow::copyLegend()
{
    // A clipboard failure escapes to the error box, and no confirmation follows.
    WriteClipboardText(WriteLegendText(legend()));
    showMessage(QStringLiteral("图例说明已经复制到剪切板！"));
}

void MainWindow::generateLegend()
{
    LegendGeneration generation = GenerateLegend(editor->readText());
    if (!generation.generated) {
        showMessage(generation.message);
        return;
    }
    legendHistory->push(
        new ReplaceLegendCommand(*this, std::move(generation.legend), QStringLiteral("自动生成标号数字")));
}

void MainWindow::clearTables()
{
    // Emptying empty tables is no step.
    if (legend().isEmpty() && suspects().isEmpty())
        return;
    legendHistory->push(new ClearTablesCommand(*this));
}

void MainWindow::deleteLegendRow()
{
    const int index = legendSelectedIndex();
    if (legend().isValidIndex(index))
        legendHistory->push(new DeleteLegendRowCommand(*this, index));
}

void MainWindow::addSuspectToLegend()
{
    const int index = suspectSelectedIndex();
    if (suspects().isValidIndex(index))
        legendHistory->push(new MoveSuspectCommand(*this, index));
}

void MainWindow::sortLegendByColumn(int column)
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

}  // namespace vorlane
