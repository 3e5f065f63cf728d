/*
 * Reduces an Analysis, the JSON of check or findings, and the HTML report to one AnalysisSummary
 * of pipe-joined strings, so tests compare the front ends with == and print differences through
 * Describe. Each reader builds the same row formats. The HTML reader maps captions back to the
 * names SummaryOf uses, through ModeCaption and FindingKindCaption, and takes statuses from row
 * classes. Places become "line:column" strings in all three. findings stays unset unless findings
 * were looked for, and == tells that apart from an empty list.
 */
#include "support/AnalysisSummary.h"

#include "core/findings/Finding.h"
#include "core/legend/StatusWords.h"
#include "report/ReportWords.h"
#include "report/support/MarkupTree.h"

#include <QJsonArray>

namespace vorlane::test {

namespace {

// Any mode other than Claims reads as description.
QString ModeName(DocumentMode mode)
{
    return mode == DocumentMode::Claims ? QStringLiteral("claims") : QStringLiteral("description");
}

QString Places(const QStringList& places)
{
    return places.join(u' ');
}

QString FindingLine(const QString& kind, const QString& message, const QStringList& places)
{
    return kind + u'|' + message + u'|' + Places(places);
}

// The kind named by its caption in a report.
QString KindOfCaption(const QString& caption)
{
    // An unknown caption comes back as ?caption, so it cannot equal a real kind name and shows up
    // in the failure message.
    for (const FindingKind kind : AllFindingKinds) {
        if (FindingKindCaption(kind) == caption)
            return FindingKindName(kind);
    }
    return QStringLiteral("?") + caption;
}

// The elements below `node` with class `cls`, in document order.
void Collect(const MarkupNode& node, const QString& name, const QString& cls, std::vector<const MarkupNode*>& out)
{
    // Preorder, and the search goes on inside a match, so nested matches are found too.
    for (const auto& child : node.children) {
        if (child->name == name && child->hasClass(cls))
            out.push_back(child.get());
        Collect(*child, name, cls, out);
    }
}

// Collects every match and keeps the first in document order; null when there is none.
const MarkupNode* FirstWithClass(const MarkupNode& node, const QString& name, const QString& cls)
{
    std::vector<const MarkupNode*> found;
    Collect(node, name, cls, found);
    return found.empty() ? nullptr : found.front();
}

}  // namespace

AnalysisSummary SummaryOf(const Analysis& analysis)
{
    AnalysisSummary out;
    out.mode = ModeName(analysis.outcome.mode);
    for (const LegendEntry& row : analysis.legend) {
        out.legend.append(QStringLiteral("%1|%2|%3|%4|%5")
                              .arg(row.numeral, row.name)
                              .arg(row.numeralCount)
                              .arg(row.nameCount)
                              .arg(StatusWord(row.status)));
    }
    for (const SuspectEntry& row : analysis.suspects)
        out.suspects.append(QStringLiteral("%1|%2").arg(row.numeral).arg(row.occurrences));
    // The optional is set only here, even to an empty list, so "not looked for" and "none found"
    // stay distinct.
    if (analysis.findingsLookedFor) {
        out.findings.emplace();
        for (const Finding& finding : analysis.findings.findings) {
            QStringList places;
            for (const FindingPlace& place : finding.places)
                places.append(QStringLiteral("%1:%2").arg(place.line).arg(place.column));
            out.findings->append(FindingLine(FindingKindName(finding.kind), finding.message, places));
        }
    }
    return out;
}

AnalysisSummary SummaryOfJson(const QJsonObject& root)
{
    AnalysisSummary out;
    // Missing keys read as empty strings and 0, so a partial object still yields rows rather than
    // failing.
    out.mode = root.value(u"mode").toString();
    for (const QJsonValue& value : root.value(u"legend").toArray()) {
        const QJsonObject row = value.toObject();
        out.legend.append(QStringLiteral("%1|%2|%3|%4|%5")
                              .arg(row.value(u"numeral").toString(), row.value(u"name").toString())
                              .arg(row.value(u"numeralCount").toInt())
                              .arg(row.value(u"nameCount").toInt())
                              .arg(row.value(u"status").toString()));
    }
    for (const QJsonValue& value : root.value(u"suspects").toArray()) {
        const QJsonObject row = value.toObject();
        out.suspects.append(
            QStringLiteral("%1|%2").arg(row.value(u"numeral").toString()).arg(row.value(u"occurrences").toInt()));
    }
    // Presence is the test: an array, even an empty one, means findings were looked for; anything
    // else leaves the optional unset.
    if (root.value(u"findings").isArray()) {
        out.findings.emplace();
        for (const QJsonValue& value : root.value(u"findings").toArray()) {
            const QJsonObject finding = value.toObject();
            QStringList places;
            for (const QJsonValue& place : finding.value(u"places").toArray()) {
                places.append(QStringLiteral("%1:%2")
                                  .arg(place.toObject().value(u"line").toInteger())
                                  .arg(place.toObject().value(u"column").toInteger()));
            }
            out.findings->append(
                FindingLine(finding.value(u"kind").toString(), finding.value(u"message").toString(), places));
        }
    }
    return out;
}

AnalysisSummary SummaryOfReportHtml(const QString& html, QString* error)
{
    AnalysisSummary out;
    const ParsedMarkup parsed = ParseMarkup(html);
    // The error is written even on success, where it is empty.
    if (error != nullptr)
        *error = parsed.error;
    // Markup that fails to parse gives an empty summary with findings unset.
    if (!parsed.error.isEmpty() || parsed.root == nullptr)
        return out;
    const MarkupNode& root = *parsed.root;

    // The particulars: 文本类型.
    if (const MarkupNode* meta = FirstWithClass(root, QStringLiteral("table"), QStringLiteral("meta"))) {
        for (const MarkupNode* row : meta->all(QStringLiteral("tr"))) {
            const auto heads = row->all(QStringLiteral("th"));
            const auto cells = row->all(QStringLiteral("td"));
            // Rows whose first th is not 文本类型 are skipped; if several match, the last wins, and a
            // caption that is neither mode's is kept as it stands.
            if (heads.empty() || cells.empty() || heads.front()->allText().trimmed() != u"文本类型")
                continue;
            const QString caption = cells.front()->allText().trimmed();
            out.mode = caption == ModeCaption(DocumentMode::Claims)        ? QStringLiteral("claims")
                       : caption == ModeCaption(DocumentMode::Description) ? QStringLiteral("description")
                                                                           : caption;
        }
    }
    if (const MarkupNode* table = FirstWithClass(root, QStringLiteral("table"), QStringLiteral("legend"))) {
        for (const MarkupNode* row : table->all(QStringLiteral("tr"))) {
            const auto cells = row->childElements(QStringLiteral("td"));
            // Rows with fewer than five td cells, such as a row of th cells only, are skipped.
            if (cells.size() < 5)
                continue;
            QString status = row->attribute(QStringLiteral("class"));
            // The status is the row's class with every "st-" removed, so class st-X reads as X.
            status.remove(QStringLiteral("st-"));
            // A name cell of class none counts as an empty name, whatever it shows; numeral and
            // name stay untrimmed, while the counts are trimmed.
            const QString name = cells[1]->hasClass(QStringLiteral("none")) ? QString() : cells[1]->allText();
            out.legend.append(QStringLiteral("%1|%2|%3|%4|%5")
                                  .arg(cells[0]->allText(), name, cells[2]->allText().trimmed(),
                                       cells[3]->allText().trimmed(), status));
        }
    }
    if (const MarkupNode* table = FirstWithClass(root, QStringLiteral("table"), QStringLiteral("suspects"))) {
        for (const MarkupNode* row : table->all(QStringLiteral("tr"))) {
            const auto cells = row->childElements(QStringLiteral("td"));
            if (cells.size() >= 2)
                out.suspects.append(cells[0]->allText() + u'|' + cells[1]->allText().trimmed());
        }
    }
    // Always set: a report with no findings section reads as an empty list.
    out.findings.emplace();
    for (const MarkupNode* section : root.all(QStringLiteral("div"))) {
        if (section->attribute(QStringLiteral("id")) != u"findings")
            continue;
        const MarkupNode* table = FirstWithClass(*section, QStringLiteral("table"), QStringLiteral("findings"));
        // The first div with id findings decides; without a findings table the search ends.
        if (table == nullptr)
            break;
        for (const MarkupNode* row : table->all(QStringLiteral("tr"))) {
            const auto cells = row->childElements(QStringLiteral("td"));
            if (cells.size() < 4)
                continue;
            std::vector<const MarkupNode*> at;
            // The places are the span elements of class at in the fourth cell; the second cell
            // holds the kind caption and the third the message, kept untrimmed.
            Collect(*cells[3], QStringLiteral("span"), QStringLiteral("at"), at);
            QStringList places;
            for (const MarkupNode* place : at)
                places.append(place->allText().trimmed());
            out.findings->append(
                FindingLine(KindOfCaption(cells[1]->allText().trimmed()), cells[2]->allText(), places));
        }
    }
    return out;
}

QString Describe(const AnalysisSummary& summary)
{
    QString out = QStringLiteral("mode %1\nlegend:\n  %2\nsuspects:\n  %3\n")
                      .arg(summary.mode, summary.legend.join(u"\n  "), summary.suspects.join(u"\n  "));
    // An unset optional prints as "not looked for", an empty one as an empty findings list.
    if (summary.findings)
        out += QStringLiteral("findings:\n  %1\n").arg(summary.findings->join(u"\n  "));
    else
        out += QStringLiteral("findings: not looked for\n");
    return out;
}

}  // namespace vorlane::test
