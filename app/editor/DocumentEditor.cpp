/*
 * Builds the document editor on QPlainTextEdit. normalize() rewrites only the span NormalizeText
 * changes, joined to the previous undo step, and undo and redo walk the history to the next
 * differing normalised text; m_rewriting marks these own edits so that normalize() returns at once
 * inside them. Document edits, scrolls and viewport resizes go to the ColorLayer so that its
 * colours follow the text and the view. A child LineNumberMargin, sized to the digits of the line
 * count, is positioned and painted from here.
 */
#include "app/editor/DocumentEditor.h"

#include "app/editor/EditorText.h"
#include "app/editor/LineNumberMargin.h"
#include "core/text/Normalize.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace vorlane {

namespace {

// Where a position lands after `edit`: before it unchanged, after it moved by
// the difference in length, inside it clamped to the inserted text.
int ShiftedPosition(const TextEdit& edit, int position)
{
    // Example: with start 5, removed 3 and inserted "a", positions 4 and 5 stay where they are, 9
    // becomes 9 - 3 + 1 = 7, and 7, which lies inside the removed span, clamps to 5 + min(2, 1) =
    // 6, the end of the insertion.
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
    // Each change reaches the layer as a span so that its kept colours move with the text; on
    // contentsChanged the layer shows its colours near the view anew.
    connect(doc, &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) { m_colors.follow(position, removed, added); });
    connect(doc, &QTextDocument::contentsChanged, this, [this] { m_colors.refresh(); });
    // The editor asks for the whole view to be repainted, or scrolls it,
    // when the part in view moves.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        // A scroll or a repaint of the whole viewport may move the part in view; smaller repaints
        // leave the colours alone.
        if (dy != 0 || rect.contains(viewport()->rect()))
            m_colors.refresh();
        if (dy != 0)
            m_margin->scroll(0, dy);
        else
            m_margin->update(0, rect.y(), m_margin->width(), rect.height());
    });
    m_margin = new LineNumberMargin(*this);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &DocumentEditor::fitLineNumberMargin);
    // The caret's line number is drawn darker.
    connect(this, &QPlainTextEdit::cursorPositionChanged, m_margin, qOverload<>(&QWidget::update));
    // m_marginWidth starts at 0 and every width is at least 10, so this first call always places
    // the margin.
    fitLineNumberMargin();
}

