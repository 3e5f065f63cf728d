/*
 * Builds the check command's reports in two shapes: one-line JSON objects assembled by hand, with
 * JsonString escaping every text value, and aligned plain-text tables drawn by the local
 * TextTable. CheckReportJson and CheckReportTable put together the legend, suspects and scope in a
 * fixed order, and add the findings only when a findings pointer is given. FindingsReportJson and
 * FindingsReportTable write the findings alone. LegendJson, SuspectsJson, FindingsJson and
 * PartsJson are public pieces, so their key order is part of every report that uses them.
 * CheckPassed decides success from the legend statuses and the suspects alone.
 */
#include "cli/CheckReport.h"

#include "cli/DisplayWidth.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace vorlane {

// Walks the text one UTF-16 unit at a time, so non-ASCII characters, surrogate pairs included,
// pass through unchanged; only quotation marks, backslashes and units below 0x20 are escaped.
QString JsonString(QStringView text)
{
    QString out;
    // Room for the text and its two quotation marks; escapes grow the string past this.
    out.reserve(text.size() + 2);
    out.append(u'"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': out.append(u"\\\""); break;
        case u'\\': out.append(u"\\\\"); break;
        case u'\b': out.append(u"\\b"); break;
        case u'\f': out.append(u"\\f"); break;
        case u'\n': out.append(u"\\n"); break;
        case u'\r': out.append(u"\\r"); break;
        case u'\t': out.append(u"\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out.append(QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
            else
                out.append(c);
        }
    }
    out.append(u'"');
    return out;
}

namespace {

// A table of text cells: each column left- or right-aligned by display
// width, two spaces between columns, no trailing blanks.
class TextTable final {
public:
    // The header is the first row. The column count comes from rightAligned, and render indexes
    // every row by that count without checking, so each row needs at least that many cells.
    TextTable(QStringList header, std::vector<bool> rightAligned) : m_rightAligned(std::move(rightAligned))
    {
        m_rows.push_back(std::move(header));
    }

    void addRow(QStringList cells) { m_rows.push_back(std::move(cells)); }

    QString render() const
    {
        // Each column is as wide as its widest cell in display columns, the header included, so
        // wide characters take the width DisplayWidth gives them.
        std::vector<int> widths(m_rightAligned.size(), 0);
        for (const QStringList& row : m_rows) {
            for (size_t c = 0; c < widths.size(); ++c)
                widths[c] = std::max(widths[c], DisplayWidth(row[static_cast<qsizetype>(c)]));
        }
        QString out;
        for (const QStringList& row : m_rows) {
            QString line;
            for (size_t c = 0; c < widths.size(); ++c) {
                const QString& cell = row[static_cast<qsizetype>(c)];
                // Pads to the column width, e.g. a column of width 4 and a cell of width 1 give 3
                // spaces, put before the cell when the column is right-aligned.
                const QString padding(widths[c] - DisplayWidth(cell), u' ');
                if (c > 0)
                    line.append(u"  ");
                line.append(m_rightAligned[c] ? padding + cell : cell + padding);
            }
            // Drops the padding of a left-aligned last column, so no line ends in blanks; an empty
            // last cell loses its two-space separator as well.
            while (line.endsWith(u' '))
                line.chop(1);
            out.append(line).append(u'\n');
        }
        return out;
    }

private:
    std::vector<bool> m_rightAligned;
    std::vector<QStringList> m_rows;
};

}  // namespace

