/*
 * Colours a finding's places in the editor. Recolour clears every colour, asks FindingHighlight
 * for the ranges and adds them in the finding colour; ShowFindingPlaces then puts the caret at the
 * first place.
 */
#include "app/editor/FindingPlacesView.h"

#include "app/editor/DocumentEditor.h"
#include "core/highlight/FindingHighlight.h"

#include <QColor>

#include <vector>

namespace vorlane {

namespace {

// Returns the editor position of the first place; -1 when none lies in the text.
RichPosition Recolour(DocumentEditor& editor, QStringView text, const Finding& finding)
{
    // The colours are cleared before the empty check, so a finding without places in the text
    // leaves no colours.
    editor.clearColors();
    const std::vector<HLColorRange> ranges = FindingHighlight(text, finding);
    if (ranges.empty())
        return -1;
    const Rgb rgb = HighlightRgb(HighlightColor::Finding);
    std::vector<ColoredRange> colored;
    colored.reserve(ranges.size());
    for (const HLColorRange& r : ranges)
        colored.push_back({r.position, r.length, QColor(rgb.red, rgb.green, rgb.blue)});
    editor.addColors(colored);
    return ranges.front().position;
}

}  // namespace

bool ShowFindingPlaces(DocumentEditor& editor, QStringView text, const Finding& finding)
{
    const RichPosition first = Recolour(editor, text, finding);
    // The caret is left untouched when no place lies in the text.
    if (first < 0)
        return false;
    editor.placeCaret(first);
    return true;
}

void RecolourFindingPlaces(DocumentEditor& editor, QStringView text, const Finding& finding)
{
    Recolour(editor, text, finding);
}

}  // namespace vorlane
