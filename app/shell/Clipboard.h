#pragma once

#include <QString>

namespace vorlane {

// The clipboard's text; the empty text when it holds none.
QString ReadClipboardText();

// Replaces the clipboard's content with `text` as Unicode plain text.
// Throws std::runtime_error when the clipboard did not take it.
void WriteClipboardText(const QString& text);

}  // namespace vorlane
