#pragma once

#include "core/legend/Tables.h"

#include <QStringView>

namespace vorlane {

// The rows of a legend text given to check, findings or batch (--legend
// FILE, a batch document's "legend"), with its line breaks as the import
// dialog keeps them: in any form that tidy-legend reads
// (ReadLegendInAnyForm); with `strict`, by the program's reader alone. The
// one reading of a given legend for every command.
LegendTable ReadGivenLegend(QStringView text, bool strict);

}  // namespace vorlane
