/*
 * Helpers for building and editing the legend and suspect tables. GenerateLegend turns ASCII
 * brackets into full-width ones and checks for the claims keyword. It then hands the text to
 * BracketedNumerals, which gathers each distinct numeral and sorts it with NumeralTextLess. The
 * other functions act only on the tables passed to them and keep no state of their own.
 */
#include "core/legend/LegendEditing.h"

#include "core/text/DocumentText.h"
#include "core/text/Regex.h"
#include "core/text/TextOps.h"

#include <QSet>

#include <algorithm>

namespace vorlane {

namespace {

constexpr char16_t FoldCapital(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

template <typename Map>
bool LessBy(QStringView a, QStringView b, Map map)
{
    // Compares up to the shorter length; at the first differing mapped unit the smaller one wins.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = map(a[i].unicode());
        const char16_t y = map(b[i].unicode());
        if (x != y)
            return x < y;
    }
    // All shared units equal: the shorter string sorts first, so "1" comes before "10".
    return a.size() < b.size();
}

}  // namespace

bool NumeralTextLess(QStringView a, QStringView b)
{
    return LessBy(a, b, [](char16_t c) { return c; });
}

bool LegendNumeralLess(QStringView a, QStringView b)
{
    // Folding makes "a1" sort before "B1"; unmapped, 'a' (0x61) would follow 'B' (0x42).
    return LessBy(a, b, FoldCapital);
}

QStringList BracketedNumerals(QStringView text)
{
    const Regex bracketed(QStringLiteral("(（)([0-9]+)(）)"));
    QStringList numerals;
    QSet<QString> seen;
    bracketed.scan(text, [&](const Match& m) {
        // The digits between the one-unit brackets.
        QString digits = text.sliced(m.offset() + 1, m.length - 2).toString();
        // The set keeps only the first occurrence, so "（3）…（3）" yields one "3".
        if (!seen.contains(digits)) {
            seen.insert(digits);
            numerals.append(std::move(digits));
        }
        return true;
    });
    std::sort(numerals.begin(), numerals.end(),
              [](const QString& a, const QString& b) { return NumeralTextLess(a, b); });
    return numerals;
}

LegendGeneration GenerateLegend(QStringView documentText)
{
    // The regex matches only full-width brackets, so this step lets "(12)" yield the numeral "12".
    const QString copy = ReplaceAll(ReplaceAll(documentText, u")", u"）"), u"(", u"（");
    LegendGeneration result;
    // The keyword check runs on the converted copy, before any numerals are read.
    if (!Contains(copy, ClaimsKeyword)) {
        result.message = NoClaimsKeywordMessage;
        return result;
    }
    result.generated = true;
    for (const QString& numeral : BracketedNumerals(copy))
        result.legend.addRow(LegendEntry{numeral, QString()});
    return result;
}

bool MoveSuspectToLegend(SuspectTable& suspects, LegendTable& legend, int suspectIndex)
{
    if (!suspects.isValidIndex(suspectIndex))
        return false;
    // The numeral is read before deleteRow, while the index still names that row.
    legend.addRow(LegendEntry{suspects.row(suspectIndex).numeral, QString()});
    suspects.deleteRow(suspectIndex);
    return true;
}

bool DeleteLegendRow(LegendTable& legend, int index)
{
    if (!legend.isValidIndex(index))
        return false;
    legend.deleteRow(index);
    return true;
}

void ClearTables(SuspectTable& suspects, LegendTable& legend)
{
    suspects.clear();
    legend.clear();
}

void SortLegendByNumeral(LegendTable& legend, bool ascending)
{
    if (ascending)
        legend.sort([](const LegendEntry& a, const LegendEntry& b) { return LegendNumeralLess(a.numeral, b.numeral); });
    else
        legend.sort([](const LegendEntry& a, const LegendEntry& b) { return LegendNumeralLess(b.numeral, a.numeral); });
}

}  // namespace vorlane
