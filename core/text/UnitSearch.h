#pragma once

#include <QStringView>

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorlane {

// Searches for single UTF-16 code units that the passes over a whole text
// stop at, eight code units at a time where the processor allows it. They
// are inline: a pass calls them once per stop, every few code units.

// The first index in [from, to) of `d` whose code unit is one of `units`,
// `to` when there is none.
template <size_t N>
inline qsizetype FindAnyUnit(const char16_t* d, qsizetype from, qsizetype to, const char16_t (&units)[N])
{
    qsizetype i = from;
#if defined(__SSE2__)
    for (; i + 8 <= to; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i hit = _mm_cmpeq_epi16(v, _mm_set1_epi16(static_cast<short>(units[0])));
        for (size_t k = 1; k < N; ++k)
            hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, _mm_set1_epi16(static_cast<short>(units[k]))));
        if (const int mask = _mm_movemask_epi8(hit))
            return i + (__builtin_ctz(static_cast<unsigned>(mask)) >> 1);
    }
#endif
    for (; i < to; ++i) {
        for (const char16_t unit : units) {
            if (d[i] == unit)
                return i;
        }
    }
    return to;
}

// The first index in [from, to) of `d` whose code unit is at most `max` or
// one of `others`, `to` when there is none.
template <size_t N>
inline qsizetype FindUnitAtMostOrAny(const char16_t* d, qsizetype from, qsizetype to, char16_t max,
                                     const char16_t (&others)[N])
{
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i top = _mm_set1_epi16(static_cast<short>(max));
    for (; i + 8 <= to; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        // Unsigned: v - max saturates to 0 exactly when v <= max.
        __m128i hit = _mm_cmpeq_epi16(_mm_subs_epu16(v, top), _mm_setzero_si128());
        for (const char16_t other : others)
            hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, _mm_set1_epi16(static_cast<short>(other))));
        if (const int mask = _mm_movemask_epi8(hit))
            return i + (__builtin_ctz(static_cast<unsigned>(mask)) >> 1);
    }
#endif
    for (; i < to; ++i) {
        if (d[i] <= max)
            return i;
        for (const char16_t other : others) {
            if (d[i] == other)
                return i;
        }
    }
    return to;
}

// The same with one other code unit.
inline qsizetype FindUnitAtMostOr(const char16_t* d, qsizetype from, qsizetype to, char16_t max, char16_t other)
{
    return FindUnitAtMostOrAny(d, from, to, max, {other});
}

// The first index in [from, to) of `d` whose code unit is at most `max`,
// `to` when there is none.
inline qsizetype FindUnitAtMost(const char16_t* d, qsizetype from, qsizetype to, char16_t max)
{
    return FindUnitAtMostOr(d, from, to, max, max);
}

// The first index at or after `from` where `word` (at least two code units)
// occurs in `text`, -1 when it does not. Only where the word's first and last
// code units both stand is the rest compared.
qsizetype FindWord(QStringView text, QStringView word, qsizetype from = 0);

}  // namespace vorlane
