/*
 * Reads a legend text with both readers and keeps the program reader's rows only when each row's
 * numeral is a label and they cover every numeral that recognition finds. Otherwise it returns the
 * recognised rows, marked as recognised.
 */
#include "core/legend/LegendForm.h"

#include "core/legend/Labels.h"
#include "core/legend/LegendRecognition.h"
#include "core/legend/LegendText.h"

#include <QSet>

#include <algorithm>

namespace vorlane {

bool IsInProgramForm(const LegendTable& program, const LegendTable& recognized)
{
    // An empty program reading never counts, so recognition's rows are used.
    if (program.isEmpty())
        return false;
    // The views point into `program`'s strings and stay valid only while it lives.
    QSet<QStringView> numerals;
    for (const LegendEntry& row : program) {
        const LabelKind kind = ClassifyLabel(row.numeral);
        if (kind == LabelKind::Empty || kind == LabelKind::Other)
            return false;
        numerals.insert(row.numeral);
    }
    return std::all_of(recognized.begin(), recognized.end(),
                       [&](const LegendEntry& row) { return row.numeral.isEmpty() || numerals.contains(row.numeral); });
}

GivenLegend ReadLegendInAnyForm(QStringView text)
{
    LegendTable program = ReadLegendText(text);
    LegendTable recognized = RecognizeLegend(text);
    if (IsInProgramForm(program, recognized))
        return {std::move(program), false};
    return {std::move(recognized), true};
}

}  // namespace vorlane
