/*
 * Finds paragraph numbers: ParagraphNumberSpans keeps each numeral ForEachNumeral reports that
 * sits between brackets, and ParagraphNumberTokenAt measures a whole bracketed token at an offset.
 */
#include "core/text/ParagraphNumbers.h"

#include "core/text/DocumentText.h"

#include <algorithm>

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

qsizetype ParagraphNumberTokenAt(QStringView text, qsizetype offset, int minDigits)
{
    const qsizetype n = text.size();
    if (offset < 0 || offset >= n || !IsParagraphNumberOpener(text[offset]))
        return 0;
    qsizetype i = offset + 1;
    while (i < n && IsAsciiDigit(text[i]))
        ++i;
    // At least one digit is always required; for 「[0024]」 at offset 0, i stops at 5, giving four
    // digits and a length of 6.
    if (i - offset - 1 < std::max(1, minDigits) || i >= n || !IsParagraphNumberCloser(text[i]))
        return 0;
    return i + 1 - offset;
}

}  // namespace vorlane
