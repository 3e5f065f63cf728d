/*
 * Reads and writes the legend text format. SplitLegendItems deletes every "。" and then scans once,
 * taking either a quoted item, with doubled marks turned back into one, or a bare run up to a "；"
 * or blank. ReadLegendText cuts each item at its first "、". WriteLegendText joins rows without
 * quoting, so any quoting for a faithful round trip is the caller's task.
 */
#include "core/legend/LegendText.h"

#include "core/text/TextOps.h"

namespace vorlane {

namespace {

constexpr QChar Semicolon = u'；';
constexpr QChar EnumerationComma = u'、';
constexpr QChar FullStop = u'。';
constexpr QChar Quote = u'"';

}  // namespace

QStringList SplitLegendItems(QStringView input)
{
    QString stripped;
    stripped.reserve(input.size());
    // "。" is removed everywhere, even where it would fall inside a quoted item.
    for (const QChar c : input) {
        if (c != FullStop)
            stripped.append(c);
    }
    const QStringView text(stripped);
    const qsizetype n = text.size();

    QStringList items;
    qsizetype pos = 0;
    const auto skipBlanks = [&] {
        while (pos < n && IsLegendFormatBlank(text[pos]))
            ++pos;
    };

    skipBlanks();
    while (pos < n) {
        if (text[pos] == Quote) {
            QString item;
            ++pos;
            // A quoted item with no closing mark runs to the end of the text.
            while (pos < n) {
                if (text[pos] == Quote) {
                    // A doubled mark stands for one literal mark and does not end the item.
                    if (pos + 1 < n && text[pos + 1] == Quote) {
                        item.append(Quote);
                        pos += 2;
                        continue;
                    }
                    ++pos;  // the closing mark
                    break;
                }
                item.append(text[pos]);
                ++pos;
            }
            items.append(item);
        } else {
            const qsizetype start = pos;
            // Stops at "；" at once when the item begins with one, giving the empty item for a
            // leading "；" or for two "；" in a row.
            while (pos < n && text[pos] != Semicolon && !IsLegendFormatBlank(text[pos]))
                ++pos;
            items.append(text.sliced(start, pos - start).toString());
        }
        skipBlanks();
        // Only one "；" is consumed per item, so a second one starts the next, empty, item.
        if (pos < n && text[pos] == Semicolon) {
            // Only a "；" that is the very last character adds an empty item here; a "；" followed
            // by trailing blanks adds none.
            if (pos == n - 1)
                items.append(QString());
            ++pos;
            skipBlanks();
        }
    }
    return items;
}

void ReadLegendText(QStringView text, LegendTable& legend)
{
    legend.clear();
    const QStringList items = SplitLegendItems(text);
    legend.rows().reserve(static_cast<size_t>(items.size()));
    for (const QString& item : items) {
        // Only the first "、" splits, so 「1、a、b」 gives numeral 1 and name a、b.
        const qsizetype comma = item.indexOf(EnumerationComma);
        LegendEntry row;
        if (comma < 0) {
            row.name = item;
        } else {
            row.numeral = item.first(comma);
            row.name = item.sliced(comma + 1);
        }
        legend.addRow(std::move(row));
    }
}

LegendTable ReadLegendText(QStringView text)
{
    LegendTable legend;
    ReadLegendText(text, legend);
    return legend;
}

QString WriteLegendText(const LegendTable& legend)
{
    QString text;
    bool first = true;
    for (const LegendEntry& row : legend) {
        if (!first)
            text.append(Semicolon);
        first = false;
        text.append(row.numeral);
        text.append(EnumerationComma);
        text.append(row.name);
    }
    // The full stop is written even for an empty legend, giving "。".
    text.append(FullStop);
    return text;
}

}  // namespace vorlane