// Writes the "findings" key and its array. The five text fields of a finding go through one
// multi-argument arg call, so a message holding "%2" is not substituted again.
QString FindingsJson(const FindingsResult& result)
{
    QString out = QStringLiteral("\"findings\": [");
    bool first = true;
    for (const Finding& f : result.findings) {
        if (!first)
            out.append(u", ");
        first = false;
        out.append(QStringLiteral("{\"kind\": %1, \"message\": %2, \"numeral\": %3, \"name\": %4, \"expected\": %5, ")
                       .arg(JsonString(FindingKindName(f.kind)), JsonString(f.message), JsonString(f.numeral),
                            JsonString(f.name), JsonString(f.expected)));
        // "part" is written only for a finding outside the Whole part, so the findings of a
        // one-part text carry no "part" key.
        if (f.part != DocumentPart::Whole)
            out.append(QStringLiteral("\"part\": %1, ").arg(JsonString(PartWord(f.part))));
        out.append(u"\"places\": [");
        bool firstPlace = true;
        for (const FindingPlace& p : f.places) {
            if (!firstPlace)
                out.append(u", ");
            firstPlace = false;
            // The numbers are substituted first and the excerpt last, so percent signs in an
            // excerpt are never seen by a later arg call.
            out.append(QStringLiteral("{\"index\": %1, \"line\": %2, \"column\": %3, \"length\": %4, \"excerpt\": %5}")
                           .arg(p.index)
                           .arg(p.line)
                           .arg(p.column)
                           .arg(p.length)
                           .arg(JsonString(p.excerpt)));
        }
        // placeCount counts every place and can be larger than the number listed in "places".
        out.append(QStringLiteral("], \"placeCount\": %1}").arg(f.placeCount));
    }
    out.append(u']');
    // "findingsTruncated" follows the array only when some kind was cut short; otherwise the key
    // is absent.
    if (!result.truncated.empty()) {
        out.append(QStringLiteral(", \"findingsTruncated\": ["));
        for (size_t k = 0; k < result.truncated.size(); ++k) {
            if (k > 0)
                out.append(u", ");
            out.append(JsonString(FindingKindName(result.truncated[k])));
        }
        out.append(u']');
    }
    return out;
}

namespace {

// The findings section of a table report.
QString FindingsSection(const FindingsResult& result)
{
    // The part column appears as soon as one finding belongs to a part other than Whole, and then
    // every row, Whole ones included, gets a part caption.
    const bool ofParts = std::any_of(result.findings.begin(), result.findings.end(),
                                     [](const Finding& f) { return f.part != DocumentPart::Whole; });
    QString out = QStringLiteral("findings (问题):");
    // Without findings the section is the single line "findings (问题): none", with no table and no
    // truncation notes.
    if (result.findings.empty()) {
        out.append(u" none\n");
        return out;
    }
    out.append(u'\n');
    QStringList header{QStringLiteral("类别"), QStringLiteral("行:列"), QStringLiteral("说明")};
    if (ofParts)
        header.prepend(QStringLiteral("部分"));
    TextTable table(header, std::vector<bool>(static_cast<size_t>(header.size()), false));
    for (const Finding& f : result.findings) {
        QStringList places;
        for (const FindingPlace& p : f.places)
            places.append(QStringLiteral("%1:%2").arg(p.line).arg(p.column));
        // When fewer places are listed than counted, a last item gives the total, e.g. three kept
        // places of seven read "3:1 4:2 5:9 ……共7处".
        if (f.placeCount > static_cast<qsizetype>(f.places.size()))
            places.append(QStringLiteral("……共%1处").arg(f.placeCount));
        QStringList row{FindingKindName(f.kind), places.join(u' '), CellText(f.message)};
        if (ofParts)
            row.prepend(PartCaption(f.part));
        table.addRow(row);
    }
    out.append(table.render());
    // One note per truncated kind, in the order of result.truncated, after the table.
    for (const FindingKind kind : result.truncated)
        out.append(QStringLiteral("(%1: only the first findings are listed)\n").arg(FindingKindName(kind)));
    return out;
}

// The parts line of a table report, empty for a text of one part.
QString PartsLine(const std::vector<PartReading>& parts)
{
    // An empty list gives an empty string, so the callers' concatenation adds no line.
    if (parts.empty())
        return {};
    QStringList listed;
    for (const PartReading& part : parts)
        listed.append(QStringLiteral("%1 %2-%3").arg(PartCaption(part.part)).arg(part.begin + 1).arg(part.end));
    return QStringLiteral("parts: ") + listed.join(QStringLiteral(", ")) + u'\n';
}

// Only the claims and the description get a mode word; any other part gives JSON null.
QString ModeOfPartJson(const PartReading& part)
{
    if (part.part == DocumentPart::Claims || part.part == DocumentPart::Description)
        return JsonString(ModeWord(part.mode));
    return QStringLiteral("null");
}

}  // namespace

