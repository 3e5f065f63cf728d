/*
 * Builds the status-bar summary from the work's analysis, legend, suspects and ignored findings,
 * and recounts whenever any of the five connected work signals fires. refresh checks its cases in
 * a fixed order: stale results first, then no analysis (hidden), then an unfinished check, and
 * only then the counts. The label uses plain text, so the summary strings are shown as written.
 */
#include "app/window/StatusSummary.h"

#include "app/work/Work.h"
#include "core/findings/Finding.h"

#include <algorithm>

namespace vorlane {

StatusSummary::StatusSummary(const Work& work, QWidget* parent) : QLabel(parent), m_work(work)
{
    setObjectName(QStringLiteral("StatusSummary"));
    setTextFormat(Qt::PlainText);
    hide();
    connect(&work, &Work::analysisChanged, this, &StatusSummary::refresh);
    connect(&work, &Work::currencyChanged, this, &StatusSummary::refresh);
    connect(&work, &Work::ignoredFindingsChanged, this, &StatusSummary::refresh);
    connect(&work, &Work::legendChanged, this, &StatusSummary::refresh);
    connect(&work, &Work::suspectsChanged, this, &StatusSummary::refresh);
}

void StatusSummary::refresh()
{
    const Analysis* analysis = m_work.analysis();
    // Staleness is checked before the null analysis, so the stale notice shows even when there is
    // no analysis at all.
    if (m_work.resultsStale()) {
        setText(QStringLiteral("结果已过期，按 F5 重新检查"));
        setToolTip(QStringLiteral("正文、图例说明或选项在检查之后有改动，列表中的结果（灰色）不再可靠"));
        show();
        return;
    }
    // Clears the stale tooltip so it does not linger once the results are current again.
    setToolTip(QString());
    if (analysis == nullptr) {
        hide();
        return;
    }
    if (!analysis->checked()) {
        setText(QStringLiteral("检查未完成"));
        show();
        return;
    }
    const LegendTable& legend = m_work.legend();
    // Only rows marked Warning or Error count as faulty; any other status counts as right.
    const auto faulty = std::count_if(legend.begin(), legend.end(), [](const LegendEntry& row) {
        return row.status == StatusIcon::Warning || row.status == StatusIcon::Error;
    });
    int ignored = 0;
    for (const Finding& finding : analysis->findings.findings)
        ignored += m_work.isIgnored(FindingKey(finding)) ? 1 : 0;
    // Open findings are all findings minus the ignored ones: 5 findings with 2 ignored give "问题 3
    // 项".
    const int open = static_cast<int>(analysis->findings.findings.size()) - ignored;

    QStringList parts;
    if (faulty > 0)
        parts.append(QStringLiteral("图例 %1 项有误").arg(faulty));
    if (!m_work.suspects().isEmpty())
        parts.append(QStringLiteral("可疑数字 %1 个").arg(m_work.suspects().rowCount()));
    if (open > 0)
        parts.append(QStringLiteral("问题 %1 项").arg(open));
    // With nothing faulty, no suspects and nothing open but 1 ignored finding, the text is
    // "无问题，已忽略 1 项".
    QString text = parts.isEmpty() ? QStringLiteral("无问题") : parts.join(u'、');
    if (ignored > 0)
        text += QStringLiteral("，已忽略 %1 项").arg(ignored);
    setText(text);
    show();
}

}  // namespace vorlane
