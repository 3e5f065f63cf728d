#include "app/RichEditAdapter.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace vorlane {

namespace {

bool IsEditorBreak(char16_t c)
{
    return c == u'\n' || c == 0x2029 || c == 0x2028 || c == 0xFDD0 || c == 0xFDD1;
}

}  // namespace

QString EditorToDocumentText(QString text)
{
    qsizetype breaks = 0;
    for (const QChar c : std::as_const(text))
        breaks += IsEditorBreak(c.unicode()) ? 1 : 0;
    if (breaks == 0)
        return text;
    QString out;
    out.reserve(text.size() + breaks);
    for (const QChar c : std::as_const(text)) {
        if (IsEditorBreak(c.unicode()))
            out.append(u"\r\n");
        else
            out.append(c);
    }
    return out;
}

QString RichEditAdapter::readEditorText() const
{
    QString text = m_editor->document()->toRawText();
    for (QChar& c : text) {
        if (IsEditorBreak(c.unicode()))
            c = u'\n';
    }
    return text;
}

QString RichEditAdapter::readText() const
{
    return EditorToDocumentText(m_editor->document()->toRawText());
}

void RichEditAdapter::replaceText(const QString& text)
{
    if (readText() == text)
        return;
    // Each CR LF is one break in the editor; lone CR or LF are breaks too.
    QString editorText = text;
    editorText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    editorText.replace(u'\r', u'\n');
    QTextCursor cursor(m_editor->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(editorText);
    cursor.endEditBlock();
}

void RichEditAdapter::clear()
{
    replaceText(QString());
}

void RichEditAdapter::setFocus()
{
    m_editor->setFocus(Qt::OtherFocusReason);
}

RichPosition RichEditAdapter::selectionStart() const
{
    return m_editor->textCursor().selectionStart();
}

qsizetype RichEditAdapter::selectionLength() const
{
    const QTextCursor c = m_editor->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichEditAdapter::setSelection(RichPosition start, qsizetype length)
{
    QTextCursor c(m_editor->document());
    const qsizetype last = m_editor->document()->characterCount() - 1;
    const int from = static_cast<int>(qBound<qsizetype>(0, start, last));
    const int to = static_cast<int>(qBound<qsizetype>(from, start + length, last));
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(c);
}

QString RichEditAdapter::selectedText() const
{
    return EditorToDocumentText(m_editor->textCursor().selectedText());
}

void RichEditAdapter::clearColors()
{
    m_editor->setExtraSelections({});
}

void RichEditAdapter::addColors(const std::vector<ColoredRange>& ranges)
{
    if (ranges.empty())
        return;
    QList<QTextEdit::ExtraSelection> selections = m_editor->extraSelections();
    selections.reserve(selections.size() + static_cast<qsizetype>(ranges.size()));
    QTextDocument* doc = m_editor->document();
    const qsizetype last = doc->characterCount() - 1;
    QTextCharFormat format;
    format.setForeground(QColor(0, 0, 0));
    QTextCursor cursor(doc);
    for (const ColoredRange& r : ranges) {
        const int from = static_cast<int>(qBound<qsizetype>(0, r.position, last));
        const int to = static_cast<int>(qBound<qsizetype>(from, r.position + r.length, last));
        if (from == to)
            continue;
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        format.setBackground(r.background);
        selections.append(QTextEdit::ExtraSelection{cursor, format});
    }
    m_editor->setExtraSelections(selections);
}

qsizetype RichEditAdapter::colorCount() const
{
    return m_editor->extraSelections().size();
}

void RichEditAdapter::placeCaret(RichPosition position)
{
    setSelection(position, 0);
    m_editor->ensureCursorVisible();
}

}  // namespace vorlane
