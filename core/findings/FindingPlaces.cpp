#include "core/findings/FindingPlaces.h"

#include "core/text/CharClass.h"

#include <algorithm>

namespace vorlane::findings {

std::vector<FindingPlace> MakePlaces(QStringView text, const std::vector<std::pair<qsizetype, qsizetype>>& spans)
{
    std::vector<FindingPlace> out;
    out.reserve(spans.size());
    const qsizetype n = text.size();
    qsizetype line = 1;
    qsizetype lineStart = 0;
    qsizetype scanned = 0;  // code units looked at for breaks
    for (const auto& [offset, length] : spans) {
        // Line breaks before the place: CR LF, a lone CR or a lone LF each
        // end a line.
        while (scanned < offset && scanned < n) {
            const QChar c = text[scanned];
            if (IsLineBreak(c)) {
                if (c == u'\r' && scanned + 1 < n && text[scanned + 1] == u'\n') {
                    if (scanned + 1 >= offset)
                        break;  // the place starts inside a CR LF: keep this line
                    ++scanned;
                }
                ++line;
                lineStart = scanned + 1;
            }
            ++scanned;
        }

        // The excerpt: the place and up to ExcerptContext code units either
        // side within its line, never cutting a surrogate pair.
        qsizetype from = std::max(lineStart, offset - ExcerptContext);
        if (from > lineStart && from < n && text[from].isLowSurrogate())
            --from;
        qsizetype to = std::min(n, offset + length);
        qsizetype lineEnd = to;
        while (lineEnd < n && lineEnd < to + ExcerptContext && !IsLineBreak(text[lineEnd]))
            ++lineEnd;
        const bool cut = lineEnd < n && !IsLineBreak(text[lineEnd]);
        to = lineEnd;
        if (cut && to > 0 && text[to - 1].isHighSurrogate())
            ++to;
        QString excerpt;
        excerpt.reserve(to - from + 2);
        if (from > lineStart)
            excerpt.append(u'…');
        excerpt.append(text.sliced(from, std::max<qsizetype>(0, to - from)));
        if (cut)
            excerpt.append(u'…');

        FindingPlace p;
        p.index = offset + 1;
        p.line = line;
        p.column = offset - lineStart + 1;
        p.length = length;
        p.excerpt = std::move(excerpt);
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace vorlane::findings
