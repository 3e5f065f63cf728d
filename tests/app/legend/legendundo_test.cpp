// The legend history in the real window: every legend edit one step, undone
// and redone with the keys of the two lists and named in the 编辑 menu; the
// editor keeps its own history.
#include "app/editor/DocumentEditor.h"
#include "app/legend/TableModels.h"
#include "app/support/WindowFixture.h"
#include "app/window/PaneUndo.h"
#include "app/work/WorkKeeper.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace Qt::StringLiterals;

// Types `text` into `target` key by key, as an input method hands over
// characters that have no key of their own.
void TypeInto(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
}
using namespace vorlane;
using vorlane::windowtest::WindowFixture;

const QString Claims =
    u"1.一种夹具，包括底座（1）和支架（2）。\r\n"
    "2.根据权利要求1所述的夹具，其特征在于，所述支架（2）通过螺栓（3）固定在所述底座（1）上，另设挡板（7）。"_s;

// What the legend edits change, as the user sees it.
struct Shown {
    LegendTable legend;
    SuspectTable suspects;
    bool sortAscending = false;
    int legendRows = 0;  // in the views
    int suspectRows = 0;
    friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& shown, std::ostream* out)
{
    *out << "legend:";
    for (const LegendEntry& row : shown.legend)
        *out << " [" << row.numeral.toStdString() << " " << row.name.toStdString() << " " << row.numeralCount << "/"
             << row.nameCount << " " << int(row.status) << "]";
    *out << " suspects:";
    for (const SuspectEntry& row : shown.suspects)
        *out << " [" << row.numeral.toStdString() << " " << row.occurrences << "]";
    *out << " ascending: " << shown.sortAscending << " views: " << shown.legendRows << "/" << shown.suspectRows;
}

class LegendHistory : public WindowFixture {
protected:
    void SetUp() override
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void TearDown() override
    {
        for (const auto& [kind, text] : messages)
            ADD_FAILURE() << (kind == MessageKind::Error ? "error box: " : "message box: ") << text.toStdString();
    }

    // Claims, its legend and a check: counts, statuses and the suspect 7;
    // no history.
    void prepare()
    {
        window.workKeeper().startOver();
        window.editor->replaceText(Claims);
        QGuiApplication::clipboard()->setText(u"1、底座；2、支架；3、螺栓。"_s);
        window.importClipboardAction->trigger();
        window.checkButton->click();
        window.work->legendHistory().clear();
        ASSERT_EQ(window.work->legend().row(0).status, StatusIcon::Ok);
        ASSERT_EQ(window.work->suspects().rowCount(), 1);
    }

    Shown shown() const
    {
        return {window.work->legend(), window.work->suspects(), window.work->legendSortAscending(),
                window.legendList->model()->rowCount(), window.suspectList->model()->rowCount()};
    }

    // Gives `target` the focus in the active window. The offscreen platform
    // activates no window by itself after a modal dialog.
    void focus(QWidget* target)
    {
        QApplication::setActiveWindow(&window);
        target->setFocus();
    }

    // A key through the window's shortcuts, with `target` focused.
    void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        focus(target);
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }

    // The texts of the visible 撤销 and 重做 in the 编辑 menu.
    QStringList editMenuUndoTexts() const
    {
        QStringList texts;
        for (const QAction* action : window.editMenu->actions()) {
            if (action->isSeparator())
                break;
            if (action->isVisible())
                texts.append(action->text());
        }
        return texts;
    }

    // Presses "导入", types `text` into the dialog and presses its "导入".
    void importThroughDialog(const QString& text)
    {
        QTimer::singleShot(0, &importDialog, [this, text] {
            importDialog.textEdit->setPlainText(text);
            importDialog.importButton->click();
        });
        window.importButton->click();
    }

    int at(const QString& needle) const { return static_cast<int>(window.editor->toPlainText().indexOf(needle)); }
};

