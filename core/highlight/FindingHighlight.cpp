#include "core/highlight/FindingHighlight.h"

#include <algorithm>

namespace vorlane {

namespace {

// Line breaks in text[from, to) the way the editor counts them: CR LF once,
// a lone CR or LF once.
qsizetype BreaksIn(QStringView text, qsizetype from, qsizetype to)
{
    qsizetype breaks = 0;
    for (qsizetype k = from; k < to; ++k) {
        const char16_t c = text[k].unicode();
        if (c == u'\n' || (c == u'\r' && !(k + 1 < text.size() && text[k + 1].unicode() == u'\n')))
            ++breaks;
    }
    return breaks;
}

}  // namespace

std::vector<HLColorRange> FindingHighlight(QStringView text, const Finding& finding)
{
    std::vector<HLColorRange> ranges;
    ranges.reserve(finding.places.size());
    RichPositionCursor cursor(text);
    TextIndex last = 0;
    for (const FindingPlace& place : finding.places) {
        if (place.index < 1 || place.index > text.size())
            continue;
        const qsizetype from = place.index - 1;
        const qsizetype to = std::min(text.size(), from + std::max<qsizetype>(0, place.length));
        // Places come in text order; one out of order is converted on its own.
        const RichPosition position = place.index >= last ? cursor.map(place.index) : ToRichPosition(text, place.index);
        last = std::max(last, place.index);
        ranges.push_back({position, (to - from) - BreaksIn(text, from, to), HighlightColor::Finding});
    }
    return ranges;
}

}  // namespace vorlane