// Same start conversion as the parts line (begin plus one); end and line are written as stored.
QString PartsJson(const std::vector<PartReading>& parts)
{
    QString out = QStringLiteral("\"parts\": [");
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k > 0)
            out.append(u", ");
        const PartReading& part = parts[k];
        out.append(QStringLiteral("{\"part\": %1, \"start\": %2, \"end\": %3, \"line\": %4, \"mode\": %5}")
                       .arg(JsonString(PartWord(part.part)))
                       .arg(part.begin + 1)
                       .arg(part.end)
                       .arg(part.line)
                       .arg(ModeOfPartJson(part)));
    }
    out.append(u']');
    return out;
}

// Rows are written in table order; an empty table gives [].
QString LegendJson(const LegendTable& legend)
{
    QString out = QStringLiteral("[");
    bool first = true;
    for (const LegendEntry& row : legend) {
        if (!first)
            out.append(u", ");
        first = false;
        // One substitution for all fields: a name holding "%3" stays as it is.
        out.append(
            QStringLiteral("{\"numeral\": %1, \"name\": %2, \"numeralCount\": %3, \"nameCount\": %4, \"status\": %5}")
                .arg(JsonString(row.numeral), JsonString(row.name), QString::number(row.numeralCount),
                     QString::number(row.nameCount), JsonString(StatusWord(row.status))));
    }
    out.append(u']');
    return out;
}

// Same single substitution as the legend, so a numeral holding "%2" stays as it is.
QString SuspectsJson(const SuspectTable& suspects)
{
    QString out = QStringLiteral("[");
    bool first = true;
    for (const SuspectEntry& row : suspects) {
        if (!first)
            out.append(u", ");
        first = false;
        out.append(
            QStringLiteral("{\"numeral\": %1, \"occurrences\": %2, \"status\": %3}")
                .arg(JsonString(row.numeral), QString::number(row.occurrences), JsonString(StatusWord(row.status))));
    }
    out.append(u']');
    return out;
}

// Keys in order: mode, parts (only when there are any), legend, suspects, scope, ignored, then
// findings only for a non-null pointer; the object ends with a line feed. Scope indexes and lines
// are written as stored.
QString CheckReportJson(const CheckOutcome& outcome, const LegendTable& legend, const SuspectTable& suspects,
                        const FindingsResult* findings, const std::vector<PartReading>& parts)
{
    const CheckScope& scope = outcome.scope;
    QString out = QStringLiteral("{\"mode\": ") + JsonString(ModeWord(outcome.mode));
    if (!parts.empty())
        out.append(u", ").append(PartsJson(parts));
    out.append(QStringLiteral(", \"legend\": ") + LegendJson(legend) + QStringLiteral(", \"suspects\": ")
               + SuspectsJson(suspects));
    // Every value substituted here is a number or a literal true or false, so chaining arg calls
    // cannot pick up stray placeholders.
    out.append(QStringLiteral(", \"scope\": {\"start\": {\"index\": %1, \"line\": %2}, \"end\": {\"index\": %3, "
                              "\"line\": %4}, \"fromHeading\": %5}, \"ignored\": {\"paragraphNumbers\": %6}")
                   .arg(scope.start.index)
                   .arg(scope.start.line)
                   .arg(scope.end.index)
                   .arg(scope.end.line)
                   .arg(scope.fromHeading ? QStringLiteral("true") : QStringLiteral("false"))
                   .arg(outcome.ignoredParagraphNumbers));
    if (findings)
        out.append(u", ").append(FindingsJson(*findings));
    out.append(u"}\n");
    return out;
}

