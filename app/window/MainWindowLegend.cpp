// Legend import, export and editing commands of the main window. Each edit
// is one step of the legend history.
#include "app/window/MainWindow.h"

#include "app/legend/LegendImportDialog.h"
#include "app/legend/LegendUndo.h"
#include "app/legend/TableModels.h"
#include "app/shell/Clipboard.h"
#include "app/work/Work.h"
#include "core/legend/LegendEditing.h"
#include "core/legend/LegendParagraph.h"
#include "core/legend/LegendRecognition.h"
#include "core/legend/LegendText.h"
#include "core/text/TextOps.h"

#include <algorithm>
#include <memory>
#include <optional>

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

bool EveryRowNumbered(const LegendTable& rows)
{
    return std::all_of(rows.begin(), rows.end(), [](const LegendEntry& row) { return !row.numeral.isEmpty(); });
}

// The rows 导入 takes from the dialog: those of the program's own reader when
// every row has its numeral (or with all options off, as the program always
// read it), otherwise those 整理格式 recognises when it finds numerals.
// Nothing when neither reads a numeral out of the text.
std::optional<LegendTable> DialogRows(const QString& text, bool strict)
{
    LegendTable own = ImportedRows(text);
    if (strict || Trim(text).isEmpty() || EveryRowNumbered(own))
        return own;
    LegendTable recognized = RecognizeLegend(text);
    if (std::any_of(recognized.begin(), recognized.end(),
                    [](const LegendEntry& row) { return !row.numeral.isEmpty(); }))
        return recognized;
    return std::nullopt;
}

}  // namespace

void MainWindow::importLegend()
{
    // The legend is replaced only when the dialog's "导入" was pressed;
    // closing the dialog any other way keeps the legend as it was, names
    // captured by hand included. A text of which no numeral is read is
    // said so, and the dialog shows it again.
    const int selected = legendSelectedIndex();
    while (m_importDialog->exec() == QDialog::Accepted) {
        std::optional<LegendTable> rows = DialogRows(m_importDialog->legendText(), work->options().check.isStrict());
        if (rows) {
            work->legendHistory().push(
                new ReplaceLegendCommand(*work, std::move(*rows), QStringLiteral("导入图例说明"), selected));
            return;
        }
        showMessage(QStringLiteral("没有从图例说明中识别出标号。请检查其格式（如“1、底座；2、支架。”），"
                                   "或者按“整理格式”（Ctrl+T）整理后再导入。"));
    }
}

bool MainWindow::prefillLegendFromText()
{
    const LegendParagraph paragraph = FindLegendParagraph(work->text());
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
    work->legendHistory().push(new ReplaceLegendCommand(*work, ImportedRows(ReadClipboardText()),
                                                        QStringLiteral("从剪贴板导入图例说明"), legendSelectedIndex()));
}

void MainWindow::copyLegend()
{
    // A clipboard failure escapes to the error box, and no confirmation follows.
    WriteClipboardText(WriteLegendText(work->legend()));
    showMessage(QStringLiteral("图例说明已经复制到剪切板！"));
}

void MainWindow::generateLegend()
{
    LegendGeneration generation = GenerateLegend(work->text());
    if (!generation.generated) {
        showMessage(generation.message);
        return;
    }
    work->legendHistory().push(new ReplaceLegendCommand(*work, std::move(generation.legend),
                                                        QStringLiteral("自动生成标号数字"), legendSelectedIndex()));
}

void MainWindow::clearTables()
{
    // Emptying empty tables is no step.
    if (work->legend().isEmpty() && work->suspects().isEmpty())
        return;
    work->legendHistory().push(new ClearTablesCommand(*work, legendSelectedIndex(), suspectSelectedIndex()));
}

void MainWindow::deleteLegendRow()
{
    const int index = legendSelectedIndex();
    if (work->legend().isValidIndex(index))
        work->legendHistory().push(new DeleteLegendRowCommand(*work, index));
}

void MainWindow::addSuspectToLegend()
{
    const int index = suspectSelectedIndex();
    if (work->suspects().isValidIndex(index))
        work->legendHistory().push(new MoveSuspectCommand(*work, index));
}

void MainWindow::sortLegendByColumn(int column)
{
    if (column != LegendModel::NumeralColumn)
        return;
    // The direction flips with every click; a sort that moves no row is no
    // step of the history.
    auto sort = std::make_unique<SortLegendCommand>(*work, work->legendSortAscending(), legendSelectedIndex());
    if (sort->movesRows()) {
        work->legendHistory().push(sort.release());
        return;
    }
    work->setLegendSortAscending(!work->legendSortAscending());
}

}  // namespace vorlane
