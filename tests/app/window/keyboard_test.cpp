// The window from the keyboard, offscreen: the focus at start-up, the keys of
// the commands and where they act, leaving the editor, the import dialog's
// keys, and a link that cannot be opened.
#include "app/editor/DocumentEditor.h"
#include "app/shell/StatusNotice.h"
#include "app/support/WindowFixture.h"
#include "app/window/PaneUndo.h"
#include "core/check/Check.h"
#include "core/legend/LegendParagraph.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

// Lets gtest print QString values in failure output as quoted UTF-8 text rather than raw bytes.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using vorlane::LegendEntry;
using vorlane::MessageKind;
using vorlane::windowtest::Message;
using vorlane::windowtest::WindowFixture;
using namespace Qt::StringLiterals;

// Two claims with no legend paragraph. The second holds the claim keyword, so the generator
// commands become enabled for this text.
const QString Claims = u"1.一种夹具，包括底座（1）和支架（2）。\r\n"
                       "2.根据权利要求1所述的夹具，其特征在于，所述支架（2）通过螺栓（3）固定在所述底座（1）上。"_s;

class KeyboardWindow : public WindowFixture {
protected:
    // Shows and activates the window before each test, since shortcuts only reach an active window
    // and the first test reads the focus as it is at start-up.
    void SetUp() override
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void TearDown() override
    {
        // Closes any import dialog a test left open, so it does not outlive the test.
        importDialog.hide();
        if (openedWindow)  // a restart replaces the fixture's window
            openedWindow->hide();
    }

    // A key through the shortcuts of the active window, with `target` focused.
    void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Activates the window that owns `target` first. A key aimed at the import dialog then
        // goes through the dialog's shortcuts rather than the main window's.
        QApplication::setActiveWindow(target->window());
        target->setFocus();
        QTest::keyClick(target, key, modifiers);
    }

    void setLegend(const std::vector<LegendEntry>& rows) { vorlane::windowtest::SetLegend(window, rows); }

    // Runs `whileOpen` once the import dialog shows, then closes it if it is
    // still open; true when it showed.
    bool whileDialogOpen(const std::function<void()>& open, const std::function<void()>& whileOpen)
    {
        // The timer is local and is destroyed on return, so its zero-delay timeout can only fire
        // inside open(), while open() runs an event loop. If open() returns without one, `opened`
        // stays false.
        bool opened = false;
        QTimer timer;
        timer.setSingleShot(true);
        // The dialog is the connection's context. The handler rejects the dialog only if whileOpen
        // left it visible, so a blocking open() always gets to return.
        QObject::connect(&timer, &QTimer::timeout, &importDialog, [&] {
            opened = importDialog.isVisible();
            if (opened)
                whileOpen();
            if (importDialog.isVisible())
                importDialog.reject();
        });
        timer.start(0);
        open();
        return opened;
    }
};

TEST_F(KeyboardWindow, TheEditorHasTheFocusAtStartUp)
{
    // SetUp has already activated the window, so this is the focus the window chose at start-up.
    EXPECT_EQ(QApplication::focusWidget(), window.editor);
    // Typing goes to the text, and a space runs no check on an empty text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::NoModifier);
    QTest::keyClicks(QApplication::focusWidget(), u"ab"_s);
    EXPECT_TRUE(window.editor->readText().endsWith(u"ab"_s));
    // An empty message list shows that the space did not start the check with its blank-text
    // message.
    EXPECT_EQ(messages, std::vector<Message>{});
}

TEST_F(KeyboardWindow, CommandsHaveKeysShownInTheirMenus)
{
    struct Case {
        const char* name;
        QAction* action;
        QKeySequence keys;
        std::vector<QMenu*> menus;
    };
    // Each command with its expected key and every menu that must list it. The three text commands
    // share the check menu and the editor's context menu.
    const std::vector<Case> cases = {
        {"check", window.checkAction, QKeySequence(Qt::Key_F5), {window.checkMenu, window.editorContextMenu}},
        {"summary", window.summaryAction, QKeySequence(Qt::Key_F6), {window.checkMenu, window.editorContextMenu}},
        {"embodiment", window.embodimentAction, QKeySequence(Qt::Key_F7), {window.checkMenu, window.editorContextMenu}},
        {"import", window.importAction, QKeySequence(Qt::CTRL | Qt::Key_I), {window.legendMenu}},
        {"legend from the text",
         window.extractLegendAction,
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I),
         {window.legendMenu}},
        {"delete row",
         window.deleteRowAction,
         QKeySequence(QKeySequence::Delete),
         {window.legendMenu, window.legendContextMenu}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A menu shows the action's first key beside its caption.
        EXPECT_FALSE(c.action->shortcut().isEmpty());
        EXPECT_EQ(c.action->shortcut(), c.keys);
        for (const QMenu* menu : c.menus)
            EXPECT_TRUE(menu->actions().contains(c.action));
    }
}

