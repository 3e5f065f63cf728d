#pragma once

#include "core/findings/FindingCollector.h"
#include "core/findings/PairFindings.h"

#include <QStringView>

#include <optional>

namespace vorlane::findings {

// The body of the 附图说明 section: from the end of its heading (a line
// that reads 附图说明, with or without a paragraph number, Markdown marks or a
// colon) to the next section heading (具体实施方式 …) or the end.
std::optional<Span> DrawingsSection(QStringView text);

// Compares the figures that `drawings` describes (entries that start with
// 「图1为」, 「图1是」, 「图1、图2为」 …) with the figures cited anywhere else
// (「如图3所示」, 「图2和图3」, 「图4-6」, 「图2、3」, 「图1至图3」, 「图3a」):
// figure-not-described for each figure cited and not described,
// figure-not-cited for each described and never cited. A lettered figure
// (图3a) matches its number alone either way. A section that describes a
// single figure needs no citation of it.
void FindFigureFindings(QStringView text, Span drawings, FindingCollector& out);

}  // namespace vorlane::findings
