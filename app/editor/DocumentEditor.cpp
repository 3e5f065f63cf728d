#include "app/editor/DocumentEditor.h"

#include "app/editor/EditorText.h"
#include "core/text/Normalize.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>

namespace vorlane {

namespace {

// Where a position lands after `edit`: before it unchanged, after it moved by
// the difference in length, inside it clamped to the inserted text.
int ShiftedPosition(const TextEdit& edit, int position)
{
    if (position <= edit.start)
        return position;
    if (position >= edit.start + edit.removed)
        return static_cast<int>(position - edit.removed + edit.inserted.size());
    return static_cast<int>(edit.start + qMin<qsizetype>(position - edit.start, edit.inserted.size()));
}

}  // namespace

DocumentEditor::DocumentEditor(QWidget* parent) : QPlainTextEdit(parent)
{
    setUndoRedoEnabled(true);
    QTextDocument* doc = document();
    connect(doc, &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) { m_colors.follow(position, removed, added); });
    connect(doc, &QTextDocument::contentsChanged, this, [this] { m_colors.refresh(); });
    // The editor asks for the whole view to be repainted, or scrolls it,
    // when the part in view moves.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0 || rect.contains(viewport()->rect()))
            m_colors.refresh();
    });
}

DocumentEditor::~DocumentEditor()
{
    // The colour layer goes before the widget's bases: they send it nothing more.
    disconnect(document(), nullptr, this, nullptr);
    disconnect(this, &QPlainTextEdit::updateRequest, this, nullptr);
}

QString DocumentEditor::readText() const
{
    return EditorToDocumentText(document()->toRawText());
}

QString DocumentEditor::readPlainText() const
{
    return EditorToPlainText(document()->toRawText());
}

void DocumentEditor::replaceText(const QString& text)
{
    ReplaceDocumentText(*document(), text);
}

RichPosition DocumentEditor::selectionStart() const
{
    return textCursor().selectionStart();
}

qsizetype DocumentEditor::selectionLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void DocumentEditor::setSelection(RichPosition start, qsizetype length)
{
    QTextCursor c(document());
    const qsizetype last = document()->characterCount() - 1;
    const int from = static_cast<int>(qBound<qsizetype>(0, start, last));
    const int to = static_cast<int>(qBound<qsizetype>(from, start + length, last));
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString DocumentEditor::selectedText() const
{
    return EditorToDocumentText(textCursor().selectedText());
}

void DocumentEditor::placeCaret(RichPosition position)
{
    setSelection(position, 0);
    ensureCursorVisible();
}

void DocumentEditor::clearColors()
{
    m_colors.clear();
}

void DocumentEditor::addColors(const std::vector<ColoredRange>& ranges)
{
    m_colors.add(ranges);
}

qsizetype DocumentEditor::colorCount() const
{
    return m_colors.count();
}

void DocumentEditor::normalize()
{
    if (m_rewriting)
        return;
    // In editor positions: every break is one "\n", so indexes of this text
    // are cursor positions.
    const QString text = readPlainText();
    const QString normalized = NormalizeText(text);
    if (normalized == text)
        return;
    const TextEdit edit = DiffEdit(text, normalized);

    const QTextCursor user = textCursor();
    const int anchor = ShiftedPosition(edit, user.anchor());
    const int position = ShiftedPosition(edit, user.position());
    {
        const QScopedValueRollback<bool> rewriting(m_rewriting, true);
        QTextCursor cursor(document());
        cursor.joinPreviousEditBlock();
        cursor.setPosition(static_cast<int>(edit.start));
        cursor.setPosition(static_cast<int>(edit.start + edit.removed), QTextCursor::KeepAnchor);
        cursor.insertText(edit.inserted);
        cursor.endEditBlock();
    }
    QTextCursor restored(document());
    restored.setPosition(anchor);
    restored.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(restored);
}

void DocumentEditor::undoEdit()
{
    stepHistory(Direction::Back);
}

void DocumentEditor::redoEdit()
{
    stepHistory(Direction::Forward);
}

void DocumentEditor::stepHistory(Direction direction)
{
    const bool back = direction == Direction::Back;
    const QTextDocument* doc = document();
    const QString before = readPlainText();
    {
        const QScopedValueRollback<bool> rewriting(m_rewriting, true);
        while (back ? doc->isUndoAvailable() : doc->isRedoAvailable()) {
            if (back)
                undo();
            else
                redo();
            const QString now = readPlainText();
            if (now != before && IsNormalized(now))
                break;
        }
    }
    normalize();
}

void DocumentEditor::setDimmedEnd(RichPosition end)
{
    m_colors.setDimmedEnd(static_cast<int>(qMin<RichPosition>(end, document()->characterCount())));
}

RichPosition DocumentEditor::dimmedEnd() const
{
    return m_colors.dimmedEnd();
}

void DocumentEditor::keyPressEvent(QKeyEvent* event)
{
    // Tab stays a character of the text; these leave the editor.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool backtab =
        event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && modifiers.testFlag(Qt::ShiftModifier));
    if (backtab && (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier)) == Qt::NoModifier) {
        QWidget::focusNextPrevChild(false);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Tab && modifiers == Qt::ControlModifier) {
        QWidget::focusNextPrevChild(true);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Y && modifiers == Qt::ControlModifier) {
        redoEdit();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        undoEdit();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        redoEdit();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool DocumentEditor::viewportEvent(QEvent* event)
{
    const bool handled = QPlainTextEdit::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        m_colors.refresh();
    return handled;
}

}  // namespace vorlane
