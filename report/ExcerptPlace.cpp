/*
 * Finds which occurrence of a finding's own text in its excerpt is the finding itself. Each
 * occurrence, overlapping ones included, is tested against the document text around the place, and
 * the first whose context matches wins.
 */
#include "report/ExcerptPlace.h"

namespace vorlane {

std::optional<ExcerptSpan> PlaceInExcerpt(QStringView text, const FindingPlace& place)
{
    // place.index is 1-based; the check keeps the slice inside text.
    const qsizetype start = place.index - 1;
    if (start < 0 || place.length <= 0 || place.length > text.size() - start)
        return std::nullopt;
    const QStringView own = text.sliced(start, place.length);
    const QStringView excerpt = place.excerpt;

    qsizetype found = -1;
    int occurrences = 0;
    for (qsizetype at = excerpt.indexOf(own); at >= 0; at = excerpt.indexOf(own, at + 1)) {
        ++occurrences;
        if (found < 0)
            found = at;
        QStringView before = excerpt.first(at);
        if (before.startsWith(u'…'))
            before = before.sliced(1);
        QStringView after = excerpt.sliced(at + own.size());
        if (after.endsWith(u'…'))
            after.chop(1);
        const qsizetype end = start + own.size();
        // Example: text "ab支架cd支架", index 7, length 2, excerpt "…cd支架". The occurrence at 3 has
        // "cd" before it once the mark is dropped, and text holds "cd" at 4 and 5. Nothing
        // follows, so the span is [3, 5).
        if (before.size() <= start && text.sliced(start - before.size(), before.size()) == before
            && after.size() <= text.size() - end && text.sliced(end, after.size()) == after)
            return ExcerptSpan{at, at + own.size()};
    }
    if (occurrences == 1)
        return ExcerptSpan{found, found + own.size()};
    return std::nullopt;
}

}  // namespace vorlane
