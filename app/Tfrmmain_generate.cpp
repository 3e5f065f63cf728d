// The two generators of the main window: the draft text goes to the clipboard
// and a message confirms it. When the clipboard does not take the text the
// error escapes to the window's error box and no confirmation is shown.
#include "app/Tfrmmain.h"

#include "app/Clipboard.h"
#include "app/DocumentEditor.h"
#include "core/drafts/Generators.h"

void Tfrmmain::N15Click()
{
    vorlane::WriteClipboardText(vorlane::GenerateSummary(editor().readText()));
    showMessage(QStringLiteral("发明内容已经复制到剪切板！"));
}

void Tfrmmain::N16Click()
{
    vorlane::WriteClipboardText(vorlane::GenerateEmbodiment(editor().readText()));
    showMessage(QStringLiteral("具体实施方式已经复制到剪切板！"));
}
