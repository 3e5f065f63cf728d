#pragma once

#include "core/legend/Tables.h"

#include <QImage>
#include <QString>

namespace vorlane {

// The status images of the window's lists and of the reports: a warning
// triangle, a green tick, a red cross; None has none.

// As inline SVG markup, `size` CSS pixels square; empty for None.
QString StatusIconSvg(StatusIcon status, int size);

// Drawn on a transparent image `pixels` square; a null image for None.
QImage DrawStatusIcon(StatusIcon status, int pixels);

}  // namespace vorlane