DocumentEditor::~DocumentEditor()
{
    // The colour layer goes before the widget's bases: they send it nothing more.
    disconnect(document(), nullptr, this, nullptr);
    disconnect(this, &QPlainTextEdit::updateRequest, this, nullptr);
    disconnect(this, &QPlainTextEdit::blockCountChanged, this, nullptr);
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
    // characterCount includes the closing paragraph mark, so last is the position after the final
    // character; to never comes before from, so a negative length selects nothing. Example: 10
    // characters give last 10, and start 8 with length 5 selects 8 to 10.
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
    // Set while normalize or stepHistory writes, so a call made during those edits returns at once
    // instead of rewriting the text midway.
    if (m_rewriting)
        return;
    // In editor positions: every break is one "\n", so indexes of this text
    // are cursor positions.
    const QString text = readPlainText();
    const QString normalized = NormalizeText(text);
    if (normalized == text)
        return;
    // The plain text has one code unit per position, so the span DiffEdit returns is used as
    // cursor positions unchanged.
    const TextEdit edit = DiffEdit(text, normalized);

    // Both selection ends are mapped before the edit, so each keeps its place among the
    // surrounding text, clamped into the replacement when it lay in the replaced span.
    const QTextCursor user = textCursor();
    const int anchor = ShiftedPosition(edit, user.anchor());
    const int position = ShiftedPosition(edit, user.position());
    {
        const QScopedValueRollback<bool> rewriting(m_rewriting, true);
        QTextCursor cursor(document());
        // Merges the rewrite into the last undo step, so one undo takes back both the edit and its
        // normalisation.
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
    // A step ends only at a text that differs from this one and is normalised, so steps that
    // change nothing, or that stop at text awaiting normalisation, are passed over in the same
    // keypress.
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
    // If the history ran out at a text that is not normalised, this normalises it, joined to the
    // last step.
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
    // Covers Shift+Tab or Backtab, alone or with Ctrl; any other modifier sends the key on to the
    // checks below and to the base class.
    if (backtab && (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier)) == Qt::NoModifier) {
        QWidget::focusNextPrevChild(false);  // NOLINT(bugprone-parent-virtual-call): QPlainTextEdit keeps Tab
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Tab && modifiers == Qt::ControlModifier) {
        QWidget::focusNextPrevChild(true);  // NOLINT(bugprone-parent-virtual-call): QPlainTextEdit keeps Tab
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Y && modifiers == Qt::ControlModifier) {
        redoEdit();
        event->accept();
        return;
    }
    // Undo and redo go through stepHistory instead of the base class's single step.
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

int DocumentEditor::lineCount() const
{
    return document()->blockCount();
}

int DocumentEditor::caretLine() const
{
    return textCursor().blockNumber() + 1;
}

int DocumentEditor::caretColumn() const
{
    return textCursor().positionInBlock() + 1;
}

void DocumentEditor::goToLine(int line)
{
    // Lines outside 1 to lineCount clamp to the first or last line; block numbers are 0-based.
    const QTextBlock block = document()->findBlockByNumber(qBound(1, line, lineCount()) - 1);
    placeCaret(block.position());
    centerCursor();
}

bool DocumentEditor::find(const QString& needle, SearchFrom from)
{
    if (needle.isEmpty())
        return false;
    const QString text = readPlainText();
    const QTextCursor c = textCursor();
    qsizetype at = -1;
    if (from == SearchFrom::BeforeSelection) {
        // Searching back from one before the selection start skips a match that begins at the
        // selection. At position 0 nothing lies before it, so the wrap search from the end runs.
        // Example: in "abab" with the first "ab" selected, that search finds 2.
        const qsizetype before = c.selectionStart() - 1;
        at = before < 0 ? -1 : text.lastIndexOf(needle, before, Qt::CaseInsensitive);
        if (at < 0)
            at = text.lastIndexOf(needle, -1, Qt::CaseInsensitive);
    } else {
        // SelectionStart lets the selected match count again; AfterSelection begins past it.
        const qsizetype start = from == SearchFrom::SelectionStart ? c.selectionStart() : c.selectionEnd();
        at = text.indexOf(needle, start, Qt::CaseInsensitive);
        if (at < 0)
            at = text.indexOf(needle, 0, Qt::CaseInsensitive);
    }
    if (at < 0)
        return false;
    setSelection(at, needle.size());
    ensureCursorVisible();
    return true;
}

DocumentEditor::Occurrences DocumentEditor::occurrences(const QString& needle) const
{
    Occurrences found;
    if (needle.isEmpty())
        return found;
    const QString text = readPlainText();
    const QTextCursor c = textCursor();
    const bool selectionIsOne = c.selectionEnd() - c.selectionStart() == needle.size();
    // Matches are counted without overlap, each search resuming past the last match. Example:
    // "aaa" with needle "aa" holds one match at 0, so selecting 1 to 3 gives selected 0.
    for (qsizetype at = text.indexOf(needle, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(needle, at + needle.size(), Qt::CaseInsensitive)) {
        ++found.count;
        if (selectionIsOne && at == c.selectionStart())
            found.selected = found.count;
    }
    return found;
}

int DocumentEditor::lineNumberMarginWidth() const
{
    // The margin gets two digits at least, and one more for each power of ten from 100 on: 99
    // lines give 2 digits, 100 give 3, and 1000 give 4.
    int digits = 2;
    for (int lines = lineCount(); lines >= 100; lines /= 10)
        ++digits;
    return 10 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void DocumentEditor::fitLineNumberMargin()
{
    const int width = lineNumberMarginWidth();
    if (width == m_marginWidth)
        return;
    m_marginWidth = width;
    setViewportMargins(width, 0, 0, 0);
    const QRect area = contentsRect();
    m_margin->setGeometry(area.left(), area.top(), width, area.height());
}

void DocumentEditor::paintLineNumbers(const QPaintEvent& event)
{
    QPainter painter(m_margin);
    painter.fillRect(event.rect(), palette().color(QPalette::Window));
    painter.setFont(font());
    const QColor quiet = palette().color(QPalette::Disabled, QPalette::Text);
    const QColor caret = palette().color(QPalette::Active, QPalette::Text);
    const int caretBlock = textCursor().blockNumber();
    const int right = m_margin->width() - 5;
    const int lineHeight = fontMetrics().height();

    // Walks the blocks down from the first visible one, adding each block's height to top, until
    // it passes the bottom of the repainted area.
    QTextBlock block = firstVisibleBlock();
    int number = block.blockNumber();
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    while (block.isValid() && top <= event.rect().bottom()) {
        const qreal height = blockBoundingRect(block).height();
        if (block.isVisible() && top + height >= event.rect().top()) {
            painter.setPen(number == caretBlock ? caret : quiet);
            // The rectangle is one line tall, so a wrapped block's number stands level with its
            // first line.
            painter.drawText(QRectF(0, top, right, lineHeight), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(number + 1));
        }
        block = block.next();
        top += height;
        ++number;
    }
}

void DocumentEditor::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    m_margin->setGeometry(area.left(), area.top(), m_marginWidth, area.height());
}

bool DocumentEditor::viewportEvent(QEvent* event)
{
    const bool handled = QPlainTextEdit::viewportEvent(event);
    // A viewport resize changes how much text is in view, so the layer shows the colours near it
    // anew.
    if (event->type() == QEvent::Resize)
        m_colors.refresh();
    return handled;
}

}  // namespace vorlane