TEST_F(KeyboardWindow, CheckAndGeneratorKeysWorkFromTheEditor)
{
    press(window.editor, Qt::Key_F5);
    // With an empty editor, F5 reports a blank text.
    EXPECT_EQ(messages, (std::vector<Message>{{MessageKind::Message, vorlane::CheckBlankTextMessage}}));
    messages.clear();

    // The generators are for claims only; their keys follow the text, not
    // only the menus that were last opened.
    window.updateTextCommands();
    // Empty text disables the summary command, so the enabling below can only come from the new
    // text.
    ASSERT_FALSE(window.summaryAction->isEnabled());
    window.editor->replaceText(Claims);
    // The enabled state follows the text change and may lag behind it, so it is polled for up to
    // 2000 ms instead of read at once.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return window.summaryAction->isEnabled() && window.embodimentAction->isEnabled(); },
                        2000));
    // Clearing first means a non-empty clipboard below can only come from F6.
    QGuiApplication::clipboard()->clear();
    press(window.editor, Qt::Key_F6);
    EXPECT_EQ(messages, (std::vector<Message>{{MessageKind::Message, u"发明内容已经复制到剪切板！"_s}}));
    EXPECT_FALSE(QGuiApplication::clipboard()->text().isEmpty());
    messages.clear();
    press(window.editor, Qt::Key_F7);
    EXPECT_EQ(messages, (std::vector<Message>{{MessageKind::Message, u"具体实施方式已经复制到剪切板！"_s}}));
    messages.clear();

    // The check's key: the legend is empty, so the check says so and opens
    // the import dialog.
    EXPECT_TRUE(whileDialogOpen([&] { press(window.editor, Qt::Key_F5); }, [] {}));
    EXPECT_EQ(messages, (std::vector<Message>{{MessageKind::Message, vorlane::CheckEmptyLegendMessage}}));
    messages.clear();

    EXPECT_TRUE(whileDialogOpen([&] { press(window.legendList, Qt::Key_I, Qt::ControlModifier); }, [] {}));
    press(window.editor, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(messages, (std::vector<Message>{{MessageKind::Message, vorlane::NoLegendParagraphMessage}}));
}

TEST_F(KeyboardWindow, DeleteRemovesTheSelectedLegendRowOnlyInTheList)
{
    setLegend({{"1", u"底座"_s}, {"2", u"支架"_s}, {"3", u"螺栓"_s}});
    window.editor->replaceText(u"底座1"_s);
    // Row 1 is 支架, so Delete in the list leaves numerals 1 and 3 in both the legend and its view.
    window.selectLegendRow(1);
    press(window.legendList, Qt::Key_Delete);
    EXPECT_EQ(window.work->legend().rows(), (std::vector<LegendEntry>{{"1", u"底座"_s}, {"3", u"螺栓"_s}}));
    EXPECT_EQ(window.legendList->model()->rowCount(), 2);

    // In the editor, Delete deletes a character.
    window.selectLegendRow(0);
    // With the caret at 0, Delete removes 底, turning 底座1 into 座1, while the legend keeps its two
    // rows.
    window.editor->placeCaret(0);
    press(window.editor, Qt::Key_Delete);
    EXPECT_EQ(window.editor->readText(), u"座1"_s);
    EXPECT_EQ(window.work->legend().rowCount(), 2);

    // Undone as any legend edit.
    press(window.legendList, Qt::Key_Z, Qt::ControlModifier);
    press(window.legendList, Qt::Key_Y, Qt::ControlModifier);
    press(window.legendList, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.work->legend().rowCount(), 3);
}

