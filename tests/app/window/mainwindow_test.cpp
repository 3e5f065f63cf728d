/*
 * Drives the main window offscreen through its editor, menus and commands, and checks what the
 * user would see: menu captions and order, button captions and sizes, labels, and the editor's
 * normalisation of typed, pasted and program-written text. Keystrokes are sent straight to the
 * editor as press and release events, and the text is read back through readText, which gives CRLF
 * breaks. The undo tests check that a keystroke or paste forms one undo step together with the
 * normalisation it causes. The popup tests set the text, then call updateTextCommands or emit
 * aboutToShow to recompute which text commands are enabled. Any message or error box fails the
 * test.
 */
#include "app/window/MainWindow.h"

#include "app/shell/Clipboard.h"
#include "app/support/WindowFixture.h"
#include "core/text/Normalize.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QToolButton>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace vorlane;
using vorlane::windowtest::WindowFixture;

namespace {

class WindowTest : public WindowFixture {
protected:
    void TearDown() override
    {
        // No command here may end in a message or error box.
        for (const auto& [kind, text] : messages)
            ADD_FAILURE() << (kind == MessageKind::Error ? "error box: " : "message box: ") << text.toStdString();
    }

    void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
    {
        // Sends a press and then a release straight to the editor through sendEvent, which
        // delivers synchronously, so each keystroke is handled before key() returns.
        QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
        QApplication::sendEvent(window.editor, &press);
        QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
        QApplication::sendEvent(window.editor, &release);
    }

    // Types each character as one keystroke.
    void type(const QString& text)
    {
        for (const QChar c : text) {
            // Picks a key code for each character. CR becomes Key_Return, and ASCII takes its
            // upper-case code: ',' gives 0x2C, which is Key_Comma, and 'a' gives 'A', which is
            // Key_A. Any other character becomes Key_unknown and relies on the event's text.
            const int code = c == u'\r'           ? int(Qt::Key_Return)
                             : c.unicode() < 0x80 ? c.toUpper().unicode()
                                                  : int(Qt::Key_unknown);
            key(code, Qt::NoModifier, QString(c));
        }
    }

    void undo() { key(Qt::Key_Z, Qt::ControlModifier); }
    void redo() { key(Qt::Key_Y, Qt::ControlModifier); }
    void pasteKey() { key(Qt::Key_V, Qt::ControlModifier); }

    QString text() { return window.editor->readText(); }
    // Editor positions count a line break as one character even though readText returns CRLF: in
    // "a\r\nb" the end is position 3.
    qsizetype caret() { return window.editor->selectionStart(); }

    // Puts `content` in the editor as one undo step with the caret at `at`.
    void start(const QString& content, qsizetype at)
    {
        window.editor->replaceText(content);
        window.editor->placeCaret(at);
    }
};

// Lists a menu's captions in display order, with "-" for each separator, so the separators' places
// are checked too.
QStringList Captions(const QMenu* menu)
{
    QStringList out;
    for (const QAction* action : menu->actions())
        out << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return out;
}

TEST_F(WindowTest, CaptionIsTheApplicationTitle)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vorlane"));
}

TEST_F(WindowTest, MenusInDisplayOrderWithSeparators)
{
    EXPECT_EQ(Captions(window.legendContextMenu), (QStringList{"从剪切板导入", "自动生成标号数字", "-", "清除所有标号",
                                                               "删除当前标号", "-", "导出到剪切板"}));
    EXPECT_EQ(Captions(window.editorContextMenu),
              (QStringList{"添加标号名称", "粘贴待检测内容", "全部清除", "检查标号", "-", "高亮“图N”",
                           "生成【发明内容】到剪切板", "生成【具体实施方式】到剪切板"}));
    EXPECT_EQ(Captions(window.suspectContextMenu), QStringList{"添加至图例说明"});

    // Indexes 2 and 5 are the separators listed above; the other five entries must be the window's
    // action members, in that order.
    const QList<QAction*> m1 = window.legendContextMenu->actions();
    EXPECT_EQ((QList<QAction*>{m1[0], m1[1], m1[3], m1[4], m1[6]}),
              (QList<QAction*>{window.importClipboardAction, window.generateLegendAction, window.clearTablesAction,
                               window.deleteRowAction, window.copyLegendAction}));
    const QList<QAction*> m2 = window.editorContextMenu->actions();
    // Index 4 is the separator in the editor menu.
    EXPECT_EQ((QList<QAction*>{m2[0], m2[1], m2[2], m2[3], m2[5], m2[6], m2[7]}),
              (QList<QAction*>{window.nameFromSelectionAction, window.pasteTextAction, window.clearTextAction,
                               window.checkAction, window.highlightFiguresAction, window.summaryAction,
                               window.embodimentAction}));
    EXPECT_EQ(window.suspectContextMenu->actions().value(0), window.addSuspectAction);
}

