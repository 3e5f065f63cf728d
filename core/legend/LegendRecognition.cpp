/*
 * Recognizes legend rows by running LegendReader to the end of the text and taking the rows it has
 * collected. The rows are then checked for signs of misreading and written back in the program's
 * own format. RecognizeLegendWithDoubts walks the same reader steps and records one place for each
 * row a step reports, so places[r] is where row r was read and each doubt can point there.
 * WriteRecognizedLegend quotes the rows that need it before handing them to WriteLegendText, and
 * TidyLegendText chains recognition and writing.
 */
#include "core/legend/LegendRecognition.h"

#include "core/legend/LegendReader.h"
#include "core/legend/LegendText.h"
#include "core/text/CharClass.h"
#include "core/text/Labels.h"
#include "core/text/TextOps.h"

#include <QHash>

#include <algorithm>

namespace vorlane {

namespace {

constexpr QChar Quote = u'"';

// True when the numeral or name holds a format blank or "；", or when the numeral starts with a
// quotation mark; when the numeral is empty, the name's first character is tested instead.
bool NeedsQuotes(const LegendEntry& row)
{
    const auto special = [](QChar c) { return IsLegendFormatBlank(c) || c == u'；'; };
    return std::any_of(row.numeral.begin(), row.numeral.end(), special)
           || std::any_of(row.name.begin(), row.name.end(), special)
           || (row.numeral.isEmpty() ? row.name.startsWith(Quote) : row.numeral.startsWith(Quote));
}

// Each quotation mark becomes two, which SplitLegendItems reads back as one inside a quoted item:
// a"b becomes a""b.
QString Doubled(QString text)
{
    return text.replace(Quote, QStringLiteral("\"\""));
}

}  // namespace

LegendTable RecognizeLegend(QStringView text)
{
    LegendReader reader(text, 0, text.size());
    LegendReader::Step step;
    // Only the rows the reader gathers matter here; the steps themselves are discarded.
    while (reader.next(step)) {}
    return reader.takeRows();
}

QString LegendDoubtKindName(LegendDoubtKind kind)
{
    switch (kind) {
    case LegendDoubtKind::HoldsEntry: return QStringLiteral("holds-entry");
    case LegendDoubtKind::NoNumeral: return QStringLiteral("no-numeral");
    case LegendDoubtKind::NumeralTwice: return QStringLiteral("numeral-twice");
    case LegendDoubtKind::ContinuesAfter: return QStringLiteral("continues-after");
    }
    // Reached only for a value outside the enumerators; it gives an empty word.
    return {};
}

namespace {

QString Quoted(const QString& s)
{
    return u'“' + s + u'”';
}

// True when a name holds another numeral-and-name piece: it reads as more
// than one piece with an entry after the first (「支架、3 T形块」), or a
// label right after an ideograph has a separator and a name after it
// (「底座2、支架」); never 「2号托架」, 「M8螺栓」, 「第1连杆」 or
// 「机座（含底板，侧板）」.
bool HoldsEntry(QStringView name)
{
    LegendReader reader(name, 0, name.size());
    LegendReader::Step step;
    // First pass: any Entry step that starts after position 0 means a second entry begins inside
    // the name.
    while (reader.next(step)) {
        if (step.role == LegendReader::Role::Entry && step.start > 0)
            return true;
    }
    LabelChain chain;
    // Second pass: each digit label right after an ideograph, except one after 第 or a chain that
    // runs on, counts when a separator and a name start follow it, as in 「底座2、支架」.
    for (qsizetype i = 1; i < name.size(); ++i) {
        if (!IsAsciiDigit(name[i]) || !IsHanBefore(name, i) || name[i - 1] == u'第'
            || !ReadLabelChain(name, i, name.size(), chain) || chain.runsOn)
            continue;
        qsizetype q = chain.end();
        while (q < name.size() && IsBlank(name[q]))
            ++q;
        if (q < name.size() && (name[q] == u'、' || name[q] == u'：' || name[q] == u':' || IsDash(name[q]))) {
            ++q;
            while (q < name.size() && IsBlank(name[q]))
                ++q;
            if (LegendReader::NameStartsAt(name, q, name.size()))
                return true;
        }
        // Skips past the whole chain so its inner digits are not tried again; the loop's ++i then
        // lands on chain.end().
        i = chain.end() - 1;
    }
    return false;
}

}  // namespace

std::vector<LegendDoubt> LegendRowDoubts(const LegendTable& rows)
{
    std::vector<LegendDoubt> doubts;
    QHash<QString, int> firstRow;  // canonical numeral -> the first row holding it
    for (int r = 0; r < rows.rowCount(); ++r) {
        const LegendEntry& row = rows.row(r);
        // A row without a numeral gets only this doubt and takes no part in the duplicate check.
        if (row.numeral.isEmpty()) {
            doubts.push_back({LegendDoubtKind::NoNumeral, r,
                              Quoted(row.name) + QStringLiteral("没有标号，可能是上一条的一部分或漏写了标号")});
            continue;
        }
        if (HoldsEntry(row.name))
            doubts.push_back({LegendDoubtKind::HoldsEntry, r,
                              QStringLiteral("标号%1的名称").arg(row.numeral) + Quoted(row.name)
                                  + QStringLiteral("中似乎还有一条标号和名称，可能是两条连在了一起")});
        // Numerals are keyed by CanonicalLabel, so spellings that it maps to one label count as
        // the same numeral.
        const QString numeral = CanonicalLabel(row.numeral);
        const auto first = firstRow.constFind(numeral);
        if (first == firstRow.constEnd()) {
            firstRow.insert(numeral, r);
        } else if (rows.row(*first).name != row.name) {
            doubts.push_back({LegendDoubtKind::NumeralTwice, r,
                              QStringLiteral("标号%1已对应").arg(row.numeral) + Quoted(rows.row(*first).name)
                                  + QStringLiteral("，此处又对应") + Quoted(row.name)});
        }
    }
    return doubts;
}

RecognizedLegend RecognizeLegendWithDoubts(QStringView text)
{
    LegendReader reader(text, 0, text.size());
    LegendReader::Step step;
    RecognizedLegend recognized;
    std::vector<RowPlace>& places = recognized.places;
    while (reader.next(step)) {
        // A continuation stretches the last place to the continuation's end, so a wrapped tail is
        // covered; a continuation before any place is ignored.
        if (step.role == LegendReader::Role::Continuation && !places.empty())
            places.back().length = step.end - places.back().offset;
        // Every row a step adds gets the step's span, so 「21，22、连杆」 gives two rows with one shared
        // place.
        for (int k = 0; k < step.rows; ++k)
            places.push_back({step.start, step.end - step.start});
    }
    recognized.rows = reader.takeRows();
    recognized.doubts = LegendRowDoubts(recognized.rows);
    for (LegendDoubt& doubt : recognized.doubts) {
        // Relies on places holding exactly one entry per row, in row order.
        const RowPlace& place = places[static_cast<size_t>(doubt.row)];
        doubt.offset = place.offset;
        doubt.length = place.length;
    }
    return recognized;
}

QString WriteRecognizedLegend(const LegendTable& legend)
{
    // A quoted item is the row's whole "numeral、name" between quotation
    // marks: the opening one goes in front of the numeral, the closing one
    // after the name, and WriteLegendText puts the rest in place.
    LegendTable written = legend;
    // Works on a copy; rows that need no quotes are written unchanged.
    for (LegendEntry& row : written.rows()) {
        if (!NeedsQuotes(row))
            continue;
        // E.g. numeral 1 and name 底 座 become "1 and 底 座", so the item is written as "1、底 座".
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
