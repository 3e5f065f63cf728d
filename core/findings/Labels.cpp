#include "core/findings/Labels.h"

#include "core/text/CharClass.h"
#include "core/text/Labels.h"
#include "core/text/Numbers.h"
#include "core/text/TextOps.h"

namespace vorlane::findings {

void LabelText::set(QStringView written)
{
    bool canonical = true;
    for (const QChar c : written) {
        if (!(IsLatinOrDigit(c) || c == u'-' || c == u'\'')) {
            canonical = false;
            break;
        }
    }
    m_owned = QString();
    if (canonical)
        m_view = written;
    else
        m_owned = vorlane::CanonicalLabel(written);
}

TextLabel ReadTextLabel(QStringView text, qsizetype start, bool compoundLabels, bool legendHasCompounds,
                        const LabelLookup& inLegend)
{
    TextLabel out;
    qsizetype digitsEnd = start;
    while (digitsEnd < text.size() && IsAsciiDigit(text[digitsEnd]))
        ++digitsEnd;
    qsizetype end = digitsEnd;
    const bool more = compoundLabels && digitsEnd < text.size()
                      && (IsDash(text[digitsEnd]) || IsLatinLetter(text[digitsEnd]) || IsPrime(text[digitsEnd]));
    if (more) {
        LabelChain chain;
        ReadLabelChain(text, start, text.size(), chain);
        // The longest form the legend holds wins.
        int taken = -1;
        for (int k = chain.stopCount - 1; k >= 0 && taken < 0; --k) {
            if (inLegend.contains(chain.canonicalOf(chain.stops[k])))
                taken = k;
        }
        if (taken < 0) {
            // Not in the legend: the written form decides. Compound parts
            // make a label only beside a legend that has such labels (or no
            // legend); otherwise 「2-3」 is a range. One small letter after
            // the digits is a lettered label (「11a」); h, l, m, s, t and the
            // rest are units. A prime may follow.
            using After = LabelChain::After;
            taken = 0;
            for (int k = 1; k < chain.stopCount; ++k) {
                const LabelChain::Stop& stop = chain.stops[k];
                if (stop.after == After::Digits && (legendHasCompounds || !stop.compound))
                    taken = k;
            }
            const auto next = [&](int k) { return k + 1 < chain.stopCount ? &chain.stops[k + 1] : nullptr; };
            if (const LabelChain::Stop* letter = next(taken); letter && letter->after == After::Letter) {
                const char16_t c = text[letter->end - 1].unicode();
                if (c >= u'a' && c <= u'f')
                    ++taken;
            }
            if (const LabelChain::Stop* prime = next(taken); prime && prime->after == After::Prime)
                ++taken;
        }
        end = chain.stops[taken].end;
        out.label.set(text.sliced(start, end - start));
    } else {
        out.label.setCanonical(text.sliced(start, digitsEnd - start));
    }
    out.end = end;
    // 「11W」, 「2-3m」, 「5mm」, 「1.5」, 「30度」: a model number, a measure, a quantity.
    out.isSign = !IsQuantity(text, start, end, true);
    return out;
}

BracketLabel ReadBracketLabel(QStringView text, qsizetype open, bool compoundLabels)
{
    BracketLabel out;
    // The common case first: digits and "）".
    {
        qsizetype i = open + 1;
        while (i < text.size() && i - open <= 6 && IsAsciiDigit(text[i]))
            ++i;
        if (i > open + 1 && i < text.size() && text[i] == u'）') {
            out.label.setCanonical(text.sliced(open + 1, i - open - 1));
            out.isSign = true;
            out.end = i + 1;
            return out;
        }
    }
    constexpr qsizetype MaxContent = 16;
    qsizetype close = -1;
    for (qsizetype i = open + 1; i < text.size() && i <= open + 1 + MaxContent; ++i) {
        if (text[i] == u'）') {
            close = i;
            break;
        }
        if (text[i] == u'（' || IsLineBreak(text[i]))
            break;
    }
    if (close <= open + 1)
        return out;
    const QStringView content = TrimView(text.sliced(open + 1, close - open - 1));
    if (content.isEmpty())
        return out;
    // A single capital, or one whole label.
    if (content.size() == 1 && content[0].unicode() >= u'A' && content[0].unicode() <= u'Z') {
        out.label.set(content);
        out.isSign = compoundLabels;
        out.end = close + 1;
        return out;
    }
    LabelChain chain;
    if (!ReadLabelChain(content, 0, content.size(), chain) || chain.runsOn || chain.end() != content.size()
        || ClassifyLabel(chain.canonical) == LabelKind::Letters)
        return out;
    const bool plain = ClassifyLabel(chain.canonical) == LabelKind::Digits;
    if (!compoundLabels && !plain)
        return out;
    out.label.set(content);
    out.isSign = true;
    out.end = close + 1;
    return out;
}

}  // namespace vorlane::findings