// Lines in order: mode, parts line if any, scope, then the legend table, the suspects, and the
// findings section when the pointer is non-null.
QString CheckReportTable(const CheckOutcome& outcome, const LegendTable& legend, const SuspectTable& suspects,
                         const FindingsResult* findings, const std::vector<PartReading>& parts)
{
    const CheckScope& scope = outcome.scope;
    QString out =
        QStringLiteral("mode: %1\n").arg(ModeWord(outcome.mode)) + PartsLine(parts) + QStringLiteral("scope: ");
    // A scope from the heading names 具体实施方式; otherwise the scope is the whole text, and both give
    // start and end lines.
    if (scope.fromHeading)
        out.append(QStringLiteral("line %1 to line %2, from the heading 具体实施方式")
                       .arg(scope.start.line)
                       .arg(scope.end.line));
    else
        out.append(QStringLiteral("the whole text, line %1 to line %2").arg(scope.start.line).arg(scope.end.line));
    // The count of paragraph numbers left out is mentioned only when positive.
    if (outcome.ignoredParagraphNumbers > 0)
        out.append(QStringLiteral(" (%1 paragraph numbers left out)").arg(outcome.ignoredParagraphNumbers));
    out.append(u"\n\nlegend (图例说明):\n");
    // The two count columns are right-aligned so the digits line up.
    TextTable legendTable({QStringLiteral("状态"), QStringLiteral("标号"), QStringLiteral("名称"),
                           QStringLiteral("标号数"), QStringLiteral("名称数")},
                          {false, false, false, true, true});
    // The legend table is always drawn, down to its header alone for an empty legend, while an
    // empty suspect list prints "none".
    for (const LegendEntry& row : legend) {
        legendTable.addRow({StatusWord(row.status), CellText(row.numeral), CellText(row.name),
                            CountText(row.numeralCount), CountText(row.nameCount)});
    }
    out.append(legendTable.render());

    out.append(u"\nsuspects (可疑数字):");
    if (suspects.isEmpty()) {
        out.append(u" none\n");
    } else {
        out.append(u'\n');
        TextTable suspectTable({QStringLiteral("状态"), QStringLiteral("标号"), QStringLiteral("出现次数")},
                               {false, false, true});
        for (const SuspectEntry& row : suspects)
            suspectTable.addRow({StatusWord(row.status), CellText(row.numeral), CountText(row.occurrences)});
        out.append(suspectTable.render());
    }
    // The findings section is set off by a blank line.
    if (findings)
        out.append(u'\n').append(FindingsSection(*findings));
    return out;
}

// The "findings" key comes last, after the mode and the parts when there are any; no legend or
// scope is written.
QString FindingsReportJson(DocumentMode mode, const FindingsResult& findings, const std::vector<PartReading>& parts)
{
    QString out = QStringLiteral("{\"mode\": ") + JsonString(ModeWord(mode)) + QStringLiteral(", ");
    if (!parts.empty())
        out.append(PartsJson(parts)).append(u", ");
    return out + FindingsJson(findings) + QStringLiteral("}\n");
}

// The parts line, if any, sits between the mode and a blank line before the findings section.
QString FindingsReportTable(DocumentMode mode, const FindingsResult& findings, const std::vector<PartReading>& parts)
{
    return QStringLiteral("mode: %1\n").arg(ModeWord(mode)) + PartsLine(parts) + u'\n' + FindingsSection(findings);
}

// Findings play no part here. An empty legend with no suspects passes, since all_of over no rows
// is true.
bool CheckPassed(const LegendTable& legend, const SuspectTable& suspects)
{
    return suspects.isEmpty() && std::all_of(legend.begin(), legend.end(), [](const LegendEntry& row) {
               return row.status == StatusIcon::Ok;
           });
}

}  // namespace vorlane
