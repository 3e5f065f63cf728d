#pragma once

#include "core/legend/Tables.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vorlane {

// The legend text format: entries "numeral、name" joined by "；" and ended by
// "。", as in 「1、底座；2、支架。」.

// A blank of the format: the control characters and the space, not U+0000
// and not the full-width space.
constexpr bool IsLegendFormatBlank(QChar c)
{
    return c.unicode() >= 0x01 && c.unicode() <= 0x20;
}

// The items of a legend text, in text order, after every "。" was deleted.
// Items are separated by "；" and by blanks (U+0001 to U+0020; U+3000 is an
// ordinary character). An item that starts with a quotation mark runs to the
// next quotation mark not doubled, with each doubled mark standing for one
// and "；" and blanks taken literally. Two "；" in a row, a leading "；" and a
// "；" that is the text's last character each give an empty item.
QStringList SplitLegendItems(QStringView input);

// One row per item: the numeral before the item's first "、" and the name
// after it (no "、": empty numeral, the whole item is the name). Nothing is
// trimmed or validated; counts are 0 and the status is None.
LegendTable ReadLegendText(QStringView text);

// Empties `legend`, then appends the rows of `text` as above.
void ReadLegendText(QStringView text, LegendTable& legend);

// "numeral、name" of every row in table order joined by "；", then "。".
// Written as stored: nothing is trimmed, quoted or escaped. An empty legend
// gives "。".
QString WriteLegendText(const LegendTable& legend);

}  // namespace vorlane
