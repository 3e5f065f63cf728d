/*
 * Tests DocumentEditor's rules for text and positions. However a line break arrives (through
 * replaceText, a clipboard paste or a QTextCursor insert), readText gives it back as CRLF. Editor
 * positions count each break as one and an astral character as two. Other tests pin that:
 * replacing with equal text changes nothing; a selection stops at the end of the text; colours are
 * extra selections outside the undo stack; placeCaret clears the selection.
 */
#include "app/editor/DocumentEditor.h"

#include "app/shell/Clipboard.h"
#include "core/text/DocumentText.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace vorlane;

namespace {

// One character made of two UTF-16 units, which shifts every position after it by two.
const QString Astral = QStringLiteral("\U0001D400");

class DocumentEditorTest : public ::testing::Test {
protected:
    DocumentEditorTest() : editor(new DocumentEditor)
    {
        // Counts contentsChanged signals, so a test can tell a replace that changed the document
        // from one that did nothing.
        QObject::connect(editor->document(), &QTextDocument::contentsChanged, [this] { ++changes; });
    }

    std::unique_ptr<DocumentEditor> editor;
    int changes = 0;
};

// Every way a line break can arrive in the editor.
const QString MixedBreaks = QStringLiteral("a\rb\nc\r\nd\u2028e\u2029f\r\r\ng");
// Every break reads back as CRLF; the "\r\r\n" after f is two breaks, which gives the empty line
// before g.
const QString MixedBreaksRead = QStringLiteral("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n\r\ng");

TEST_F(DocumentEditorTest, ReplaceTextReadsBackWithCrLf)
{
    editor->replaceText(MixedBreaks);
    EXPECT_EQ(editor->readText(), MixedBreaksRead);
}

TEST_F(DocumentEditorTest, PastedBreaksReadBackAsCrLf)
{
    WriteClipboardText(MixedBreaks);
    editor->paste();
    EXPECT_EQ(editor->readText(), MixedBreaksRead);
}

TEST_F(DocumentEditorTest, TextInsertedByCursorReadsBackWithCrLf)
{
    QTextCursor(editor->document()).insertText(MixedBreaks);
    EXPECT_EQ(editor->readText(), MixedBreaksRead);
}

TEST_F(DocumentEditorTest, ReadBackPositionsMatchEditorPositions)
{
    // Whatever break a paste brought, one break is one editor position, so a
    // numeral found in the text read back selects exactly itself.
    WriteClipboardText(QStringLiteral("底座1\r支架22\n\n螺栓3\u2028") + Astral + QStringLiteral("4\u2029x55"));
    editor->paste();
    const QString text = editor->readText();
    const std::vector<Match> numerals = ScanNumerals(text);
    ASSERT_EQ(numerals.size(), 5u);
    for (const Match& m : numerals) {
        // The index in the CRLF text read back is converted to an editor position; selecting the
        // numeral's length there must give exactly the numeral.
        editor->setSelection(ToRichPosition(text, m.index), m.length);
        EXPECT_EQ(editor->selectedText(), text.mid(m.offset(), m.length)) << m.index;
    }
}

TEST_F(DocumentEditorTest, KeepsNoBreakAndIdeographicSpaces)
{
    // No-break and ideographic spaces have to survive both replaceText and a paste unchanged.
    const QString text = QStringLiteral("\u00A0a\u00A0b\u3000");
    editor->replaceText(text);
    EXPECT_EQ(editor->readText(), text);
    WriteClipboardText(text);
    editor->replaceText(QString());
    editor->paste();
    EXPECT_EQ(editor->readText(), text);
}

TEST_F(DocumentEditorTest, ReplaceWithEqualTextDoesNothing)
{
    editor->replaceText(QStringLiteral("a\r\nb"));
    // The first replace, from an empty editor, counts as one change.
    ASSERT_EQ(changes, 1);
    editor->setSelection(1, 2);
    editor->replaceText(QStringLiteral("a\r\nb"));
    EXPECT_EQ(changes, 1);
    // Equal text leaves the selection untouched as well as the document.
    EXPECT_EQ(editor->selectionStart(), 1);
    EXPECT_EQ(editor->selectionLength(), 2);
    editor->replaceText(QStringLiteral("c"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(editor->readText(), QStringLiteral("c"));
}

TEST_F(DocumentEditorTest, ReplacingWithNothingEmpties)
{
    editor->replaceText(QStringLiteral("a\r\nb"));
    editor->replaceText(QString());
    EXPECT_EQ(editor->readText(), QString());
    EXPECT_EQ(changes, 2);
    // Emptying an editor that is already empty emits no further change.
    editor->replaceText(QString());
    EXPECT_EQ(changes, 2);
}

TEST_F(DocumentEditorTest, SelectionInEditorPositions)
{
    editor->replaceText(QStringLiteral("ab\r\ncd"));
    editor->setSelection(3, 2);
    EXPECT_EQ(editor->selectionStart(), 3);
    EXPECT_EQ(editor->selectionLength(), 2);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("cd"));

    editor->setSelection(1, 2);
    // Position 1 with length 2 covers "b" and the break, and the break reads back as CRLF.
    EXPECT_EQ(editor->selectedText(), QStringLiteral("b\r\n"));

    // A length past the end selects to the end.
    editor->setSelection(1, 100);
    // "ab\r\ncd" holds five positions (a, b, the break, c, d), so from position 1 only four
    // remain.
    EXPECT_EQ(editor->selectionLength(), 4);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("b\r\ncd"));

    // Length 0 leaves a caret.
    editor->setSelection(2, 0);
    EXPECT_EQ(editor->selectionStart(), 2);
    EXPECT_EQ(editor->selectionLength(), 0);
    EXPECT_EQ(editor->selectedText(), QString());
}

TEST_F(DocumentEditorTest, SelectionCountsAstralCharactersAsTwo)
{
    editor->replaceText(Astral + QStringLiteral("b\r\n") + Astral + QStringLiteral("c"));
    // The astral character takes positions 0 and 1, b is 2 and the break is 3; the second astral
    // character takes 4 and 5, and c is 6.
    editor->setSelection(2, 1);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("b"));
    editor->setSelection(4, 3);
    EXPECT_EQ(editor->selectedText(), Astral + QStringLiteral("c"));
    editor->setSelection(0, 2);
    EXPECT_EQ(editor->selectedText(), Astral);
}

