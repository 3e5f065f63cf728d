/*
 * Writes the legend table as CSV text. LegendCsv builds every row through AppendRow, which joins
 * fields with commas and passes each through AppendField. The user's numeral and name first go
 * through CsvSafeField; the counts and status words do not.
 */
#include "report/LegendCsv.h"

#include "report/ReportWords.h"

namespace vorlane {

namespace {

bool StartsFormula(QStringView field)
{
    if (field.isEmpty())
        return false;
    // Only the first code unit decides; a tab or CR later in the field does not count.
    switch (field.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r': return true;
    default: return false;
    }
}

void AppendField(QString& out, QStringView field)
{
    // Example: a"b is written as "a""b" and 1,2 as "1,2"; a field without these characters goes
    // out as it is.
    const bool quote = field.contains(u',') || field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n');
    if (!quote) {
        out.append(field);
        return;
    }
    out.append(u'"');
    for (const QChar c : field) {
        if (c == u'"')
            out.append(u'"');
        out.append(c);
    }
    out.append(u'"');
}

void AppendRow(QString& out, std::initializer_list<QString> fields)
{
    bool first = true;
    for (const QString& field : fields) {
        if (!first)
            out.append(u',');
        first = false;
        AppendField(out, field);
    }
    out.append(u"\r\n");
}

}  // namespace

QString CsvSafeField(QStringView field)
{
    QString out;
    out.reserve(field.size() + 1);
    if (StartsFormula(field))
        out.append(u'\'');
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        // A surrogate is kept only as part of a high-low pair. A low one without a high before it,
        // or a high at the end, becomes U+FFFD.
        if (c.isHighSurrogate() && i + 1 < field.size() && field[i + 1].isLowSurrogate()) {
            out.append(c).append(field[i + 1]);
            ++i;
        } else if (c.isSurrogate()) {
            out.append(QChar(QChar::ReplacementCharacter));
        } else {
            out.append(c);
        }
    }
    return out;
}

QByteArray LegendCsv(const LegendTable& legend)
{
    QString out;
    AppendRow(out, {QStringLiteral("标号"), QStringLiteral("名称"), QStringLiteral("标号数"), QStringLiteral("名称数"),
                    QStringLiteral("状态")});
    for (const LegendEntry& row : legend)
        AppendRow(out, {CsvSafeField(row.numeral), CsvSafeField(row.name), CountText(row.numeralCount),
                        CountText(row.nameCount), StatusCaption(row.status)});
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

}  // namespace vorlane
