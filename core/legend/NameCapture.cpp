#include "core/legend/NameCapture.h"

#include "core/text/TextOps.h"

namespace vorlane {

qsizetype WantedNameLength(QStringView currentName, NameStep step)
{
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
        if (anchor == 0 && m.length == numeral.size() && QStringView(d + m.offset(), m.length) == numeral
            && !IsFigureNumber(text, m.index))
            anchor = m.index;
    });
    return anchor;
}

QString TextBeforeAnchor(QStringView text, TextIndex anchor, qsizetype length)
{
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

QString NumeralAfterSelection(QStringView text, RichPosition selectionEnd)
{
    const QString ten = Copy(text, ToTextIndex(text, selectionEnd), 10);
    const qsizetype close = FindFirst(ten, u"）");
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
        if (row.numeral == numeral) {
            row.name = name;
            ++named;
        }
    }
    return named;
}

}  // namespace vorlane
