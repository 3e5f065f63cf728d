// The check run of the main window.
#include "app/Tfrmmain.h"

#include "app/Messages.h"
#include "core/check/Check.h"

using namespace vorlane;

void Tfrmmain::BitBtn1Click()
{
    const QString text = m_editor.readText();
    const CheckOutcome outcome = RunCheck(text, m_legend, m_suspects);
    switch (outcome.result) {
    case CheckResult::BlankText:
        ShowMessage(this, outcome.message);
        m_editor.setFocus();
        return;
    case CheckResult::EmptyLegend:
        ShowMessage(this, outcome.message);
        SpeedButton1Click();
        return;
    case CheckResult::InvalidName:
    case CheckResult::MatchLimit:
        // The run stopped part way; show what it reached, then the error.
        suspectRowsChanged();
        legendValuesChanged();
        ShowError(this, outcome.message);
        return;
    case CheckResult::Done:
        suspectRowsChanged();
        legendValuesChanged();
        return;
    }
}
