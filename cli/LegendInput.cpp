#include "cli/LegendInput.h"

#include "core/legend/LegendForm.h"
#include "core/legend/LegendText.h"
#include "core/text/PastedText.h"

namespace vorlane {

LegendTable ReadGivenLegend(QStringView text, bool strict)
{
    // The import dialog's memo keeps the legend's line breaks as the editor does.
    const QString memo = EditorLineBreaks(text);
    return strict ? ReadLegendText(memo) : ReadLegendInAnyForm(memo).legend;
}

}  // namespace vorlane