TEST_F(LegendHistory, EveryLegendEditIsOneStepUndoneAndRedoneFromEitherList)
{
    struct Case {
        const char* what;
        QString step;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"import", u"导入图例说明"_s, [this] { importThroughDialog(u"5、挡板；6、弹簧。"_s); }},
        {"clipboard import", u"从剪贴板导入图例说明"_s,
         [this] {
             QGuiApplication::clipboard()->setText(u"7、挡板。"_s);
             window.importClipboardAction->trigger();
         }},
        {"clear all", u"清除所有标号"_s, [this] { window.clearTablesAction->trigger(); }},
        {"delete", u"删除标号“2”"_s,
         [this] {
             window.selectLegendRow(1);
             window.deleteRowAction->trigger();
         }},
        {"move a suspect in", u"添加“7”至图例说明"_s,
         [this] {
             window.selectSuspectRow(0);
             window.addSuspectAction->trigger();
         }},
        {"sort", u"按标号排序"_s, [this] { window.legendList->header()->sectionClicked(0); }},
        {"generate", u"自动生成标号数字"_s, [this] { window.generateLegendAction->trigger(); }},
        {"name by arrow key", u"修改标号“1”的名称"_s,
         [this] {
             window.selectLegendRow(0);
             press(window.legendList, Qt::Key_Left, Qt::NoModifier);
         }},
        {"name from the selection", u"添加标号名称"_s,
         [this] {
             window.editor->setSelection(at(u"所述支架（2）"_s), 4);
             window.nameFromSelectionAction->trigger();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare();
        const Shown before = shown();
        c.edit();
        const Shown after = shown();
        ASSERT_NE(after, before);
        EXPECT_EQ(window.work->legendHistory().count(), 1);

        focus(window.legendList);
        EXPECT_EQ(editMenuUndoTexts(), (QStringList{u"撤销 "_s + c.step, u"重做"_s}));
        press(window.legendList, Qt::Key_Z);
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(editMenuUndoTexts(), (QStringList{u"撤销"_s, u"重做 "_s + c.step}));
        press(window.suspectList, Qt::Key_Y);
        EXPECT_EQ(shown(), after);
        press(window.suspectList, Qt::Key_Z);
        EXPECT_EQ(shown(), before);
        press(window.legendList, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(shown(), after);
        // The menu's actions do the same.
        window.paneUndo->legendUndo->trigger();
        EXPECT_EQ(shown(), before);
    }
}

TEST_F(LegendHistory, UndoSelectsTheRowItBringsBack)
{
    prepare();
    window.selectLegendRow(1);
    window.deleteRowAction->trigger();
    press(window.legendList, Qt::Key_Z);
    EXPECT_EQ(window.legendSelectedIndex(), 1);
    EXPECT_GT(window.editor->colorCount(), 0) << "the row's highlight shows again";

    window.selectSuspectRow(0);
    window.addSuspectAction->trigger();
    EXPECT_EQ(window.suspectSelectedIndex(), -1);
    press(window.suspectList, Qt::Key_Z);
    EXPECT_EQ(window.suspectSelectedIndex(), 0);

    // A clear taken back selects the row selected before it.
    window.selectLegendRow(2);
    window.clearTablesAction->trigger();
    press(window.legendList, Qt::Key_Z);
    EXPECT_EQ(window.legendSelectedIndex(), 2);
}

TEST_F(LegendHistory, ArrowStepsOnOneRowMergeIntoOneStep)
{
    prepare();
    window.selectLegendRow(0);
    const QString original = window.work->legend().row(0).name;
    press(window.legendList, Qt::Key_Left, Qt::NoModifier);
    press(window.legendList, Qt::Key_Left, Qt::NoModifier);
    press(window.legendList, Qt::Key_Left, Qt::NoModifier);
    press(window.legendList, Qt::Key_Right, Qt::NoModifier);
    const QString stepped = window.work->legend().row(0).name;
    ASSERT_NE(stepped, original);
    EXPECT_EQ(window.work->legendHistory().count(), 1);
    press(window.legendList, Qt::Key_Z);
    EXPECT_EQ(window.work->legend().row(0).name, original);
    press(window.legendList, Qt::Key_Y);
    EXPECT_EQ(window.work->legend().row(0).name, stepped);

    // Steps that end where they began leave no step behind.
    window.work->legendHistory().clear();
    press(window.legendList, Qt::Key_Left, Qt::NoModifier);
    press(window.legendList, Qt::Key_Right, Qt::NoModifier);
    ASSERT_EQ(window.work->legend().row(0).name, stepped);
    EXPECT_EQ(window.work->legendHistory().count(), 0);

    // Another row, or another edit in between, starts a new step.
    press(window.legendList, Qt::Key_Left, Qt::NoModifier);
    window.selectLegendRow(1);
    press(window.legendList, Qt::Key_Left, Qt::NoModifier);
    EXPECT_EQ(window.work->legendHistory().count(), 2);
    window.legendList->header()->sectionClicked(0);
    window.selectLegendRow(0);
    press(window.legendList, Qt::Key_Left, Qt::NoModifier);
    EXPECT_EQ(window.work->legendHistory().count(), 4);
}

TEST_F(LegendHistory, ANumeralOrNameEditedInPlaceIsOneStep)
{
    prepare();
    const LegendTable before = window.work->legend();
    // F2 on the name, a new name typed, Enter.
    window.legendList->setFocus();
    window.legendList->setCurrentIndex(window.legendList->model()->index(1, LegendModel::NameColumn));
    QTest::keyClick(window.legendList, Qt::Key_F2);
    QWidget* field = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(field));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    TypeInto(field, u"支撑架"_s);
    EXPECT_EQ(qobject_cast<QLineEdit*>(field)->text(), u"支撑架"_s);
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();  // the delegate commits after the key
    EXPECT_EQ(window.work->legend().row(1).name, u"支撑架"_s);
    EXPECT_EQ(window.work->legendHistory().count(), 1);
    EXPECT_EQ(window.work->legendHistory().undoText(), u"修改标号“2”的名称"_s);

    // A double-click on the numeral.
    const QModelIndex numeral = window.legendList->model()->index(2, LegendModel::NumeralColumn);
    const QPoint at = window.legendList->visualRect(numeral).center();
    QTest::mouseClick(window.legendList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(window.legendList->viewport(), Qt::LeftButton, {}, at);
    field = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(field));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    TypeInto(field, u"30"_s);
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();  // the delegate commits after the key
    EXPECT_EQ(window.work->legend().row(2).numeral, u"30"_s);
    EXPECT_EQ(window.work->legendHistory().count(), 2);

    // Left and Right in the field move its caret, and take no name.
    QTest::keyClick(window.legendList, Qt::Key_F2);
    field = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(field));
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(window.work->legendHistory().count(), 2);

    window.work->legendHistory().undo();
    window.work->legendHistory().undo();
    EXPECT_EQ(window.work->legend(), before);
}

