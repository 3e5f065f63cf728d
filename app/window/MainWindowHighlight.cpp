// Highlighting and name capture commands of the main window.
#include "app/window/MainWindow.h"

#include "app/editor/DocumentEditor.h"
#include "app/legend/LegendUndo.h"
#include "app/work/Work.h"
#include "core/highlight/Highlight.h"
#include "core/legend/NameCapture.h"

#include <QColor>

#include <memory>

namespace vorlane {

namespace {

QColor ToQColor(Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Shows the ranges on top of the colours already there and leaves the caret,
// with nothing selected, at the start of the last one. Returns false when
// there was nothing to colour; the selection is then untouched.
bool ApplyHighlight(DocumentEditor& editor, const std::vector<HLColorRange>& ranges)
{
    if (ranges.empty())
        return false;
    std::vector<ColoredRange> colored;
    colored.reserve(ranges.size());
    for (const HLColorRange& r : ranges)
        colored.push_back({r.position, r.length, ToQColor(HighlightRgb(r.color))});
    editor.addColors(colored);
    editor.placeCaret(ranges.back().position);
    return true;
}

// Every colour goes, the caret to the start of the text.
void ResetHighlight(DocumentEditor& editor)
{
    editor.clearColors();
    editor.placeCaret(0);
}

}  // namespace

void MainWindow::highlightSuspect()
{
    ResetHighlight(*editor);
    try {
        ApplyHighlight(*editor, work->suspectRowPlaces(suspectSelectedIndex()));
    } catch (...) {
        // A highlight that fails simply ends; what is coloured stays.
    }
}

void MainWindow::highlightLegendRow()
{
    ResetHighlight(*editor);
    try {
        ApplyHighlight(*editor, work->legendRowPlaces(legendSelectedIndex()));
    } catch (...) {
        // A highlight that fails simply ends; what is coloured stays.
    }
}

void MainWindow::captureLongerName()
{
    captureName(NameStep::Longer);
}

void MainWindow::captureShorterName()
{
    captureName(NameStep::Shorter);
}

void MainWindow::captureName(NameStep step)
{
    const int index = legendSelectedIndex();
    if (!work->legend().isValidIndex(index))
        return;
    const LegendEntry& row = work->legend().row(index);
    const std::optional<QString> name = SteppedName(work->text(), row.numeral, row.name, step, work->options().check);
    if (!name)
        return;
    // The step shows the row's new highlight.
    work->legendHistory().push(new StepNameCommand(*work, index, *name));
}

void MainWindow::nameRowsFromSelection()
{
    const RichPosition end = editor->selectionStart() + editor->selectionLength();
    const QString numeral = NumeralAfterSelection(work->text(), end);
    auto naming = std::make_unique<NameRowsCommand>(*work, numeral, editor->selectedText());
    if (naming->changesRows())
        work->legendHistory().push(naming.release());
}

void MainWindow::highlightFigures()
{
    ApplyHighlight(*editor, FigureReferenceHighlight(work->text()));
}

}  // namespace vorlane
