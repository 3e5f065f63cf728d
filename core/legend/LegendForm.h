#pragma once

#include "core/legend/Tables.h"

#include <QStringView>

namespace vorlane {

// A legend the user gives as text (a file, a paste, a batch document's
// "legend"), read by the reader it is written for.
struct GivenLegend {
    LegendTable legend;
    // True: read by legend recognition (RecognizeLegend), the text not being
    // in the program's form; false: read by the program's reader.
    bool recognized = false;
};

// True when a legend text is in the program's form, so that the program's
// reader (ReadLegendText) reads it as meant: every row that reader gives
// has a label as numeral (Labels.h), and legend recognition finds no
// numeral in the text that those rows lack. `program` and `recognized` are
// the two readers' rows of one text. Quoted items (WriteRecognizedLegend)
// are of the program's form.
bool IsInProgramForm(const LegendTable& program, const LegendTable& recognized);

// The rows of a legend text (line breaks as the editor keeps them, see
// EditorLineBreaks): the program's reader's rows, names as written and
// patterns kept, when the text is in the program's form; otherwise the
// recognised rows, so that 「图中：1-筒体；2-侧门」 and the other forms real
// documents use read as tidy-legend reads them.
GivenLegend ReadLegendInAnyForm(QStringView text);

}  // namespace vorlane
