// The check run of the main window.
#include "app/Tfrmmain.h"

#include "app/CheckOptionsMenu.h"
#include "app/DocumentEditor.h"
#include "app/FindingsController.h"
#include "core/check/Check.h"

using namespace vorlane;

void Tfrmmain::BitBtn1Click()
{
    const QString text = RichEdit1->readText();
    const CheckOutcome outcome = RunCheck(text, m_legend, m_suspects, currentCheckOptions());
    switch (outcome.result) {
    case CheckResult::BlankText:
        showMessage(outcome.message);
        RichEdit1->setFocus();
        return;
    case CheckResult::EmptyLegend:
        showMessage(outcome.message);
        // A legend in the text is offered for import.
        prefillLegendFromText();
        SpeedButton1Click();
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

CheckOptions Tfrmmain::currentCheckOptions() const
{
    return checkOptions->options();
}
