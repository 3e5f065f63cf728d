/*
 * Makes text fit for XML and HTML output. SafeAt decides, code unit by code unit, whether to keep
 * each one or give U+FFFD. MarkupSafeText applies SafeAt alone, AppendEscaped also turns the five
 * markup characters into references, and Escaped is AppendEscaped on a fresh string.
 */
#include "report/MarkupText.h"

namespace vorlane {

namespace {

bool IsMarkupControl(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || (c >= 0x7F && c <= 0x9F) || c == 0xFFFE
           || c == 0xFFFF;
}

// The code unit at `i` made safe: itself, or U+FFFD.
char16_t SafeAt(QStringView text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    if (IsMarkupControl(c))
        return 0xFFFD;
    // Each half of a pair looks at its neighbour, so both halves of a valid pair stay and each
    // lone half is replaced on its own.
    if (QChar::isHighSurrogate(c))
        return i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()) ? c : char16_t(0xFFFD);
    if (QChar::isLowSurrogate(c))
        return i > 0 && QChar::isHighSurrogate(text[i - 1].unicode()) ? c : char16_t(0xFFFD);
    return c;
}

}  // namespace

QString MarkupSafeText(QStringView text)
{
    // The loop writes every position of the uninitialized buffer.
    QString out(text.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        d[i] = QChar(SafeAt(text, i));
    return out;
}

void AppendEscaped(QString& out, QStringView text)
{
    // The extra eighth is room for references, so escaping does not regrow the string each time.
    out.reserve(out.size() + text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = SafeAt(text, i);
        switch (c) {
        case u'&': out.append(u"&amp;"); break;
        case u'<': out.append(u"&lt;"); break;
        case u'>': out.append(u"&gt;"); break;
        case u'"': out.append(u"&quot;"); break;
        case u'\'': out.append(u"&#39;"); break;
        default: out.append(QChar(c));
        }
    }
}

QString Escaped(QStringView text)
{
    QString out;
    AppendEscaped(out, text);
    return out;
}

}  // namespace vorlane
