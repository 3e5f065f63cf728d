#include "core/legend/LegendRecognition.h"

#include "core/legend/LegendReader.h"
#include "core/legend/LegendText.h"

#include <algorithm>

namespace vorlane {

namespace {

constexpr QChar Quote = u'"';

bool NeedsQuotes(const LegendEntry& row)
{
    const auto special = [](QChar c) { return (c.unicode() >= 0x01 && c.unicode() <= 0x20) || c == u'；'; };
    return std::any_of(row.numeral.begin(), row.numeral.end(), special)
           || std::any_of(row.name.begin(), row.name.end(), special)
           || (row.numeral.isEmpty() ? row.name.startsWith(Quote) : row.numeral.startsWith(Quote));
}

QString Doubled(QString text)
{
    return text.replace(Quote, QStringLiteral("\"\""));
}

}  // namespace

LegendTable RecognizeLegend(QStringView text)
{
    LegendReader reader(text, 0, text.size());
    LegendReader::Step step;
    while (reader.next(step)) {}
    return reader.takeRows();
}

QString WriteRecognizedLegend(const LegendTable& legend)
{
    // A quoted item is the row's whole "numeral、name" between quotation
    // marks: the opening one goes in front of the numeral, the closing one
    // after the name, and WriteLegendText puts the rest in place.
    LegendTable written = legend;
    for (LegendEntry& row : written.rows()) {
        if (!NeedsQuotes(row))
            continue;
        row.numeral = Quote + Doubled(row.numeral);
        row.name = Doubled(row.name) + Quote;
    }
    return WriteLegendText(written);
}

QString TidyLegendText(QStringView text)
{
    return WriteRecognizedLegend(RecognizeLegend(text));
}

}  // namespace vorlane
