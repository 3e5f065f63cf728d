/*
 * Takes a legend name from the document text in front of an occurrence of its numeral, sized from
 * the current name's length by the arrow-key step. NameAnchor returns a TextIndex, with 0 for
 * none, for the strict path, which copies with Copy. AnchorsFrom returns 0-based offsets for the
 * scoped path, which slices the view within one line. Both searches look for the bracketed numeral
 * in claims mode, and otherwise for digit runs equal to the numeral that are not figure numbers.
 */
#include "core/legend/NameCapture.h"

#include "core/text/CheckScope.h"
#include "core/text/TextOps.h"

#include <vector>

namespace vorlane {

qsizetype WantedNameLength(QStringView currentName, NameStep step)
{
    // E.g. a three-character name with Shorter asks for 2; a one-character name stays at 1.
    const qsizetype wanted = currentName.size() + (step == NameStep::Longer ? 1 : -1);
    return wanted < 1 ? 1 : wanted;
}

TextIndex NameAnchor(QStringView text, QStringView numeral)
{
    if (DocumentModeOf(text) == DocumentMode::Claims) {
        QString bracketed;
        bracketed.reserve(numeral.size() + 2);
        bracketed.append(u'（').append(numeral).append(u'）');
        return FindFirst(text, bracketed);
    }
    TextIndex anchor = 0;
    const QChar* d = text.data();
    ForEachNumeral(text, [&](const Match& m) {
        // ForEachNumeral visits every numeral; the anchor == 0 test keeps the first match.
        if (anchor == 0 && m.length == numeral.size() && QStringView(d + m.offset(), m.length) == numeral
            && !IsFigureNumber(text, m.index))
            anchor = m.index;
    });
    return anchor;
}

QString TextBeforeAnchor(QStringView text, TextIndex anchor, qsizetype length)
{
    // Clamped to the text's first position: anchor 3 with length 5 copies the two characters from
    // position 1.
    const TextIndex from = qMax<TextIndex>(1, anchor - length);
    return Copy(text, from, anchor - from);
}

std::optional<QString> SteppedName(QStringView text, QStringView numeral, QStringView currentName, NameStep step)
{
    const TextIndex anchor = NameAnchor(text, numeral);
    if (anchor == 0)
        return std::nullopt;
    return TextBeforeAnchor(text, anchor, WantedNameLength(currentName, step));
}

namespace {

// 0-based index of the start of the line that holds 0-based `at`.
qsizetype LineStartOf(QStringView text, qsizetype at)
{
    qsizetype start = at;
    while (start > 0 && text[start - 1] != u'\n' && text[start - 1] != u'\r')
        --start;
    return start;
}

// The 0-based indexes the name may be taken before, in text order.
std::vector<qsizetype> AnchorsFrom(QStringView text, QStringView numeral, qsizetype from)
{
    std::vector<qsizetype> anchors;
    if (numeral.isEmpty())
        return anchors;
    if (DocumentModeOf(text) == DocumentMode::Claims) {
        QString bracketed;
        bracketed.reserve(numeral.size() + 2);
        bracketed.append(u'（').append(numeral).append(u'）');
        // Searches again from at + 1, so every occurrence from `from` on is listed in order.
        for (qsizetype at = text.indexOf(bracketed, from); at >= 0; at = text.indexOf(bracketed, at + 1))
            anchors.push_back(at);
        return anchors;
    }
    const QChar* d = text.data();
    ForEachNumeral(text, [&](const Match& m) {
        if (m.offset() >= from && m.length == numeral.size() && QStringView(d + m.offset(), m.length) == numeral
            && !IsFigureNumber(text, m.index))
            anchors.push_back(m.offset());
    });
    return anchors;
}

}  // namespace

std::optional<QString> SteppedName(QStringView text, QStringView numeral, QStringView currentName, NameStep step,
                                   const CheckOptions& options)
{
    if (options.isStrict())
        return SteppedName(text, numeral, currentName, step);
    const CheckScope scope = CheckScopeWithoutEndLine(text, options.scopeToEmbodiment);
    for (const qsizetype anchor : AnchorsFrom(text, numeral, scope.offset())) {
        // Clamping to the scope's start keeps text before the scope out of the name.
        const qsizetype lineStart = qMax(LineStartOf(text, anchor), scope.offset());
        // An anchor at a line start, such as a legend row's numeral, has nothing in front of it;
        // the next anchor is tried.
        if (lineStart == anchor)
            continue;
        // E.g. line 「支架1」 with wanted length 3: the start is clamped to the line start, giving 支架.
        const qsizetype from = qMax(lineStart, anchor - WantedNameLength(currentName, step));
        return text.sliced(from, anchor - from).toString();
    }
    return std::nullopt;
}

QString NumeralAfterSelection(QStringView text, RichPosition selectionEnd)
{
    const QString ten = Copy(text, ToTextIndex(text, selectionEnd), 10);
    const qsizetype close = FindFirst(ten, u"）");
    // E.g. for 「（12）所述」 the "）" is the fourth character, so the two characters from the second,
    // 12, are returned.
    if (close < 3)
        return {};
    return Copy(ten, 2, close - 2);
}

int NameRowsWithNumeral(LegendTable& legend, QStringView numeral, const QString& name)
{
    if (numeral.isEmpty())
        return 0;
    int named = 0;
    for (LegendEntry& row : legend.rows()) {
        // Exact string comparison, with no canonical form of the label; every matching row is
        // renamed.
        if (row.numeral == numeral) {
            row.name = name;
            ++named;
        }
    }
    return named;
}

}  // namespace vorlane