TEST_F(WindowTest, ButtonsAndLabels)
{
    EXPECT_EQ(window.checkButton->text(), QStringLiteral("检查标号"));
    // Fixed pixel sizes for the two buttons, and each must carry an icon.
    EXPECT_EQ(window.checkButton->size(), QSize(85, 25));
    EXPECT_FALSE(window.checkButton->icon().isNull());
    EXPECT_EQ(window.importButton->text(), QStringLiteral("导入"));
    EXPECT_EQ(window.importButton->size(), QSize(57, 22));
    EXPECT_FALSE(window.importButton->icon().isNull());
    QStringList labels;
    // Collects every label in the window at any depth; the three headings must appear among them.
    for (const QLabel* label : window.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("图例说明")));
    EXPECT_TRUE(labels.contains(QStringLiteral("可疑数字")));
    EXPECT_TRUE(labels.contains(QStringLiteral("待检测内容（请将权利要求书或者说明书粘贴于此）")));
}

// ---- normalisation while typing

TEST_F(WindowTest, TypedCommaBecomesFullWidthWithCaretAfterIt)
{
    type(QStringLiteral("abc,"));
    EXPECT_EQ(text(), QStringLiteral("abc，"));
    // The comma is replaced where it was typed, so the caret stays after it at 4 with nothing
    // selected.
    EXPECT_EQ(caret(), 4);
    EXPECT_EQ(window.editor->selectionLength(), 0);
}

TEST_F(WindowTest, TypedParenBecomesFullWidth)
{
    type(QStringLiteral("底座(1)"));
    EXPECT_EQ(text(), QStringLiteral("底座（1）"));
    // Five characters, with the brackets now full-width, and the caret at the end.
    EXPECT_EQ(caret(), 5);
}

struct TypingCase {
    const char* name;
    QString before;
    qsizetype at;  // caret before typing
    QString typed;
    QString after;
    // Expected caret after typing, counting a line break as one position.
    qsizetype caretAfter;
};

// Failure output names only the case.
void PrintTo(const TypingCase& c, std::ostream* os)
{
    *os << c.name;
}

class TypingTest : public WindowTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, LeavesNormalisedTextAndCaretWhereTyped)
{
    const TypingCase& c = GetParam();
    start(c.before, c.at);
    type(c.typed);
    EXPECT_EQ(text(), c.after);
    EXPECT_EQ(caret(), c.caretAfter);
}

