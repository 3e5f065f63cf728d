/*
 * Finds a word of two or more UTF-16 code units by checking its first and last units at each
 * possible start, eight starts at a time with SSE2, and comparing the middle only where both
 * match; a scalar loop takes the starts the vector loop leaves.
 */
#include "core/text/UnitSearch.h"

namespace vorlane {

qsizetype FindWord(QStringView text, QStringView word, qsizetype from)
{
    const qsizetype n = text.size();
    const qsizetype w = word.size();
    // A one-unit word is refused. Example: n = 10, w = 3, from = 8 leaves 2 units, too few, so the
    // result is -1.
    if (w < 2 || from < 0 || n - from < w)
        return -1;
    const char16_t* d = text.utf16();
    const char16_t first = word.utf16()[0];
    const char16_t last = word.utf16()[w - 1];
    const qsizetype stop = n - w + 1;  // starts below this leave room for the word
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i firsts = _mm_set1_epi16(static_cast<short>(first));
    const __m128i lasts = _mm_set1_epi16(static_cast<short>(last));
    for (; i + 8 <= stop; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + w - 1));
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(a, firsts), _mm_cmpeq_epi16(b, lasts))));
        while (mask != 0) {
            // movemask gives two bits per 16-bit lane, so the lowest set bit halved is the lane,
            // that is, the start offset from i.
            const qsizetype at = i + (__builtin_ctz(mask) >> 1);
            if (text.sliced(at + 1, w - 2) == word.sliced(1, w - 2))
                return at;
            mask &= mask - 1;  // both bytes of the code unit
            mask &= mask - 1;
        }
    }
#endif
    for (; i < stop; ++i) {
        if (d[i] == first && d[i + w - 1] == last && text.sliced(i + 1, w - 2) == word.sliced(1, w - 2))
            return i;
    }
    return -1;
}

}  // namespace vorlane
