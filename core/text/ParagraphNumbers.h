#pragma once

#include "core/text/Regex.h"

#include <QStringView>

#include <vector>

namespace vorlane {

// Paragraph numbers of a description, as the patent office prints them: a
// run of ASCII digits written directly between an opening bracket "[", "【"
// or "［" and a closing bracket "]", "】" or "］" (any opener with any closer,
// since converted texts mix them), as in 「[0024]」 and 「【0024】」. Only the
// digit run is the paragraph number; the brackets are not part of it.

constexpr bool IsParagraphNumberOpener(char16_t c)
{
    return c == u'[' || c == u'【' || c == u'［';
}

constexpr bool IsParagraphNumberCloser(char16_t c)
{
    return c == u']' || c == u'】' || c == u'］';
}

// True when the digit run [offset, offset + length) of `text` (0-based, a
// maximal run of ASCII digits) is a paragraph number.
inline bool IsParagraphNumber(QStringView text, qsizetype offset, qsizetype length)
{
    const qsizetype end = offset + length;
    return offset > 0 && end < text.size() && IsParagraphNumberOpener(text[offset - 1].unicode())
           && IsParagraphNumberCloser(text[end].unicode());
}

// The digit runs of `text` that are paragraph numbers, in text order; each
// Match spans the digits only (1-based index, as every Match).
std::vector<Match> ParagraphNumberSpans(QStringView text);

// The length of the paragraph-number token (opener, digits, closer) that
// starts at the 0-based `offset` of `text`, or 0 when none starts there.
qsizetype ParagraphNumberTokenAt(QStringView text, qsizetype offset);

}  // namespace vorlane
