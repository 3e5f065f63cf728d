// The findings in the real window, offscreen: the list the check fills, a
// finding's places coloured, ignored findings kept with the work, and the
// check that runs again while the user types.
#include "app/editor/DocumentEditor.h"
#include "app/findings/FindingsController.h"
#include "app/findings/FindingsModel.h"
#include "app/findings/FindingsPane.h"
#include "app/shell/StatusNotice.h"
#include "app/support/WindowFixture.h"
#include "app/window/CheckOptionsMenu.h"
#include "app/window/StatusSummary.h"
#include "app/work/AnalysisRunner.h"
#include "app/work/AsYouTypeCheck.h"
#include "app/work/WorkKeeper.h"
#include "core/check/Check.h"
#include "core/highlight/Highlight.h"
#include "core/legend/LegendText.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTreeView>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace vorlane;
using vorlane::windowtest::WindowHarness;

// Two errors: 底板1 (twice) where the legend names 1 底座, and 松开螺栓3
// where 3 is 转轴.
const QString Text =
    u"具体实施方式\r\n"
    "如图1所示，装置包括底座1和支撑臂2。支撑臂2的下端通过转轴3铰接于底板1的上表面，使支撑臂2能够相对底座1转动。\r\n"
    "转轴3的一端设有螺栓4，拧紧螺栓4即可锁定；松开螺栓3后，支撑臂2可以重新调节。\r\n"
    "调节后，底板1保持不动。"_s;
const QString Legend = u"1、底座；2、支撑臂；3、转轴；4、螺栓。"_s;

class FindingsWindow : public WindowHarness {
protected:
    void TearDown() override
    {
        if (openedWindow)
            openedWindow->hide();
    }

    // The window shown, with the text and the legend, checked.
    MainWindow& checkedWindow()
    {
        MainWindow& w = open();
        w.show();
        w.editor->replaceText(Text);
        w.work->setLegend(ReadLegendText(Legend));
        w.checkButton->click();
        QApplication::processEvents();
        return w;
    }

    static FindingsModel& model(MainWindow& w) { return *w.findingsPane->model(); }
    static QString cell(MainWindow& w, int row, int column)
    {
        return model(w).data(model(w).index(row, column), Qt::DisplayRole).toString();
    }
    static QStringList names(MainWindow& w)
    {
        QStringList result;
        for (int row = 0; row < model(w).rowCount(); ++row)
            result.append(model(w).findingAt(row)->name);
        return result;
    }
    static void click(MainWindow& w, int row)
    {
        QTreeView* view = w.findingsPane->view;
        const QRect rect = view->visualRect(model(w).index(row, FindingsModel::MessageColumn));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Replaces the first `before` of the text by `after`, as an edit of that
    // place only.
    static void replaceIn(MainWindow& w, const QString& before, const QString& after)
    {
        const int at = static_cast<int>(w.editor->toPlainText().indexOf(before));
        ASSERT_GE(at, 0);
        QTextCursor cursor(w.editor->document());
        cursor.setPosition(at);
        cursor.setPosition(at + static_cast<int>(before.size()), QTextCursor::KeepAnchor);
        cursor.insertText(after);
    }
    static void typeAt(MainWindow& w, RichPosition position, const QString& text)
    {
        w.editor->placeCaret(position);
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w.editor, &press);
        }
    }
};

TEST_F(FindingsWindow, CheckListsTheFindingsAndLeavesTheTablesAsTheCheckAloneGivesThem)
{
    MainWindow& w = checkedWindow();

    ASSERT_EQ(model(w).rowCount(), 2);
    EXPECT_EQ(cell(w, 0, FindingsModel::KindColumn), u"标号与名称不符"_s);
    EXPECT_EQ(cell(w, 0, FindingsModel::PlaceColumn), u"2:35 等2处"_s);
    EXPECT_TRUE(cell(w, 0, FindingsModel::ExcerptColumn).contains(u"底板1"_s));
    EXPECT_EQ(cell(w, 0, FindingsModel::MessageColumn), u"标号1在图例说明中为“底座”，此处写作“底板1”"_s);
    EXPECT_EQ(cell(w, 1, FindingsModel::PlaceColumn), u"3:23"_s);
    EXPECT_TRUE(w.statusSummary->isVisibleTo(&w));
    EXPECT_EQ(w.statusSummary->text(), u"图例 3 项有误、问题 2 项"_s);
    EXPECT_TRUE(messages.empty());

    LegendTable legend = ReadLegendText(Legend);
    SuspectTable suspects;
    ASSERT_EQ(RunCheck(Text, legend, suspects).result, CheckResult::Done);
    EXPECT_EQ(w.work->legend(), legend);
    EXPECT_EQ(w.work->suspects(), suspects);

    // Fixed and checked again: the list empties, the bar says so.
    QString fixed = Text;
    w.editor->replaceText(fixed.replace(u"底板1"_s, u"底座1"_s).replace(u"螺栓3"_s, u"转轴3"_s));
    w.checkButton->click();
    EXPECT_EQ(model(w).rowCount(), 0);
    EXPECT_EQ(w.statusSummary->text(), u"无问题"_s);
}