// Each case is named by its `name` field. For example, CommaOnSecondLine places the caret after b
// at position 3; the comma typed there becomes "，" and the caret moves to 4. Blanks and breaks at
// either end are removed at once, and a comma next to "，" is absorbed. The ideographic space and a
// "." after 图1 are left alone.
INSTANTIATE_TEST_SUITE_P(Keystrokes, TypingTest,
                         ::testing::Values(TypingCase{"CommaInMiddle", "ab", 1, ",", "a，b", 2},
                                           TypingCase{"EveryReplacedCharacter", "", 0, "a(1);b:2~c", "a（1）；b：2～c",
                                                      10},
                                           TypingCase{"CommaAfterFullWidthCommaJoins", "a，b", 2, ",", "a，b", 2},
                                           TypingCase{"CommaBeforeFullWidthCommaJoins", "a，b", 1, ",", "a，b", 1},
                                           TypingCase{"CommaOnSecondLine", "a\r\nb", 3, ",", "a\r\nb，", 4},
                                           TypingCase{"SpaceAtStartRemoved", "ab", 0, " ", "ab", 0},
                                           TypingCase{"SpaceAtEndRemoved", "ab", 2, " ", "ab", 2},
                                           TypingCase{"SpaceInsideStays", "ab", 1, " ", "a b", 2},
                                           TypingCase{"BreakAtEndRemoved", "ab", 2, "\r", "ab", 2},
                                           TypingCase{"BreakInsideStays", "ab", 1, "\r", "a\r\nb", 2},
                                           TypingCase{"IdeographicSpaceAtStartStays", "ab", 0, QStringLiteral("\u3000"),
                                                      QStringLiteral("\u3000ab"), 1},
                                           TypingCase{"FullStopStays", "图1", 2, ".", "图1.", 3}),
                         [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

// ---- paste

TEST_F(WindowTest, PasteCommandNormalisesClipboardText)
{
    window.editor->replaceText(QStringLiteral("旧的内容"));
    WriteClipboardText(QStringLiteral("  底座(1)：螺栓;~ \r\n"));
    // pasteText replaces the whole editor text, old content included, with the normalised
    // clipboard: the blanks and break at the ends are trimmed, and ( ) ; ~ become full-width.
    window.pasteText();
    EXPECT_EQ(text(), QStringLiteral("底座（1）：螺栓；～"));

    WriteClipboardText(QStringLiteral("A,,,B"));
    window.pasteTextAction->trigger();
    // A run of commas collapses into one full-width comma.
    EXPECT_EQ(text(), QStringLiteral("A，B"));
}

TEST_F(WindowTest, EditorPasteNormalises)
{
    WriteClipboardText(QStringLiteral("  底座(1)：螺栓;~ \r\n"));
    // Ctrl+V into the empty editor gives the same normalised result as the paste command.
    pasteKey();
    EXPECT_EQ(text(), QStringLiteral("底座（1）：螺栓；～"));

    window.clearText();
    WriteClipboardText(QStringLiteral("A,,,B"));
    pasteKey();
    EXPECT_EQ(text(), QStringLiteral("A，B"));
    // "A，B" is three characters, so the caret ends after B.
    EXPECT_EQ(caret(), 3);
}

TEST_F(WindowTest, PasteInsideTextKeepsCaretAfterPastedPart)
{
    start(QStringLiteral("底座支架"), 2);
    WriteClipboardText(QStringLiteral("(1),"));
    pasteKey();
    EXPECT_EQ(text(), QStringLiteral("底座（1），支架"));
    // The pasted "(1)," becomes four full-width characters after 底座, so the caret moves from 2 to
    // 6 and 支架 follows.
    EXPECT_EQ(caret(), 6);
}

TEST_F(WindowTest, PastedBreaksOfEveryKindReadAsCrLf)
{
    WriteClipboardText(QStringLiteral("a,b\rc\nd\r\ne\u2028f\u2029g\u00A0h\r\n\r\n"));
    pasteKey();
    // A lone CR, a lone LF, CRLF, U+2028 and U+2029 each read back as CRLF. The no-break space
    // stays, and the trailing empty lines are removed.
    EXPECT_EQ(text(), QStringLiteral("a，b\r\nc\r\nd\r\ne\r\nf\r\ng\u00A0h"));
    window.clearText();
    // The paste command, which replaces the whole text, gives the same result.
    window.pasteText();
    EXPECT_EQ(text(), QStringLiteral("a，b\r\nc\r\nd\r\ne\r\nf\r\ng\u00A0h"));
}

TEST_F(WindowTest, PasteFromEmptyClipboardEmptiesEditor)
{
    window.editor->replaceText(QStringLiteral("底座1"));
    QGuiApplication::clipboard()->clear();
    // An empty clipboard reads as an empty string, and pasteText then writes that over 底座1.
    ASSERT_EQ(ReadClipboardText(), QString());
    window.pasteText();
    EXPECT_EQ(text(), QString());
}

TEST_F(WindowTest, ClearEmptiesEditor)
{
    window.editor->replaceText(QStringLiteral("底座1\r\n支架2"));
    window.clearText();
    EXPECT_EQ(text(), QString());
    window.editor->replaceText(QStringLiteral("x"));
    window.clearTextAction->trigger();
    EXPECT_EQ(text(), QString());
}

TEST_F(WindowTest, ProgramWritesAreNormalisedToo)
{
    window.editor->replaceText(QStringLiteral("，，，，a,,,\r\n"));
    // replaceText is normalised like typing: the leading run of four "，" becomes one, "a,,,"
    // becomes "a，", and the trailing CRLF is trimmed.
    EXPECT_EQ(text(), QStringLiteral("，a，"));
    window.editor->replaceText(QStringLiteral(" \t\r\n "));
    // A text of only blanks and breaks, tab included, ends up empty.
    EXPECT_EQ(text(), QString());
}

// ---- undo

TEST_F(WindowTest, OneUndoTakesBackKeystrokeAndNormalisation)
{
    start(QStringLiteral("ab"), 1);
    type(QStringLiteral(","));
    ASSERT_EQ(text(), QStringLiteral("a，b"));
    // One undo takes back both the comma and its full-width replacement, and leaves redo
    // available.
    undo();
    EXPECT_EQ(text(), QStringLiteral("ab"));
    EXPECT_TRUE(window.editor->document()->isRedoAvailable());
    redo();
    EXPECT_EQ(text(), QStringLiteral("a，b"));
    // Redo restores the normalised text in one step and leaves nothing more to redo.
    EXPECT_FALSE(window.editor->document()->isRedoAvailable());
    undo();
    EXPECT_EQ(text(), QStringLiteral("ab"));
    // The second undo takes back the content put in by start(), which was its own step.
    undo();
    EXPECT_EQ(text(), QString());
}

TEST_F(WindowTest, UndoAfterTypingRunLeavesNormalisedText)
{
    // The editor keeps a run of typing as one undo step; the normalisation
    // inside it goes with it.
    type(QStringLiteral("ab,"));
    ASSERT_EQ(text(), QStringLiteral("ab，"));
    undo();
    // Starting from an empty editor, the whole typed run and its normalisation go back in one
    // undo.
    EXPECT_EQ(text(), QString());
    redo();
    EXPECT_EQ(text(), QStringLiteral("ab，"));
    // Redo puts the caret back after the full-width comma, at 3.
    EXPECT_EQ(caret(), 3);
}

TEST_F(WindowTest, UndoPassesOverKeystrokesThatChangedNothing)
{
    // A comma typed next to "，" is joined away at once; undo goes back to
    // the last text that looked different.
    start(QStringLiteral("a，b"), 2);
    type(QStringLiteral(","));
    ASSERT_EQ(text(), QStringLiteral("a，b"));
    undo();
    // The comma left the text as it was, so it has no step of its own, and a single undo goes past
    // start() to the empty editor.
    EXPECT_EQ(text(), QString());
    redo();
    EXPECT_EQ(text(), QStringLiteral("a，b"));
}

TEST_F(WindowTest, UndoOfPasteTakesBackPasteAndNormalisation)
{
    start(QStringLiteral("底座"), 2);
    WriteClipboardText(QStringLiteral("(1); "));
    pasteKey();
    ASSERT_EQ(text(), QStringLiteral("底座（1）；"));
    undo();
    // The paste and the normalisation of "(1); " form one step, so one undo restores 底座.
    EXPECT_EQ(text(), QStringLiteral("底座"));
}

TEST_F(WindowTest, UndoNeverGetsStuck)
{
    // Typing, a Return and a paste build up several undo steps, each containing some
    // normalisation.
    start(QStringLiteral("x"), 1);
    type(QStringLiteral("a,"));
    type(QStringLiteral(" ,("));
    key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    type(QStringLiteral("b;~,,"));
    WriteClipboardText(QStringLiteral(" c:d,, "));
    pasteKey();
    QTextDocument* doc = window.editor->document();
    QStringList seen{text()};
    int steps = 0;
    // The 50-step cap ends the loop if undo never runs out. Each step must leave normalised text,
    // keep redo available (normalising after an undo must not record a new edit), and differ from
    // the text before it.
    while (doc->isUndoAvailable() && steps < 50) {
        undo();
        ++steps;
        ASSERT_TRUE(IsNormalized(text())) << text().toStdString();
        ASSERT_TRUE(doc->isRedoAvailable()) << "undo was redone by the normalisation";
        ASSERT_NE(text(), seen.back()) << "an undo step changed nothing";
        seen << text();
    }
    // Undo must run out before the cap and end at the empty editor that came before start().
    EXPECT_FALSE(doc->isUndoAvailable());
    EXPECT_EQ(text(), QString());
    // And all the way forward again.
    while (doc->isRedoAvailable() && steps > 0) {
        redo();
        --steps;
    }
    EXPECT_EQ(text(), seen.front());
}

// ---- editor menu

struct PopupCase {
    // The expected enabled states: n14 for highlightFiguresAction, n15 for summaryAction and n16
    // for embodimentAction.
    const char* name;
    QString text;
    bool n14;
    bool n15;
    bool n16;
};

void PrintTo(const PopupCase& c, std::ostream* os)
{
    *os << c.name;
}

class PopupTest : public WindowTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupTest, EnablingRules)
{
    const PopupCase& c = GetParam();
    // Start from the opposite of what is expected, so each rule must act.
    window.highlightFiguresAction->setEnabled(!c.n14);
    window.summaryAction->setEnabled(!c.n15);
    window.embodimentAction->setEnabled(!c.n16);
    // Bypass normalisation so the raw text reaches the rules.
    {
        const QSignalBlocker block(window.editor->document());
        window.editor->setPlainText(c.text);
    }
    // Recomputes the three text commands from the raw text. The four other editor commands must
    // stay enabled whatever the text.
    window.updateTextCommands();
    EXPECT_EQ(window.highlightFiguresAction->isEnabled(), c.n14);
    EXPECT_EQ(window.summaryAction->isEnabled(), c.n15);
    EXPECT_EQ(window.embodimentAction->isEnabled(), c.n16);
    for (QAction* a :
         {window.nameFromSelectionAction, window.pasteTextAction, window.clearTextAction, window.checkAction})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

// From these cases: empty or blank-only text disables all three. Text containing 其特征在于 enables
// both generators but not the figure highlight, even when it also holds 如图1所示. Any other non-blank
// text enables only the highlight, including a lone ideographic space or just 其特征.
INSTANTIATE_TEST_SUITE_P(
    Texts, PopupTest,
    ::testing::Values(PopupCase{"Empty", "", false, false, false},
                      PopupCase{"OnlyBlanks", " \t\r\n  \n", false, false, false},
                      PopupCase{"Claims", "1.一种装置，其特征在于，包括底座（1）。", false, true, true},
                      PopupCase{"KeywordInDescription", "如图1所示。其特征在于", false, true, true},
                      PopupCase{"KeywordInsideBlanks", "  其特征在于 \r\n", false, true, true},
                      PopupCase{"Description", "如图1所示，底座1上设有支架2。", true, false, false},
                      PopupCase{"PartOfKeyword", "其特征", true, false, false},
                      PopupCase{"IdeographicSpaceIsNotBlank", QStringLiteral("\u3000"), true, false, false}),
    [](const ::testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.name); });

TEST_F(WindowTest, MenuAboutToOpenAppliesRulesAfresh)
{
    // Text with the claim keyword but no closing "。" still enables the summary command when the
    // menu is about to show.
    window.editor->replaceText(QStringLiteral("一种装置，其特征在于，包括底座（1）"));
    emit window.editorContextMenu->aboutToShow();
    EXPECT_FALSE(window.highlightFiguresAction->isEnabled());
    EXPECT_TRUE(window.summaryAction->isEnabled());
    // After clearing, the next aboutToShow disables all three again, so states from the previous
    // opening are not kept.
    window.clearText();
    emit window.editorContextMenu->aboutToShow();
    EXPECT_FALSE(window.highlightFiguresAction->isEnabled());
    EXPECT_FALSE(window.summaryAction->isEnabled());
    EXPECT_FALSE(window.embodimentAction->isEnabled());
    // Description-style text turns the states the other way.
    window.editor->replaceText(QStringLiteral("如图1所示"));
    emit window.editorContextMenu->aboutToShow();
    EXPECT_TRUE(window.highlightFiguresAction->isEnabled());
    EXPECT_FALSE(window.summaryAction->isEnabled());
    EXPECT_FALSE(window.embodimentAction->isEnabled());
}

}  // namespace
