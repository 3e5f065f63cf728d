#include "cli/CheckReport.h"

#include "cli/DisplayWidth.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace vorlane {

QString ModeWord(DocumentMode mode)
{
    return mode == DocumentMode::Claims ? QStringLiteral("claims") : QStringLiteral("description");
}

QString JsonString(QStringView text)
{
    QString out;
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
    TextTable(QStringList header, std::vector<bool> rightAligned)
        : m_rightAligned(std::move(rightAligned))
    {
        m_rows.push_back(std::move(header));
    }

    void addRow(QStringList cells) { m_rows.push_back(std::move(cells)); }

    QString render() const
    {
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
                const QString padding(widths[c] - DisplayWidth(cell), u' ');
                if (c > 0)
                    line.append(u"  ");
                line.append(m_rightAligned[c] ? padding + cell : cell + padding);
            }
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

QString StatusWord(StatusIcon status)
{
    switch (status) {
    case StatusIcon::Warning: return QStringLiteral("warning");
    case StatusIcon::Ok: return QStringLiteral("ok");
    case StatusIcon::Error: return QStringLiteral("error");
    case StatusIcon::None: break;
    }
    return QStringLiteral("none");
}

QString LegendJson(const LegendTable& legend)
{
    QString out = QStringLiteral("[");
    bool first = true;
    for (const LegendEntry& row : legend) {
        if (!first)
            out.append(u", ");
        first = false;
        out.append(QStringLiteral("{\"numeral\": %1, \"name\": %2, \"numeralCount\": %3, \"nameCount\": %4, \"status\": %5}")
                       .arg(JsonString(row.numeral), JsonString(row.name))
                       .arg(row.numeralCount)
                       .arg(row.nameCount)
                       .arg(JsonString(StatusWord(row.status))));
    }
    out.append(u']');
    return out;
}

QString SuspectsJson(const SuspectTable& suspects)
{
    QString out = QStringLiteral("[");
    bool first = true;
    for (const SuspectEntry& row : suspects) {
        if (!first)
            out.append(u", ");
        first = false;
        out.append(QStringLiteral("{\"numeral\": %1, \"occurrences\": %2, \"status\": %3}")
                       .arg(JsonString(row.numeral))
                       .arg(row.occurrences)
                       .arg(JsonString(StatusWord(row.status))));
    }
    out.append(u']');
    return out;
}

QString CheckReportJson(const CheckOutcome& outcome, const LegendTable& legend, const SuspectTable& suspects)
{
    const CheckScope& scope = outcome.scope;
    return QStringLiteral("{\"mode\": ") + JsonString(ModeWord(outcome.mode)) + QStringLiteral(", \"legend\": ") +
           LegendJson(legend) + QStringLiteral(", \"suspects\": ") + SuspectsJson(suspects) +
           QStringLiteral(", \"scope\": {\"start\": {\"index\": %1, \"line\": %2}, \"end\": {\"index\": %3, "
                          "\"line\": %4}, \"fromHeading\": %5}, \"ignored\": {\"paragraphNumbers\": %6}}\n")
               .arg(scope.start.index)
               .arg(scope.start.line)
               .arg(scope.end.index)
               .arg(scope.end.line)
               .arg(scope.fromHeading ? QStringLiteral("true") : QStringLiteral("false"))
               .arg(outcome.ignoredParagraphNumbers);
}

QString CheckReportTable(const CheckOutcome& outcome, const LegendTable& legend, const SuspectTable& suspects)
{
    const CheckScope& scope = outcome.scope;
    QString out = QStringLiteral("mode: %1\nscope: ").arg(ModeWord(outcome.mode));
    if (scope.fromHeading)
        out.append(QStringLiteral("line %1 to line %2, from the heading 具体实施方式").arg(scope.start.line).arg(scope.end.line));
    else
        out.append(QStringLiteral("the whole text, line %1 to line %2").arg(scope.start.line).arg(scope.end.line));
    if (outcome.ignoredParagraphNumbers > 0)
        out.append(QStringLiteral(" (%1 paragraph numbers left out)").arg(outcome.ignoredParagraphNumbers));
    out.append(u"\n\nlegend (图例说明):\n");
    TextTable legendTable({QStringLiteral("状态"), QStringLiteral("标号"), QStringLiteral("名称"),
                           QStringLiteral("标号数"), QStringLiteral("名称数")},
                          {false, false, false, true, true});
    for (const LegendEntry& row : legend) {
        legendTable.addRow({StatusWord(row.status), CellText(row.numeral), CellText(row.name),
                            CountText(row.numeralCount), CountText(row.nameCount)});
    }
    out.append(legendTable.render());

    out.append(u"\nsuspects (可疑数字):");
    if (suspects.isEmpty()) {
        out.append(u" none\n");
        return out;
    }
    out.append(u'\n');
    TextTable suspectTable({QStringLiteral("状态"), QStringLiteral("标号"), QStringLiteral("出现次数")},
                           {false, false, true});
    for (const SuspectEntry& row : suspects)
        suspectTable.addRow({StatusWord(row.status), CellText(row.numeral), CountText(row.occurrences)});
    out.append(suspectTable.render());
    return out;
}

bool CheckPassed(const LegendTable& legend, const SuspectTable& suspects)
{
    return suspects.isEmpty() &&
           std::all_of(legend.begin(), legend.end(), [](const LegendEntry& row) { return row.status == StatusIcon::Ok; });
}

}  // namespace vorlane