TEST_F(FindingsWindow, ClickingAFindingColoursEachOfItsPlaces)
{
    MainWindow& w = checkedWindow();
    ASSERT_EQ(model(w).rowCount(), 2);
    const Finding first = *model(w).findingAt(0);
    ASSERT_EQ(first.places.size(), 2u);

    click(w, 0);
    EXPECT_EQ(w.editor->colorCount(), 2);
    EXPECT_EQ(w.editor->textCursor().position(), ToRichPosition(Text, first.places.front().index));
    EXPECT_EQ(w.editor->selectionLength(), 0);

    // A legend row's highlight replaces the colours, as between the tables.
    w.legendList->setCurrentIndex(w.legendList->model()->index(3, 0));
    EXPECT_EQ(w.editor->colorCount(), static_cast<qsizetype>(LegendHighlight(Text, u"4"_s, u"螺栓"_s).size()));

    // Back to the findings: the second one alone.
    click(w, 1);
    EXPECT_EQ(w.editor->colorCount(), 1);
    EXPECT_EQ(w.editor->textCursor().position(), ToRichPosition(Text, model(w).findingAt(1)->places.front().index));
}

TEST_F(FindingsWindow, AFindingChosenAfterTheTextChangedIsFoundAgainInTheNewText)
{
    MainWindow& w = checkedWindow();
    ASSERT_EQ(model(w).rowCount(), 2);
    // Twenty characters before both places.
    typeAt(w, 0, u"说明书正文之前补充的二十个字以便错开位置"_s);
    const QString now = w.editor->readText();

    click(w, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.editor->colorCount() == 1; }, 5000));
    const Finding* current = w.findingsPane->currentFinding();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->name, u"松开螺栓"_s);
    EXPECT_EQ(now.mid(current->places.front().index - 1, 5), u"松开螺栓3"_s);
    EXPECT_EQ(w.editor->textCursor().position(), ToRichPosition(now, current->places.front().index));

    // Fixed in the text: choosing it again says it is gone.
    replaceIn(w, u"松开螺栓3"_s, u"松开螺栓4"_s);
    w.findingsPane->view->clearSelection();
    click(w, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model(w).rowCount() == 1; }, 5000));
    EXPECT_EQ(w.editor->colorCount(), 0);
    EXPECT_EQ(w.notice->text(), u"该问题在修改后的正文中已不存在。"_s);
}

TEST_F(FindingsWindow, IgnoredFindingStaysHiddenUntilShownAndAcrossARestart)
{
    MainWindow& w = checkedWindow();
    ASSERT_EQ(names(w), (QStringList{u"底板"_s, u"松开螺栓"_s}));
    EXPECT_TRUE(w.checkMenu->actions().contains(w.findingsPane->ignoreAction));
    EXPECT_TRUE(w.findingsPane->contextMenu->actions().contains(w.findingsPane->ignoreAction));

    click(w, 0);
    QTest::keyClick(w.findingsPane->view, Qt::Key_Delete);
    EXPECT_EQ(names(w), QStringList{u"松开螺栓"_s});
    EXPECT_EQ(w.statusSummary->text(), u"图例 3 项有误、问题 1 项，已忽略 1 项"_s);

    // Checked again: still hidden.
    w.checkButton->click();
    EXPECT_EQ(names(w), QStringList{u"松开螺栓"_s});

    // Shown greyed, hidden again.
    w.findingsPane->showIgnoredAction->trigger();
    EXPECT_EQ(names(w), (QStringList{u"底板"_s, u"松开螺栓"_s}));
    EXPECT_TRUE(model(w).data(model(w).index(0, 0), FindingsModel::IgnoredRole).toBool());
    w.findingsPane->showIgnoredAction->trigger();
    EXPECT_EQ(names(w), QStringList{u"松开螺栓"_s});

    openedWindow.reset();  // the work is saved as the window goes
    MainWindow& second = open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !second.analysisRunner->isRunning(); }, 5000));
    EXPECT_EQ(names(second), QStringList{u"松开螺栓"_s});
    EXPECT_EQ(second.findingsPane->ignoredCount(), 1);
    EXPECT_EQ(second.statusSummary->text(), u"图例 3 项有误、问题 1 项，已忽略 1 项"_s);

    // Taken back: listed again, and so after the next restart.
    second.findingsPane->showIgnoredAction->trigger();
    ASSERT_TRUE(second.findingsPane->selectFinding(second.findingsPane->model()->keyAt(0)));
    second.findingsPane->ignoreAction->trigger();
    openedWindow.reset();
    MainWindow& third = open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !third.analysisRunner->isRunning(); }, 5000));
    EXPECT_EQ(names(third), (QStringList{u"底板"_s, u"松开螺栓"_s}));
    EXPECT_TRUE(third.workKeeper().gather().ignoredFindings.isEmpty());

    // 新建 empties the list and its marks.
    third.findingsPane->selectFinding(third.findingsPane->model()->keyAt(0));
    third.findingsPane->ignoreAction->trigger();
    answers.push_back(QMessageBox::Yes);
    third.newAction->trigger();
    EXPECT_EQ(model(third).rowCount(), 0);
    EXPECT_EQ(third.findingsPane->ignoredKeys(), QStringList());
}

