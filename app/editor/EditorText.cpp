/*
 * Converts QTextDocument raw text, whose line breaks are several marks each one position wide,
 * either to CR LF or to one "\n" each. It also writes CR LF text back into the editor as one undo
 * step.
 */
#include "app/editor/EditorText.h"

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
    // The output is sized exactly: each break gains one unit. Example: "a\nb", 3 units with 1
    // break, becomes 4 units, "a\r\nb".
    QString out(text.size() + breaks, Qt::Uninitialized);
    QChar* o = out.data();
    for (const QChar c : std::as_const(text)) {
        if (IsEditorBreak(c.unicode())) {
            *o++ = u'\r';
            *o++ = u'\n';
        } else {
            *o++ = c;
        }
    }
    return out;
}

QString EditorToPlainText(QString text)
{
    for (QChar& c : text) {
        if (IsEditorBreak(c.unicode()))
            c = u'\n';
    }
    return text;
}

void ReplaceDocumentText(QTextDocument& document, const QString& text)
{
    if (EditorToDocumentText(document.toRawText()) == text)
        return;
    // Each CR LF is one break in the editor; lone CR or LF are breaks too.
    QString editorText = text;
    // CR LF is replaced first, so it becomes one break and not two.
    editorText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    editorText.replace(u'\r', u'\n');
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(editorText);
    cursor.endEditBlock();
}

}  // namespace vorlane
