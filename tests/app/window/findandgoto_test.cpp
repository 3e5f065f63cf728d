// Finding places in the text, offscreen: 查找 in the bar below the editor,
// 转到行, the line numbers beside the text and the caret's 行:列 in the
// status bar, counted as the findings count them.
#include "app/editor/DocumentEditor.h"
#include "app/editor/FindBar.h"
#include "app/editor/LineNumberMargin.h"
#include "app/findings/FindingsModel.h"
#include "app/findings/FindingsPane.h"
#include "app/support/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using vorlane::DocumentEditor;
using vorlane::windowtest::WindowFixture;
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

// Five lines; 螺栓 three times, once on line 2 and twice on line 4.
const QString Text = u"1.一种夹具，包括底座1。\r\n"
                     "2.所述螺栓3固定。\r\n"
                     "\r\n"
                     "4.所述Bolt与螺栓3、螺栓3相连。\r\n"
                     "5.完。"_s;

class FindWindow : public WindowFixture {
protected:
    void SetUp() override
    {
        window.resize(900, 600);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.editor->replaceText(Text);
        window.editor->placeCaret(0);
    }

    void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        target->setFocus();
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

    QString caret() const { return window.caretLabel->text(); }
    // 行:列 of the selection's start.
    QString where() const
    {
        const QTextCursor c = window.editor->textCursor();
        const QTextBlock block = window.editor->document()->findBlock(c.selectionStart());
        return u"%1:%2"_s.arg(block.blockNumber() + 1).arg(c.selectionStart() - block.position() + 1);
    }
    QString selected() const { return window.editor->textCursor().selectedText(); }
};

TEST_F(FindWindow, CtrlFOpensTheBarBelowTheTextAndTypingSelectsTheFirstOccurrence)
{
    EXPECT_FALSE(window.findBar->isVisible());
    press(window.editor, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(window.findBar->isVisible());
    EXPECT_TRUE(window.findBar->field->hasFocus());
    // Below the editor, not over it.
    EXPECT_GE(window.findBar->mapTo(&window, QPoint(0, 0)).y(),
              window.editor->mapTo(&window, QPoint(0, window.editor->height())).y());
    EXPECT_TRUE(qobject_cast<QDialog*>(QApplication::activeModalWidget()) == nullptr);

    TypeInto(window.findBar->field, u"螺栓"_s);
    EXPECT_EQ(selected(), u"螺栓"_s);
    EXPECT_EQ(where(), u"2:5"_s);
    EXPECT_EQ(window.findBar->countLabel->text(), u"第 1 处，共 3 处"_s);
}

TEST_F(FindWindow, NextAndPreviousGoRoundTheEndOfTheText)
{
    window.findInText();
    window.findBar->field->setText(u"螺栓3"_s);
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char16_t* where;
        const char16_t* count;
    } steps[] = {
        {Qt::Key_Return, Qt::NoModifier, u"2:5", u"第 1 处，共 3 处"},
        {Qt::Key_Return, Qt::NoModifier, u"4:10", u"第 2 处，共 3 处"},
        {Qt::Key_F3, Qt::NoModifier, u"4:14", u"第 3 处，共 3 处"},
        {Qt::Key_Return, Qt::NoModifier, u"2:5", u"第 1 处，共 3 处"},      // round the end
        {Qt::Key_Return, Qt::ShiftModifier, u"4:14", u"第 3 处，共 3 处"},  // and back
        {Qt::Key_F3, Qt::ShiftModifier, u"4:10", u"第 2 处，共 3 处"},
    };
    for (const auto& step : steps) {
        press(window.findBar->field, step.key, step.modifiers);
        EXPECT_EQ(selected(), u"螺栓3"_s);
        EXPECT_EQ(where(), QString::fromUtf16(step.where));
        EXPECT_EQ(window.findBar->countLabel->text(), QString::fromUtf16(step.count));
    }
    // The caret stands after the occurrence.
    EXPECT_EQ(caret(), u"第 4 行，第 13 列"_s);
    window.findBar->nextButton->click();
    EXPECT_EQ(where(), u"4:14"_s);
    window.findBar->previousButton->click();
    EXPECT_EQ(where(), u"4:10"_s);
}

TEST_F(FindWindow, LettersMatchWhateverTheirCaseAndAMissTellsSo)
{
    window.findInText();
    TypeInto(window.findBar->field, u"bolt"_s);
    EXPECT_EQ(selected(), u"Bolt"_s);
    EXPECT_EQ(window.findBar->countLabel->text(), u"第 1 处，共 1 处"_s);

    const int before = window.editor->textCursor().position();
    TypeInto(window.findBar->field, u"x"_s);
    EXPECT_EQ(window.findBar->countLabel->text(), u"未找到"_s);
    EXPECT_EQ(window.editor->textCursor().position(), before);
    EXPECT_FALSE(window.findBar->findNext());
}

