#include "core/text/DocumentText.h"

namespace vorlane {

DocumentMode DocumentModeOf(QStringView text)
{
    return Contains(text, ClaimsKeyword) ? DocumentMode::Claims : DocumentMode::Description;
}

RichPosition RichPositionCursor::map(TextIndex i)
{
    // The position is (i - 1) minus the line breaks in the first i - 1 code
    // units: a CR LF pair counts once, a lone CR or LF once.
    const qsizetype target = qBound<qsizetype>(0, i - 1, m_text.size());
    const QChar* d = m_text.data();
    const qsizetype n = m_text.size();
    while (m_scanned < target) {
        const char16_t c = d[m_scanned].unicode();
        if (c == u'\n' || (c == u'\r' && !(m_scanned + 1 < n && d[m_scanned + 1].unicode() == u'\n')))
            ++m_breaks;
        ++m_scanned;
    }
    return (i - 1) - m_breaks;
}

RichPosition ToRichPosition(QStringView text, TextIndex i)
{
    return RichPositionCursor(text).map(i);
}

std::vector<RichPosition> ToRichPositions(QStringView text, const std::vector<TextIndex>& ascending)
{
    std::vector<RichPosition> out;
    out.reserve(ascending.size());
    RichPositionCursor cursor(text);
    for (const TextIndex i : ascending)
        out.push_back(cursor.map(i));
    return out;
}

TextIndex ToTextIndex(QStringView text, RichPosition p)
{
    return ToTextIndexes(text, {p}).front();
}

std::vector<TextIndex> ToTextIndexes(QStringView text, const std::vector<RichPosition>& ascending)
{
    // Each CR LF pair is one position in the editor and two code units here.
    std::vector<TextIndex> out;
    out.reserve(ascending.size());
    const qsizetype n = text.size();
    qsizetype k = 0;
    RichPosition pos = 0;
    for (const RichPosition p : ascending) {
        for (; pos < p && k < n; ++pos) {
            if (text[k] == u'\r' && k + 1 < n && text[k + 1] == u'\n')
                k += 2;
            else
                ++k;
        }
        out.push_back(k + 1 + (p - pos));  // positions past the end count one each
    }
    return out;
}

bool IsFigureNumber(QStringView text, TextIndex index)
{
    return index >= 2 && index - 2 < text.size() && text[index - 2] == u'图';
}

QStringView ClaimLineBody(QStringView line)
{
    const qsizetype comma = line.indexOf(u'，');
    return comma < 0 ? line : line.sliced(comma + 1);
}

std::vector<Match> ScanNumerals(QStringView text)
{
    std::vector<Match> out;
    ForEachNumeral(text, [&out](const Match& m) { out.push_back(m); });
    return out;
}

}  // namespace vorlane
