#pragma once

#include "core/text/CharClass.h"
#include "core/text/Regex.h"

#include <QStringView>

#include <vector>

namespace vorlane {

// Paragraph numbers of a description, as the patent office prints them: a
// run of ASCII digits written directly between an opening bracket "[", "【"
// or "［" and a closing bracket "]", "】" or "］" (any opener with any closer,
// since converted texts mix them), as in 「[0024]」 and 「【0024】」. Only the
// digit run is the paragraph number; the brackets are not part of it.

inline bool IsParagraphNumberOpener(QChar c)
{
    return (ClassesOf(c) & chars::ParagraphOpen) != 0;
}

inline bool IsParagraphNumberCloser(QChar c)
{
    return (ClassesOf(c) & chars::ParagraphClose) != 0;
}

// True when the digit run [offset, offset + length) of `text` (0-based, a
// maximal run of ASCII digits) is a paragraph number.
inline bool IsParagraphNumber(QStringView text, qsizetype offset, qsizetype length)
{
    const qsizetype end = offset + length;
    return offset > 0 && end < text.size() && IsParagraphNumberOpener(text[offset - 1])
           && IsParagraphNumberCloser(text[end]);
}

// The digit runs of `text` that are paragraph numbers, in text order; each
// Match spans the digits only (1-based index, as every Match).
std::vector<Match> ParagraphNumberSpans(QStringView text);

// The length of the paragraph-number token (opener, digits, closer) that
// starts at the 0-based `offset` of `text`, or 0 when none starts there.
// `minDigits`: a reader that must not take a short reference such as 「[1]」
// for a paragraph number asks for the office's four digits.
qsizetype ParagraphNumberTokenAt(QStringView text, qsizetype offset, int minDigits = 1);

}  // namespace vorlane