TEST_F(FindingsWindow, AsYouTypeIsOffByDefault)
{
    MainWindow& w = checkedWindow();
    EXPECT_FALSE(w.analysisRunner->asYouType());
    EXPECT_TRUE(w.optionsMenu->actions().contains(w.checkOptions->asYouType));
    const LegendTable before = w.work->legend();

    typeAt(w, w.editor->readText().size(), u"底板1"_s);
    QTest::qWait(600);
    EXPECT_FALSE(w.analysisRunner->isRunning());
    EXPECT_EQ(w.work->legend(), before);
    EXPECT_EQ(model(w).findingAt(0)->places.size(), 2u);
}

TEST_F(FindingsWindow, AsYouTypeChecksAgainAfterTheLastEditAndIsKept)
{
    MainWindow& w = checkedWindow();
    w.checkOptions->asYouType->trigger();
    w.analysisRunner->asYouTypeCheck().setDelay(50ms);

    // A third 底板1: the finding gains a place, the legend's row 1 its count.
    typeAt(w, w.editor->readText().size(), u"底板1"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return model(w).rowCount() > 0 && model(w).findingAt(0)->places.size() == 3; }, 5000));
    LegendTable legend = ReadLegendText(Legend);
    SuspectTable suspects;
    ASSERT_EQ(RunCheck(w.editor->readText(), legend, suspects).result, CheckResult::Done);
    EXPECT_EQ(w.work->legend(), legend);
    EXPECT_EQ(w.work->suspects(), suspects);
    EXPECT_TRUE(messages.empty());

    // A chosen finding keeps its colours at its places as they move.
    click(w, 0);
    EXPECT_EQ(w.editor->colorCount(), 3);
    typeAt(w, w.editor->readText().size(), u"，底板1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.editor->colorCount() == 4; }, 5000));

    // Not under an open menu: the result waits until it is gone.
    w.checkMenu->popup(w.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == w.checkMenu; }, 5000));
    typeAt(w, w.editor->readText().size(), u"底板1"_s);
    QTest::qWait(300);
    EXPECT_EQ(model(w).findingAt(0)->places.size(), 4u);
    w.checkMenu->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model(w).findingAt(0)->places.size() == 5; }, 5000));

    // A run that ends while a menu is open is applied once it is gone.
    typeAt(w, w.editor->readText().size(), u"底板1"_s);
    w.analysisRunner->asYouTypeCheck().cancel();
    w.checkMenu->popup(w.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == w.checkMenu; }, 5000));
    Q_EMIT w.analysisRunner->asYouTypeCheck().due();
    QTest::qWait(300);
    EXPECT_TRUE(w.analysisRunner->isRunning()) << "held";
    EXPECT_EQ(model(w).findingAt(0)->places.size(), 5u);
    w.checkMenu->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model(w).findingAt(0)->places.size() == 6; }, 5000));
    EXPECT_FALSE(w.analysisRunner->isRunning());

    // An empty legend: nothing runs.
    w.work->setLegend({});
    typeAt(w, 0, u"底板1"_s);
    QTest::qWait(200);
    EXPECT_FALSE(w.analysisRunner->isRunning());
    EXPECT_EQ(model(w).findingAt(0)->places.size(), 6u);
    EXPECT_TRUE(messages.empty());

    // The option outlives the window.
    openedWindow.reset();
    EXPECT_TRUE(open().analysisRunner->asYouType());
}

}  // namespace
