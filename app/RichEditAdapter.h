#pragma once

#include "core/text/DocumentText.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <vector>

class QPlainTextEdit;

namespace vorlane {

// One range to colour: black text on `background`.
struct ColoredRange {
    RichPosition position = 0;
    qsizetype length = 0;
    QColor background;
};

// The editor operations the program relies on, over a QPlainTextEdit.
// Text is read with CR LF for every line break; positions are QTextCursor
// positions (a line break is one position). Colours are extra selections,
// never character formats, so they neither mark the document modified nor
// enter the undo stack.
class RichEditAdapter final {
public:
    explicit RichEditAdapter(QPlainTextEdit* editor) : m_editor(editor) {}

    QPlainTextEdit* widget() const { return m_editor; }

    // The whole content; every line break as CR LF.
    QString readText() const;
    // The content with every line break as one "\n": the same positions as
    // the editor's own.
    QString readEditorText() const;
    // Replaces the whole content; nothing happens when it is equal.
    void replaceText(const QString& text);
    void clear();
    void setFocus();

    RichPosition selectionStart() const;
    qsizetype selectionLength() const;
    void setSelection(RichPosition start, qsizetype length);
    QString selectedText() const;  // line breaks as CR LF

    // Removes every colour.
    void clearColors();
    // Adds colours on top of those already shown.
    void addColors(const std::vector<ColoredRange>& ranges);
    qsizetype colorCount() const;
    // Puts the caret at `position` with nothing selected and scrolls it into view.
    void placeCaret(RichPosition position);

private:
    QPlainTextEdit* m_editor;
};

// Turns editor text ("\n" or the paragraph/line separators for breaks)
// into document text with CR LF breaks.
QString EditorToDocumentText(QString text);

}  // namespace vorlane
