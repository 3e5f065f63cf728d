// 检查标号: the work's analysis, made on a worker thread, and its messages.
#include "app/window/MainWindow.h"

#include "app/shell/BusyIndicator.h"
#include "app/shell/StatusNotice.h"
#include "app/work/AnalysisRunner.h"

#include <chrono>
#include <utility>

namespace vorlane {

void MainWindow::runCheck()
{
    // A check under way is given up for this one.
    if (m_checkTask != 0)
        busy->end(std::exchange(m_checkTask, 0));
    analysisRunner->startCheck();
}

void MainWindow::checkEnded(const CheckOutcome& outcome, bool applied)
{
    if (m_checkTask != 0)
        busy->end(std::exchange(m_checkTask, 0));
    if (!applied && (outcome.result == CheckResult::Done || outcome.result == CheckResult::MatchLimit)) {
        // Edited while the check ran: its result is of a text no longer there.
        notice->showNotice(QStringLiteral("检查期间内容有改动，结果未采用，请按 F5 重新检查"),
                           std::chrono::seconds(10));
        return;
    }
    switch (outcome.result) {
    case CheckResult::BlankText:
        showMessage(outcome.message);
        editor->setFocus();
        return;
    case CheckResult::EmptyLegend:
        showMessage(outcome.message);
        // A legend in the text is offered for import.
        prefillLegendFromText();
        importLegend();
        return;
    case CheckResult::InvalidName:
    case CheckResult::MatchLimit:
        // The run stopped part way; the lists show what it reached.
        showError(outcome.message);
        return;
    case CheckResult::Done: return;
    }
}

}  // namespace vorlane
