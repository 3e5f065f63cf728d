/*
 * These tests drive RichEditAdapter over a QPlainTextEdit. Text goes in by replaceText, paste or a
 * text cursor, and readText returns it with every kind of line break as CR LF. Selections, carets
 * and colours use editor positions, where one break is one position and a character outside the
 * Basic Multilingual Plane counts as two. The fixture counts contentsChanged signals, so tests can
 * tell when an operation edits the document and when it leaves it alone. Colours are extra
 * selections and leave the text, the modified flag and the undo history untouched.
 */
#include "app/RichEditAdapter.h"

#include "app/Clipboard.h"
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

// One code point above U+FFFF, so it takes two UTF-16 units and two editor positions.
const QString Astral = QStringLiteral("\U0001D400");

class RichEditAdapterTest : public ::testing::Test {
protected:
    // editor is declared before adapter, so it exists when adapter takes its pointer, and adapter
    // is destroyed first.
    RichEditAdapterTest() : editor(new QPlainTextEdit), adapter(editor.get())
    {
        QObject::connect(editor->document(), &QTextDocument::contentsChanged, [this] { ++changes; });
    }

    std::unique_ptr<QPlainTextEdit> editor;
    RichEditAdapter adapter;
    int changes = 0;
};

// Every way a line break can arrive in the editor.
const QString MixedBreaks = QStringLiteral("a\rb\nc\r\nd\u2028e\u2029f\r\r\ng");
// CR LF stays one break and a lone CR is one break, so "\r\r\n" after f becomes two CR LF breaks.
const QString MixedBreaksRead = QStringLiteral("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n\r\ng");

TEST_F(RichEditAdapterTest, ReplaceTextReadsBackWithCrLf)
{
    adapter.replaceText(MixedBreaks);
    EXPECT_EQ(adapter.readText(), MixedBreaksRead);
}

TEST_F(RichEditAdapterTest, PastedBreaksReadBackAsCrLf)
{
    WriteClipboardText(MixedBreaks);
    editor->paste();
    EXPECT_EQ(adapter.readText(), MixedBreaksRead);
}

TEST_F(RichEditAdapterTest, TextInsertedByCursorReadsBackWithCrLf)
{
    QTextCursor(editor->document()).insertText(MixedBreaks);
    EXPECT_EQ(adapter.readText(), MixedBreaksRead);
}

TEST_F(RichEditAdapterTest, ReadBackPositionsMatchEditorPositions)
{
    // Whatever break a paste brought, one break is one editor position, so a
    // numeral found in the text read back selects exactly itself.
    WriteClipboardText(QStringLiteral("底座1\r支架22\n\n螺栓3\u2028") + Astral + QStringLiteral("4\u2029x55"));
    editor->paste();
    const QString text = adapter.readText();
    const std::vector<Match> numerals = ScanNumerals(text);
    ASSERT_EQ(numerals.size(), 5u);
    for (const Match& m : numerals) {
        // ToRichPosition counts each CR LF before the index as one position. For example, "22" at
        // index 7 of "底座1\r\n支架22" maps to editor position 6.
        adapter.setSelection(ToRichPosition(text, m.index), m.length);
        EXPECT_EQ(adapter.selectedText(), text.mid(m.offset(), m.length)) << m.index;
    }
}

TEST_F(RichEditAdapterTest, KeepsNoBreakAndIdeographicSpaces)
{
    // The no-break space and the ideographic space must come back as they are, both after
    // replaceText and after a paste.
    const QString text = QStringLiteral("\u00A0a\u00A0b\u3000");
    adapter.replaceText(text);
    EXPECT_EQ(adapter.readText(), text);
    WriteClipboardText(text);
    adapter.clear();
    editor->paste();
    EXPECT_EQ(adapter.readText(), text);
}

