#pragma once

#include "core/findings/Finding.h"

#include <QStringView>

#include <utility>
#include <vector>

namespace vorlane::findings {

// Code units of context kept on each side of a place in its excerpt.
inline constexpr qsizetype ExcerptContext = 10;

// The places of spans [offset, offset + length) of `text`, given in
// ascending order of offset: one pass over the text up to the last of them.
std::vector<FindingPlace> MakePlaces(QStringView text, const std::vector<std::pair<qsizetype, qsizetype>>& spans);

}  // namespace vorlane::findings
