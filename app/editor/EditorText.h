#pragma once

#include <QString>

namespace vorlane {

// The raw text of a QTextDocument marks a line break as "\n", as a paragraph
// or line separator, or as one of the frame marks U+FDD0/U+FDD1; each is one
// editor position.

// Document text: every line break as CR LF.
QString EditorToDocumentText(QString text);

// The same positions as the editor's own: every line break as one "\n".
QString EditorToPlainText(QString text);

}  // namespace vorlane