TEST_F(LegendHistory, EditsThatChangeNothingAreNoSteps)
{
    window.workKeeper().startOver();
    window.clearTablesAction->trigger();  // both tables empty
    window.deleteRowAction->trigger();    // no row selected
    window.addSuspectAction->trigger();
    window.legendList->header()->sectionClicked(0);  // nothing to move; the direction still flips
    EXPECT_TRUE(window.work->legendSortAscending());
    EXPECT_EQ(window.work->legendHistory().count(), 0);
}

TEST_F(LegendHistory, EditorKeepsItsOwnHistoryAndTheMenuFollowsTheFocus)
{
    prepare();
    window.clearTablesAction->trigger();
    focus(window.editor);
    EXPECT_EQ(editMenuUndoTexts(), (QStringList{u"撤销正文编辑"_s, u"重做正文编辑"_s}));
    window.editor->placeCaret(0);
    QTest::keyClicks(window.editor, u"ab"_s);
    ASSERT_EQ(window.editor->readText(), u"ab"_s + Claims);

    // Ctrl+Z in the editor takes back the typing, not the legend step; so
    // do the menu's actions.
    press(window.editor, Qt::Key_Z);
    EXPECT_EQ(window.editor->readText(), Claims);
    EXPECT_TRUE(window.work->legend().isEmpty());
    window.paneUndo->editorRedo->trigger();
    EXPECT_EQ(window.editor->readText(), u"ab"_s + Claims);
    window.paneUndo->editorUndo->trigger();
    EXPECT_EQ(window.editor->readText(), Claims);
    EXPECT_TRUE(window.work->legend().isEmpty());

    // Focus on a list: the menu shows the legend's step; the editor stays.
    const QString text = window.editor->readText();
    focus(window.suspectList);
    EXPECT_EQ(editMenuUndoTexts(), (QStringList{u"撤销 清除所有标号"_s, u"重做"_s}));
    window.paneUndo->legendUndo->trigger();
    EXPECT_EQ(window.work->legend().rowCount(), 3);
    EXPECT_EQ(window.editor->readText(), text);

    // A button between keeps the menu on the last pane.
    focus(window.checkButton);
    EXPECT_EQ(window.paneUndo->pane(), PaneUndo::Pane::Legend);
}

}  // namespace
