#include "core/text/ParagraphNumbers.h"

#include "core/text/DocumentText.h"

namespace vorlane {

std::vector<Match> ParagraphNumberSpans(QStringView text)
{
    std::vector<Match> out;
    ForEachNumeral(text, [&](const Match& m) {
        if (IsParagraphNumber(text, m.offset(), m.length))
            out.push_back(m);
    });
    return out;
}

qsizetype ParagraphNumberTokenAt(QStringView text, qsizetype offset)
{
    const qsizetype n = text.size();
    if (offset < 0 || offset >= n || !IsParagraphNumberOpener(text[offset].unicode()))
        return 0;
    qsizetype i = offset + 1;
    while (i < n && static_cast<unsigned>(text[i].unicode() - u'0') < 10u)
        ++i;
    if (i == offset + 1 || i >= n || !IsParagraphNumberCloser(text[i].unicode()))
        return 0;
    return i + 1 - offset;
}

}  // namespace vorlane
