/*
 * Implements the reference-label grammar: it classifies a label string, writes a label in
 * canonical spelling, and reads a chain of the places where a label could end. ReadLabelChain
 * builds the canonical text as it goes and records each possible end as a stop in a fixed array of
 * MaxStops. ClassifyLabel reuses the chain reader and accepts a compound label only when the chain
 * covers the whole string without running on.
 */
#include "core/text/Labels.h"

#include "core/text/CharClass.h"
#include "core/text/TextOps.h"

#include <algorithm>

namespace vorlane {

LabelKind ClassifyLabel(QStringView numeral)
{
    if (numeral.isEmpty())
        return LabelKind::Empty;
    // Digits are tested first, so 「12」 is Digits, never Compound.
    if (std::all_of(numeral.begin(), numeral.end(), [](QChar c) { return IsAsciiDigit(c); }))
        return LabelKind::Digits;
    if (std::all_of(numeral.begin(), numeral.end(), [](QChar c) { return IsLatinLetter(c); }))
        return LabelKind::Letters;
    LabelChain chain;
    // Example: 「2-1」 ends at 3, the full size, so it is Compound; 「1 」 ends at 1 of 2 and 「A-」
    // ends at 1 of 2, so both are Other.
    return ReadLabelChain(numeral, 0, numeral.size(), chain) && !chain.runsOn && chain.end() == numeral.size()
               ? LabelKind::Compound
               : LabelKind::Other;
}

QString CanonicalLabel(QStringView label)
{
    QString out;
    out.reserve(label.size());
    const qsizetype n = label.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = label[i];
        if (IsPrime(c)) {
            out.append(u'\'');
        } else if (IsDash(c)) {
            out.append(u'-');
            // Blanks are dropped only after a dash; blanks anywhere else are copied unchanged.
            while (i + 1 < n && IsBlank(label[i + 1]))
                ++i;
        } else {
            out.append(c);
        }
    }
    return out;
}

bool ReadLabelChain(QStringView text, qsizetype at, qsizetype limit, LabelChain& chain)
{
    limit = std::min(limit, text.size());
    chain.begin = at;
    // Every field is reset so that a chain reused across calls carries nothing over.
    chain.canonical.resize(0);
    chain.stopCount = 0;
    chain.runsOn = false;
    const auto digit = [&](qsizetype i) { return i < limit && IsAsciiDigit(text[i]); };
    const auto letter = [&](qsizetype i) { return i < limit && IsLatinLetter(text[i]); };
    if (at < 0 || at >= limit)
        return false;
    qsizetype p = at;
    bool compound = false;
    // False once the stops are full: the chain ends there as part of a word.
    const auto stop = [&](LabelChain::After after) {
        // Full stops make the chain count as running on; the callers then return true with the
        // stops recorded so far.
        if (chain.stopCount == LabelChain::MaxStops) {
            chain.runsOn = true;
            return false;
        }
        chain.stops[chain.stopCount++] = {p, chain.canonical.size(), after, compound};
        return true;
    };
    using After = LabelChain::After;
    const auto take = [&] { chain.canonical.append(text[p++]); };
    if (letter(p)) {
        // 「A、」 is a one-letter label, 「AB」 is no label, and 「E12」 takes E, then goes on to the
        // digits.
        if (!digit(p + 1)) {
            if (letter(p + 1))
                return false;  // a word, not a letter label
            take();
            stop(After::Letter);
            return true;
        }
        take();
    } else if (!digit(p)) {
        return false;
    }
    for (;;) {
        while (digit(p))
            take();
        if (!stop(After::Digits))
            return true;
        while (letter(p)) {
            // Example: 「3A1」 records a stop after 3 and another after 3A1 with compound set, so a
            // reader may take either end.
            if (digit(p + 1)) {  // 3A1, 4M2
                take();
                compound = true;
                while (digit(p))
                    take();
                if (!stop(After::Digits))
                    return true;
                continue;
            }
            if (letter(p + 1)) {
                // The stop after 10 is already recorded, but runsOn marks the chain as part of a
                // word.
                chain.runsOn = true;  // 10mm
                return true;
            }
            take();
            if (!stop(After::Letter))
                return true;
            // Only one letter suffix is taken (「21a」); after it, only a dash can continue the
            // chain.
            break;
        }
        if (p < limit && IsDash(text[p])) {
            qsizetype q = p + 1;
            while (q < limit && IsBlank(text[q]))
                ++q;
            // A dash not followed by blanks and then a digit is not taken: 「2-」 ends at the stop
            // after 2.
            if (digit(q)) {
                chain.canonical.append(u'-');
                compound = true;
                p = q;
                continue;
            }
        }
        break;
    }
    // At most one prime, and only after the whole chain: 「10′」 adds a Prime stop with the
    // canonical form 「10'」.
    if (p < limit && IsPrime(text[p])) {
        chain.canonical.append(u'\'');
        ++p;
        if (!stop(After::Prime))
            return true;
    }
    // Example: 「12′a」 records a stop after the prime, but the 'a' after it sets runsOn.
    chain.runsOn = p < limit && IsLatinOrDigit(text[p]);
    return true;
}

}  // namespace vorlane
