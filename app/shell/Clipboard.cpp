#include "app/shell/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <stdexcept>

namespace vorlane {

QString ReadClipboardText()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void WriteClipboardText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        throw std::runtime_error("Cannot open clipboard");
    clipboard->setText(text);
    // The platform reports no failure of its own: read the text back.
    if (clipboard->text() != text)
        throw std::runtime_error("Cannot open clipboard");
}

}  // namespace vorlane
