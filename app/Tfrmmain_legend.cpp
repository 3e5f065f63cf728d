// Legend import, export and editing commands of the main window.
#include "app/Tfrmmain.h"

#include "app/Clipboard.h"
#include "app/DocumentEditor.h"
#include "app/TableModels.h"
#include "app/Tfrmintag.h"
#include "core/legend/LegendEditing.h"
#include "core/legend/LegendText.h"

using namespace vorlane;

void Tfrmmain::SpeedButton1Click()
{
    // The legend is replaced only when the dialog's "导入" was pressed;
    // closing the dialog any other way keeps the legend as it was, names
    // captured by hand included.
    if (frmintag->exec() != QDialog::Accepted)
        return;
    try {
        ReadLegendText(frmintag->legendText(), legend());
    } catch (...) {
        // An import ends silently with the rows made so far.
    }
    legendRowsChanged();
}

void Tfrmmain::N1Click()
{
    legend().clear();
    try {
        ReadLegendText(ReadClipboardText(), legend());
    } catch (...) {
        // An import ends silently with the rows made so far.
    }
    legendRowsChanged();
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
    legend() = std::move(generation.legend);
    legendRowsChanged();
}

void Tfrmmain::N5Click()
{
    ClearTables(suspects(), legend());
    suspectRowsChanged();
    legendRowsChanged();
}

void Tfrmmain::N8Click()
{
    if (DeleteLegendRow(legend(), legendSelectedIndex()))
        legendRowsChanged();
}

void Tfrmmain::N12Click()
{
    if (MoveSuspectToLegend(suspects(), legend(), suspectSelectedIndex())) {
        suspectRowsChanged();
        legendRowsChanged();
    }
}

void Tfrmmain::ListView2ColumnClick(int column)
{
    if (column != LegendModel::NumeralColumn)
        return;
    SortLegendByNumeral(legend(), legendSortAscending);
    legendSortAscending = !legendSortAscending;
    legendRowsChanged();
}
