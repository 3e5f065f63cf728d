/*
 * Supplies a hostile report input for escaping tests, plus PlaceOf, which turns the first
 * occurrence of a string in a text into a FindingPlace with line, column and a cut excerpt. The
 * fixture's findings take their places from PlaceOf over HostileText, so changing the text moves
 * them too.
 */
#include "report/support/ReportFixture.h"

#include <QTimeZone>

namespace vorlane::test {

QString HostileText()
{
    return QStringLiteral("如图1所示，装置包括底座1和支撑臂2。\r\n"
                          "底板2与<script>alert(1)</script>相连，A&B \"引号\" 'x'。\r\n"
                          "其余部分见具体实施方式，数字5、12。");
}

FindingPlace PlaceOf(const QString& text, const QString& own, qsizetype from, qsizetype before, qsizetype after)
{
    const qsizetype at = text.indexOf(own, from);
    qsizetype lineStart = at;
    while (lineStart > 0 && text[lineStart - 1] != u'\n')
        --lineStart;
    qsizetype lineEnd = at;
    while (lineEnd < text.size() && text[lineEnd] != u'\r')
        ++lineEnd;
    const qsizetype line = text.first(at).count(u'\n') + 1;
    const qsizetype cutStart = std::max(lineStart, at - before);
    // The excerpt stays inside the line: with before 4 and after 6, 「底板2」 gives cutStart 21 and
    // cutEnd 30, so the excerpt is 「底板2与<scri」 with a trailing cut mark.
    const qsizetype cutEnd = std::min(lineEnd, at + own.size() + after);
    QString excerpt = text.mid(cutStart, cutEnd - cutStart);
    if (cutStart > lineStart)
        excerpt.prepend(u'…');
    if (cutEnd < lineEnd)
        excerpt.append(u'…');
    // In order: the 1-based position, line, 1-based column, the length of own, and the excerpt.
    return FindingPlace{at + 1, line, at - lineStart + 1, own.size(), excerpt};
}

ReportInput HostileReportInput()
{
    ReportInput input;
    input.documentName = QStringLiteral("<script>alert(\"名\")</script> & 'q'.txt");
    input.created = QDateTime(QDate(2024, 5, 6), QTime(14, 30), QTimeZone::utc());
    input.options = {{QStringLiteral("只检查具体实施方式"), true}, {QStringLiteral("<b>段落编号</b>"), false}};
    input.mode = DocumentMode::Description;
    input.scope = ReportScope{2, 3};
    input.legend.addRow({QStringLiteral("1"), QStringLiteral("底座"), 2, 2, StatusIcon::Ok});
    input.legend.addRow({QStringLiteral("2"), QStringLiteral("支撑臂<b>"), 1, 3, StatusIcon::Error});
    input.legend.addRow({QStringLiteral("3"), QString(), 0, 0, StatusIcon::Warning});
    // A numeral starting with = and a name holding &, double and single quotes.
    input.legend.addRow({QStringLiteral("=4"), QStringLiteral("a&b\"c'd"), 1, 1, StatusIcon::None});
    input.suspects.addRow({QStringLiteral("5"), 2, StatusIcon::Warning});
    input.suspects.addRow({QStringLiteral("12"), 1, StatusIcon::Warning});

    input.text = HostileText();
    Finding wrong;
    wrong.kind = FindingKind::WrongName;
    wrong.numeral = QStringLiteral("2");
    wrong.name = QStringLiteral("底板");
    wrong.expected = QStringLiteral("支撑臂");
    wrong.message = QStringLiteral("标号2在图例说明中为「支撑臂」，此处写作「底板2」<i>");
    wrong.places = {PlaceOf(input.text, QStringLiteral("底板2"))};
    input.findings.push_back(wrong);

    Finding figure;
    figure.kind = FindingKind::FigureNotDescribed;
    figure.numeral = QStringLiteral("1");
    figure.name = QStringLiteral("图1");
    figure.message = QStringLiteral("图1在附图说明中没有说明");
    figure.places = {PlaceOf(input.text, QStringLiteral("图1"))};
    input.findings.push_back(figure);

    Finding ignored;
    ignored.kind = FindingKind::NumeralTwoNames;
    ignored.numeral = QStringLiteral("2");
    ignored.name = QStringLiteral("底板");
    ignored.expected = QStringLiteral("支撑臂");
    ignored.message = QStringLiteral("标号2在文中指「支撑臂」，此处写作「底板2」");
    // Shares the place of the wrong-name finding but goes to ignoredFindings.
    ignored.places = {PlaceOf(input.text, QStringLiteral("底板2"))};
    input.ignoredFindings.push_back(ignored);
    return input;
}

}  // namespace vorlane::test
