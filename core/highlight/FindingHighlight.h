#pragma once

#include "core/findings/Finding.h"
#include "core/highlight/Highlight.h"

#include <QStringView>

#include <vector>

namespace vorlane {

// The places of a finding in `text` (the document text the finding was
// found in) as editor ranges coloured Finding, in the finding's order. A
// place that reaches past the end of the text is cut there; one wholly past
// it gives no range. Cost: linear in the text up to the last place.
std::vector<HLColorRange> FindingHighlight(QStringView text, const Finding& finding);

}  // namespace vorlane
