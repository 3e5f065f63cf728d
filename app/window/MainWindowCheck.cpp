// 检查标号: the work's analysis, made now, and its messages.
#include "app/window/MainWindow.h"

#include "app/work/AnalysisRunner.h"

namespace vorlane {

void MainWindow::runCheck()
{
    const CheckOutcome outcome = analysisRunner->runNow();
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
