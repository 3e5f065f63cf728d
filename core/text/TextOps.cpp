#include "core/text/TextOps.h"

#include <algorithm>

namespace vorlane {

qsizetype IndexOf(QStringView text, QStringView needle, qsizetype from)
{
    if (needle.isEmpty())
        return -1;
    // Jump from one occurrence of the needle's first code unit to the next
    // (a vectorised search) and compare there: over a long text several times
    // faster than the general search, and over the short texts of a claim
    // frame it has nothing to set up, as long as that code unit is not too
    // common. Where it turns out to be (one in every 32 code units), the
    // general search takes over.
    const QChar first = needle.front();
    const qsizetype last = text.size() - needle.size();
    qsizetype misses = 0;
    for (qsizetype at = std::max<qsizetype>(from, 0); at <= last; ++at) {
        at = text.indexOf(first, at);
        if (at < 0 || at > last)
            return -1;
        if (text.sliced(at, needle.size()) == needle)
            return at;
        if (++misses >= 64 && at - from < misses * 32)
            return text.indexOf(needle, at + 1, Qt::CaseSensitive);
    }
    return -1;
}

QString Copy(QStringView text, qsizetype index, qsizetype count)
{
    if (index < 1)
        index = 1;
    if (index > text.size() || count <= 0)
        return QString();
    const qsizetype from = index - 1;
    return text.mid(from, qMin(count, text.size() - from)).toString();
}

QStringView TrimView(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlankUnit(text[begin]))
        ++begin;
    while (end > begin && IsBlankUnit(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QString Trim(QStringView text)
{
    return TrimView(text).toString();
}

QString ReplaceAll(QStringView text, QStringView find, QStringView replacement)
{
    if (find.isEmpty())
        return text.toString();
    QString out;
    qsizetype from = 0;
    qsizetype at = text.indexOf(find, from, Qt::CaseSensitive);
    if (at < 0)
        return text.toString();
    out.reserve(text.size());
    while (at >= 0) {
        out.append(text.sliced(from, at - from));
        out.append(replacement);
        from = at + find.size();
        at = text.indexOf(find, from, Qt::CaseSensitive);
    }
    out.append(text.sliced(from));
    return out;
}

std::vector<LineSpan> SplitLineSpans(QStringView text)
{
    std::vector<LineSpan> lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' || c == u'\n') {
            lines.push_back({start, i - start});
            if (c == u'\r' && i + 1 < n && text[i + 1].unicode() == u'\n')
                ++i;
            ++i;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        lines.push_back({start, n - start});
    return lines;
}

QStringList SplitLines(QStringView text)
{
    QStringList out;
    for (const LineSpan& line : SplitLineSpans(text))
        out.append(text.sliced(line.start, line.length).toString());
    return out;
}

}  // namespace vorlane
