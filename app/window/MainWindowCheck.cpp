// The check run of the main window.
#include "app/window/MainWindow.h"

#include "app/editor/DocumentEditor.h"
#include "app/findings/FindingsController.h"
#include "app/window/CheckOptionsMenu.h"
#include "core/check/Check.h"

namespace vorlane {

void MainWindow::runCheck()
{
    const QString text = editor->readText();
    const CheckOutcome outcome = RunCheck(text, m_legend, m_suspects, currentCheckOptions());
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
        // The run stopped part way; show what it reached, then the error.
        suspectRowsChanged();
        legendValuesChanged();
        findingsController->checked(text, outcome);
        showError(outcome.message);
        return;
    case CheckResult::Done:
        suspectRowsChanged();
        legendValuesChanged();
        findingsController->checked(text, outcome);
        return;
    }
}

CheckOptions MainWindow::currentCheckOptions() const
{
    return checkOptions->options();
}

}  // namespace vorlane
