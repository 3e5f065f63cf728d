#pragma once

#include "core/legend/Tables.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vorlane {

// Shown when the legend is to be generated from a text without the claims
// keyword.
inline const QString NoClaimsKeywordMessage = QStringLiteral("待检测内容没有检测关键词“其特征在于”，无法导入图例说明!");

// Text order of numerals: UTF-16 code units compared one by one, a numeral
// that is the start of a longer one first ("10" before "2").
bool NumeralTextLess(QStringView a, QStringView b);

// The order of the legend's header sort: as NumeralTextLess after mapping
// "a" to "z" onto "A" to "Z" (no other folding, no locale).
bool LegendNumeralLess(QStringView a, QStringView b);

// The distinct numerals of `text` that stand in full-width brackets
// (（ digits ）), in numeral text order. ASCII brackets are taken as they are:
// callers that accept them convert them first.
QStringList BracketedNumerals(QStringView text);

// The result of generating a legend from a document text.
struct LegendGeneration final {
    bool generated = false;  // false: the text lacks the claims keyword
    LegendTable legend;      // the new legend when generated
    QString message;         // NoClaimsKeywordMessage when not generated
};

// Generates a legend from the bracketed numerals of a claims text: in a copy
// of `documentText` ")" and "(" become "）" and "（"; without "其特征在于"
// nothing is generated; otherwise one row per distinct bracketed numeral,
// in numeral text order, with an empty name, counts 0 and no status.
LegendGeneration GenerateLegend(QStringView documentText);

// Appends the suspect at `suspectIndex` to the legend as a new last row with
// an empty name (the legend is not searched for it) and removes it from the
// suspects. False, and nothing changed, when the index is not a row.
bool MoveSuspectToLegend(SuspectTable& suspects, LegendTable& legend, int suspectIndex);

// Removes the legend row at `index`. False, and nothing changed, when the
// index is not a row.
bool DeleteLegendRow(LegendTable& legend, int index);

// Empties the suspect table, then the legend.
void ClearTables(SuspectTable& suspects, LegendTable& legend);

// Re-orders the legend rows whole by LegendNumeralLess; descending is its
// exact reverse. Rows with equal numerals keep their relative order.
void SortLegendByNumeral(LegendTable& legend, bool ascending);

}  // namespace vorlane