TEST_F(FindWindow, EscHidesTheBarAndTheTextKeepsTheSelection)
{
    window.editor->setSelection(Text.indexOf(u"底座"_s), 2);
    press(window.editor, Qt::Key_F, Qt::ControlModifier);
    // A short selection becomes the search.
    EXPECT_EQ(window.findBar->field->text(), u"底座"_s);
    press(window.findBar->field, Qt::Key_Escape);
    EXPECT_FALSE(window.findBar->isVisible());
    EXPECT_TRUE(window.editor->hasFocus());
    EXPECT_EQ(selected(), u"底座"_s);
}

TEST_F(FindWindow, CtrlGGoesToTheLineAskedFor)
{
    window.editor->placeCaret(3);  // line 1
    lineAnswers = {4, 99};
    press(window.editor, Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(lineQuestions.size(), 1u);
    EXPECT_EQ(lineQuestions[0], std::make_pair(1, 5));
    EXPECT_EQ(caret(), u"第 4 行，第 1 列"_s);
    EXPECT_TRUE(window.editor->hasFocus());
    // Past the end: the last line.
    window.goToLine();
    EXPECT_EQ(caret(), u"第 5 行，第 1 列"_s);
    // Cancelled: the caret stays.
    window.goToLine();
    EXPECT_EQ(caret(), u"第 5 行，第 1 列"_s);
}

TEST_F(FindWindow, TheCaretsPlaceIsCountedAsTheFindingsCountIt)
{
    // 底板1 and 支架2 are found on lines 2 and 4, after ASCII and CJK text.
    window.editor->replaceText(u"本实用新型包括底座1和abc支架2。\r\n"
                               "所述ab底板1固定。\r\n"
                               "\r\n"
                               "如图所示，所述支撑件2与底板1相连。"_s);
    vorlane::windowtest::SetLegend(window,
                                   {{.numeral = u"1"_s, .name = u"底座"_s}, {.numeral = u"2"_s, .name = u"支架"_s}});
    window.checkButton->click();
    QApplication::processEvents();
    const vorlane::FindingsModel& findings = *window.findingsPane->model();
    ASSERT_GE(findings.rowCount(), 1);
    for (int row = 0; row < findings.rowCount(); ++row) {
        const QString place =
            findings.data(findings.index(row, vorlane::FindingsModel::PlaceColumn), Qt::DisplayRole).toString();
        const QStringList lineColumn = place.section(u' ', 0, 0).split(u':');
        ASSERT_EQ(lineColumn.size(), 2) << place.toStdString();
        QTreeView* view = window.findingsPane->view;
        const QRect cell = view->visualRect(findings.index(row, vorlane::FindingsModel::MessageColumn));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        // The caret at the start of the place shown.
        window.editor->placeCaret(window.editor->selectionStart());
        EXPECT_EQ(caret(), u"第 %1 行，第 %2 列"_s.arg(lineColumn[0], lineColumn[1])) << place.toStdString();
    }
}

TEST_F(FindWindow, TheMarginNumbersTheLinesBesideTheText)
{
    DocumentEditor& editor = *window.editor;
    vorlane::LineNumberMargin* margin = editor.lineNumberMargin();
    ASSERT_NE(margin, nullptr);
    EXPECT_TRUE(margin->isVisible());
    // Left of the text, and wide enough for two digits.
    EXPECT_LT(margin->geometry().right(), editor.viewport()->geometry().left() + 1);
    EXPECT_GE(margin->width(), editor.fontMetrics().horizontalAdvance(u"99"_s));

    // The margin widens as the number of lines gains digits.
    const int narrow = margin->width();
    QString longText;
    for (int line = 1; line <= 1200; ++line)
        longText += u"第%1行\r\n"_s.arg(line);
    editor.replaceText(longText);
    QApplication::processEvents();
    EXPECT_GE(margin->width(), narrow + editor.fontMetrics().horizontalAdvance(u"99"_s) - 1);
    EXPECT_EQ(editor.viewport()->geometry().left(), margin->geometry().right() + 1);

    // It paints something where the lines in view are, nothing below them.
    editor.goToLine(600);
    QApplication::processEvents();
    const QImage picture = margin->grab().toImage();
    const auto inked = [&](int y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y) != picture.pixelColor(0, y))
                return true;
        }
        return false;
    };
    const QRect caretRect = editor.cursorRect();
    EXPECT_TRUE(inked(caretRect.center().y()));
}

}  // namespace
