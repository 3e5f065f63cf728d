#include "core/text/PastedText.h"

#include "core/text/Normalize.h"

namespace vorlane {

namespace {

// The editor starts a new block at CR, LF, U+2029 and its frame marks U+FDD0
// and U+FDD1, and keeps U+2028 as a break inside a block; it reads each of
// them back as CR LF.
bool IsSingleBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

}  // namespace

QString EditorLineBreaks(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16 + 2);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (!IsSingleBreak(c)) {
            out.append(text[i]);
            continue;
        }
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        out.append(u"\r\n");
    }
    return out;
}

QString PastedText(QStringView text)
{
    return NormalizeText(EditorLineBreaks(text));
}

std::vector<qsizetype> PastedTextSources(QStringView text, const std::vector<qsizetype>& pastedIndexes)
{
    std::vector<std::pair<qsizetype, qsizetype>> dropped;
    NormalizeText(EditorLineBreaks(text), dropped);
    std::vector<qsizetype> sources(pastedIndexes.size(), text.size());
    // One walk over the text, its units with their breaks made CR LF (index
    // `broken`) and the pasted text (index `pasted`) side by side.
    const qsizetype n = text.size();
    size_t query = 0;
    size_t drop = 0;
    qsizetype broken = 0;
    qsizetype pasted = 0;
    for (qsizetype i = 0; i < n && query < pastedIndexes.size();) {
        const char16_t c = text[i].unicode();
        qsizetype width = 1;
        qsizetype brokenWidth = 1;
        if (IsSingleBreak(c)) {
            brokenWidth = 2;
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                width = 2;
        }
        for (qsizetype b = broken; b < broken + brokenWidth; ++b) {
            while (drop < dropped.size() && dropped[drop].second <= b)
                ++drop;
            if (drop < dropped.size() && dropped[drop].first <= b)
                continue;
            while (query < pastedIndexes.size() && pastedIndexes[query] <= pasted)
                sources[query++] = i;
            ++pasted;
        }
        i += width;
        broken += brokenWidth;
    }
    return sources;
}

}  // namespace vorlane
