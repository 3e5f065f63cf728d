#pragma once

#include <QString>

class QTextDocument;

namespace vorlane {

// The raw text of a QTextDocument marks a line break as "\n", as a paragraph
// or line separator, or as one of the frame marks U+FDD0/U+FDD1; each is one
// editor position.

// Document text: every line break as CR LF.
QString EditorToDocumentText(QString text);

// The same positions as the editor's own: every line break as one "\n".
QString EditorToPlainText(QString text);

// Replaces the whole content of `document` with `text` (CR LF or lone CR or
// LF breaks) as one undo step; nothing happens when it is equal.
void ReplaceDocumentText(QTextDocument& document, const QString& text);

}  // namespace vorlane
