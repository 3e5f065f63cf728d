#pragma once

#include "core/findings/Finding.h"

#include <QStringView>

#include <optional>

namespace vorlane {

// Where a place's own text stands in its excerpt, [begin, end) in code units
// of `place.excerpt`.
struct ExcerptSpan {
    qsizetype begin = 0;
    qsizetype end = 0;
    friend bool operator==(const ExcerptSpan&, const ExcerptSpan&) = default;
};

// The place's text (`place.length` code units of `text` from `place.index`)
// located in `place.excerpt`: the occurrence whose surrounding excerpt text,
// without the cut marks "…", is the text around the place; failing that,
// the only occurrence. Unset when the place is outside `text`, has no length, or
// cannot be told apart in its excerpt.
std::optional<ExcerptSpan> PlaceInExcerpt(QStringView text, const FindingPlace& place);

}  // namespace vorlane
