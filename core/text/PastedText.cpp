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

}  // namespace vorlane
