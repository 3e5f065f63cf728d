// The two generators of the main window: the draft text goes to the clipboard
// and a message confirms it. When the clipboard does not take the text the
// error escapes to the window's error box and no confirmation is shown.
#include "app/window/MainWindow.h"

#include "app/shell/Clipboard.h"
#include "app/work/Work.h"
#include "core/drafts/Generators.h"

namespace vorlane {

void MainWindow::copySummary()
{
    WriteClipboardText(GenerateSummary(work->text()));
    showMessage(QStringLiteral("发明内容已经复制到剪切板！"));
}

void MainWindow::copyEmbodiment()
{
    WriteClipboardText(GenerateEmbodiment(work->text()));
    showMessage(QStringLiteral("具体实施方式已经复制到剪切板！"));
}

}  // namespace vorlane
