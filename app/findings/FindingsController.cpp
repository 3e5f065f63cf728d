#include "app/findings/FindingsController.h"

#include "app/editor/DocumentEditor.h"
#include "app/editor/FindingPlacesView.h"
#include "app/findings/FindingsPane.h"
#include "app/shell/StatusNotice.h"
#include "app/work/AnalysisRunner.h"
#include "app/work/Work.h"

#include <chrono>

namespace vorlane {

using namespace std::chrono_literals;

FindingsController::FindingsController(Work& work, AnalysisRunner& runner, FindingsPane& pane, DocumentEditor& editor,
                                       StatusNotice& notice, QObject* parent)
    : QObject(parent), m_work(work), m_runner(runner), m_pane(pane), m_editor(editor), m_notice(notice)
{
    m_pane.setIgnoredKeys(work.ignoredFindings());
    connect(&work, &Work::ignoredFindingsChanged, this, [this] { m_pane.setIgnoredKeys(m_work.ignoredFindings()); });
    connect(&pane, &FindingsPane::ignoredChanged, this, [this] { m_work.setIgnoredFindings(m_pane.ignoredKeys()); });
    connect(&work, &Work::analysisChanged, this, &FindingsController::analysisChanged);
    connect(&work, &Work::currencyChanged, this, [this] { m_pane.setStale(m_work.resultsStale()); });
    connect(&pane, &FindingsPane::findingActivated, this, &FindingsController::findingChosen);
    analysisChanged();
}

void FindingsController::analysisChanged()
{
    const Analysis* analysis = m_work.analysis();
    m_pane.setFindings(analysis != nullptr ? analysis->findings : FindingsResult{});
    m_pane.setStale(m_work.resultsStale());
    if (!m_showingFinding)
        return;
    // The chosen finding keeps its colours at its new places; one that is
    // gone takes them along.
    if (const Finding* current = m_pane.currentFinding()) {
        RecolourFindingPlaces(m_editor, m_work.analysedText(), *current);
    } else {
        m_editor.clearColors();
        m_showingFinding = false;
    }
}

void FindingsController::findingChosen(const Finding& finding)
{
    if (m_work.isAnalysisCurrent()) {
        m_showingFinding = ShowFindingPlaces(m_editor, m_work.analysedText(), finding);
        return;
    }
    // The text, the legend or the options changed since the list was made:
    // the finding is looked for in the text as it is now. Later, not inside
    // the list's own signal.
    const QString key = FindingKey(finding);
    QMetaObject::invokeMethod(
        this,
        [this, key] {
            m_showingFinding = false;
            m_runner.runNow();
            if (!m_work.isAnalysisCurrent() || !m_pane.selectFinding(key)) {
                m_editor.clearColors();
                m_notice.showNotice(QStringLiteral("该问题在修改后的正文中已不存在。"), 10s);
            }
            // selectFinding showed the places through findingChosen.
        },
        Qt::QueuedConnection);
}

}  // namespace vorlane