TEST_F(RichEditAdapterTest, ReplaceWithEqualTextDoesNothing)
{
    adapter.replaceText(QStringLiteral("a\r\nb"));
    ASSERT_EQ(changes, 1);
    adapter.setSelection(1, 2);
    // Equal text causes no contentsChanged and keeps the selection at 1 with length 2. Different
    // text causes exactly one.
    adapter.replaceText(QStringLiteral("a\r\nb"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(adapter.selectionStart(), 1);
    EXPECT_EQ(adapter.selectionLength(), 2);
    adapter.replaceText(QStringLiteral("c"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(adapter.readText(), QStringLiteral("c"));
}

TEST_F(RichEditAdapterTest, ClearEmpties)
{
    adapter.replaceText(QStringLiteral("a\r\nb"));
    adapter.clear();
    EXPECT_EQ(adapter.readText(), QString());
    // Clearing a non-empty editor changes it once; clearing an empty one changes nothing.
    EXPECT_EQ(changes, 2);
    adapter.clear();
    EXPECT_EQ(changes, 2);
}

TEST_F(RichEditAdapterTest, SelectionInEditorPositions)
{
    // Positions are a0 b1 break2 c3 d4, so (3, 2) is "cd" and (1, 2) is b plus the break, read as
    // "b\r\n".
    adapter.replaceText(QStringLiteral("ab\r\ncd"));
    adapter.setSelection(3, 2);
    EXPECT_EQ(adapter.selectionStart(), 3);
    EXPECT_EQ(adapter.selectionLength(), 2);
    EXPECT_EQ(adapter.selectedText(), QStringLiteral("cd"));

    adapter.setSelection(1, 2);
    EXPECT_EQ(adapter.selectedText(), QStringLiteral("b\r\n"));

    // A length past the end selects to the end.
    adapter.setSelection(1, 100);
    // The request for 100 is cut to the 4 positions from 1 to the end. The read-back text is 5
    // units long because the break reads as two.
    EXPECT_EQ(adapter.selectionLength(), 4);
    EXPECT_EQ(adapter.selectedText(), QStringLiteral("b\r\ncd"));

    // Length 0 leaves a caret.
    adapter.setSelection(2, 0);
    EXPECT_EQ(adapter.selectionStart(), 2);
    EXPECT_EQ(adapter.selectionLength(), 0);
    EXPECT_EQ(adapter.selectedText(), QString());
}

TEST_F(RichEditAdapterTest, SelectionCountsAstralCharactersAsTwo)
{
    // Positions: first astral 0–1, b 2, break 3, second astral 4–5, c 6.
    adapter.replaceText(Astral + QStringLiteral("b\r\n") + Astral + QStringLiteral("c"));
    adapter.setSelection(2, 1);
    EXPECT_EQ(adapter.selectedText(), QStringLiteral("b"));
    adapter.setSelection(4, 3);
    EXPECT_EQ(adapter.selectedText(), Astral + QStringLiteral("c"));
    adapter.setSelection(0, 2);
    EXPECT_EQ(adapter.selectedText(), Astral);
}

TEST_F(RichEditAdapterTest, ColoursAreExtraSelectionsOutsideTheUndoStack)
{
    adapter.replaceText(QStringLiteral("底座1\r\n支架2"));
    editor->document()->setModified(false);
    const bool undoBefore = editor->document()->isUndoAvailable();
    // The zero-length range at 3 is dropped, so only two colours count. Position 2 is "1" and
    // position 6 is "2" in 底0 座1 1 2 break3 支4 架5 2 6.
    adapter.addColors({{2, 1, QColor(Qt::cyan)}, {6, 1, QColor(Qt::yellow)}, {3, 0, QColor(Qt::red)}});
    ASSERT_EQ(adapter.colorCount(), 2);
    const QList<QTextEdit::ExtraSelection> shown = editor->extraSelections();
    EXPECT_EQ(shown[0].cursor.selectedText(), QStringLiteral("1"));
    EXPECT_EQ(shown[0].format.background().color(), QColor(Qt::cyan));
    EXPECT_EQ(shown[0].format.foreground().color(), QColor(Qt::black));
    EXPECT_EQ(shown[1].cursor.selectedText(), QStringLiteral("2"));
    // addColors adds to the colours already shown rather than replacing them, which gives 3.
    adapter.addColors({{0, 2, QColor(Qt::magenta)}});
    EXPECT_EQ(adapter.colorCount(), 3);
    adapter.clearColors();
    EXPECT_EQ(adapter.colorCount(), 0);
    EXPECT_FALSE(editor->document()->isModified());
    EXPECT_EQ(editor->document()->isUndoAvailable(), undoBefore);
    EXPECT_EQ(adapter.readText(), QStringLiteral("底座1\r\n支架2"));
}

TEST_F(RichEditAdapterTest, PlaceCaretLeavesNoSelection)
{
    adapter.replaceText(QStringLiteral("abc"));
    adapter.setSelection(0, 3);
    // placeCaret collapses the earlier 0–3 selection to a caret at 2.
    adapter.placeCaret(2);
    EXPECT_EQ(adapter.selectionStart(), 2);
    EXPECT_EQ(adapter.selectionLength(), 0);
}

}  // namespace