TEST_F(KeyboardWindow, CtrlYRedoesInTheEditor)
{
    QTest::keyClicks(window.editor, u"ab"_s);
    // After undo only a change is required, not one particular earlier text.
    ASSERT_EQ(window.editor->readText(), u"ab"_s);
    press(window.editor, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(window.editor->readText(), u"ab"_s);
    press(window.editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(window.editor->readText(), u"ab"_s);
    // The menu names the key.
    EXPECT_EQ(window.paneUndo->editorRedo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
}

TEST_F(KeyboardWindow, FocusKeysLeaveTheEditorWhileTabStaysText)
{
    window.editor->replaceText(u"底座1"_s);
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Each of these keys must take the focus out of the editor without changing its text.
    const std::vector<Case> cases = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(window.editor, c.key, c.modifiers);
        EXPECT_NE(QApplication::focusWidget(), window.editor);
        EXPECT_EQ(window.editor->readText(), u"底座1"_s);
    }
    // Ctrl+Tab moves on, Shift+Tab back.
    press(window.editor, Qt::Key_Tab, Qt::ControlModifier);
    // Remembers where Ctrl+Tab went. Shift+Tab from the editor must land somewhere else, so the
    // two keys go in different directions.
    QWidget* next = QApplication::focusWidget();
    press(window.editor, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), next);

    // Tab itself is still typed into the text.
    window.editor->placeCaret(0);
    // For plain Tab, only where the focus ends up is checked.
    press(window.editor, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.editor);
}

TEST_F(KeyboardWindow, CtrlEnterImportsFromTheDialogWhoseButtonTakesNoFocus)
{
    // The button takes no focus, so the keyboard route to import is Ctrl+Return or Ctrl+Enter in
    // the text edit; both keys are tried below.
    EXPECT_EQ(importDialog.importButton->focusPolicy(), Qt::NoFocus);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        // Empties the legend on each pass, so the rows after the import come only from that pass's
        // text.
        setLegend({});
        bool accepted = false;
        const bool opened = whileDialogOpen([&] { window.importAction->trigger(); },
                                            [&] {
                                                importDialog.textEdit->setPlainText(u"1、底座；2、支架。"_s);
                                                press(importDialog.textEdit, key, Qt::ControlModifier);
                                                // A dialog already hidden right after the key means
                                                // the key accepted it; otherwise whileDialogOpen
                                                // rejects it afterwards and this stays false.
                                                accepted = !importDialog.isVisible();
                                            });
        ASSERT_TRUE(opened);
        EXPECT_TRUE(accepted);
        // The text "1、底座；2、支架。" yields two rows, with numerals 1 and 2.
        EXPECT_EQ(window.work->legend().rows(), (std::vector<LegendEntry>{{"1", u"底座"_s}, {"2", u"支架"_s}}));
        // The key wrote no line break into the text.
        EXPECT_EQ(importDialog.legendText(), u"1、底座；2、支架。"_s);
    }
}

TEST_F(KeyboardWindow, ALinkThatCannotBeOpenedIsReportedInTheStatusBar)
{
    // linksOpen decides whether opening a link succeeds; openedLinks records every attempt either
    // way.
    linksOpen = true;
    window.newsLink->openAddress(u"http://www.vorlane.example/a.html"_s);
    ASSERT_EQ(openedLinks.size(), 1);
    // A link that opens shows no failure notice.
    EXPECT_FALSE(window.notice->isVisibleTo(&window) && window.notice->text().contains(u"无法打开链接"_s));

    linksOpen = false;
    window.newsLink->openAddress(u"http://www.vorlane.example/b.html"_s);
    ASSERT_EQ(openedLinks.size(), 2);
    // A failed open is reported in the status-bar notice, with the address at the end of its
    // tooltip, and raises no message box.
    EXPECT_TRUE(window.notice->isVisibleTo(&window));
    EXPECT_TRUE(window.notice->text().startsWith(u"无法打开链接"_s)) << window.notice->text().toStdString();
    EXPECT_TRUE(window.notice->toolTip().endsWith(u"http://www.vorlane.example/b.html"_s));
    EXPECT_TRUE(messages.empty());
}

}  // namespace