TEST_F(DocumentEditorTest, ColoursAreExtraSelectionsOutsideTheUndoStack)
{
    editor->replaceText(QStringLiteral("底座1\r\n支架2"));
    editor->document()->setModified(false);
    const bool undoBefore = editor->document()->isUndoAvailable();
    // The zero-length red range is dropped, so only two colours are kept.
    editor->addColors({{2, 1, QColor(Qt::cyan)}, {6, 1, QColor(Qt::yellow)}, {3, 0, QColor(Qt::red)}});
    ASSERT_EQ(editor->colorCount(), 2);
    const QList<QTextEdit::ExtraSelection> shown = editor->extraSelections();
    EXPECT_EQ(shown[0].cursor.selectedText(), QStringLiteral("1"));
    EXPECT_EQ(shown[0].format.background().color(), QColor(Qt::cyan));
    EXPECT_EQ(shown[0].format.foreground().color(), QColor(Qt::black));
    EXPECT_EQ(shown[1].cursor.selectedText(), QStringLiteral("2"));
    // addColors adds to the colours already kept and does not replace them.
    editor->addColors({{0, 2, QColor(Qt::magenta)}});
    EXPECT_EQ(editor->colorCount(), 3);
    editor->clearColors();
    EXPECT_EQ(editor->colorCount(), 0);
    // Neither adding nor clearing colours marks the document modified or adds an undo step.
    EXPECT_FALSE(editor->document()->isModified());
    EXPECT_EQ(editor->document()->isUndoAvailable(), undoBefore);
    EXPECT_EQ(editor->readText(), QStringLiteral("底座1\r\n支架2"));
}

TEST_F(DocumentEditorTest, PlaceCaretLeavesNoSelection)
{
    editor->replaceText(QStringLiteral("abc"));
    editor->setSelection(0, 3);
    editor->placeCaret(2);
    EXPECT_EQ(editor->selectionStart(), 2);
    EXPECT_EQ(editor->selectionLength(), 0);
}

}  // namespace
