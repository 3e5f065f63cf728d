// The window's layout, offscreen: its size, place, maximised state and
// splitters kept across a restart, the findings growing with the window, and
// columns as wide as what they show.
#include "app/findings/FindingsModel.h"
#include "app/findings/FindingsPane.h"
#include "app/legend/TableModels.h"
#include "app/support/WindowFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using vorlane::MainWindow;
using vorlane::windowtest::WindowHarness;
using namespace Qt::StringLiterals;

class WindowLayout : public WindowHarness {
protected:
    // Hides the last window made by open(), so it does not stay shown after the test.
    void TearDown() override
    {
        if (openedWindow)
            openedWindow->hide();
    }

    // Walks up from `inside` and returns the first splitter that holds `inside` or one of its
    // ancestors as a direct child, which is the nearest enclosing splitter pane. `w` only names
    // the window in the failure message.
    static QSplitter* splitter(MainWindow& w, QWidget* inside)
    {
        for (QWidget* at = inside; at; at = at->parentWidget()) {
            if (auto* found = qobject_cast<QSplitter*>(at->parentWidget()); found && found->indexOf(at) >= 0)
                return found;
        }
        ADD_FAILURE() << "no splitter around " << inside->objectName().toStdString() << " in "
                      << w.objectName().toStdString();
        return nullptr;
    }
};

TEST_F(WindowLayout, SizePlaceAndSplittersAreKeptAcrossARestart)
{
    MainWindow& first = open();
    first.show();
    first.setGeometry(40, 50, 1000, 700);
    QApplication::processEvents();
    // `text` is the splitter that holds the findings pane, and `lists` is the one that holds the
    // suspect list's parent.
    QSplitter* text = splitter(first, first.findingsPane);
    QSplitter* lists = splitter(first, first.suspectList->parentWidget());
    text->setSizes({300, 250});
    lists->setSizes({200, 300});
    // The sizes are read back after events are processed, so the comparison uses what the
    // splitters actually applied rather than the requested 300/250 and 200/300.
    QApplication::processEvents();
    const QRect geometry = first.geometry();
    const QList<int> textSizes = text->sizes();
    const QList<int> listSizes = lists->sizes();
    // The second open() must come back with the geometry and splitter sizes recorded before this
    // close.
    first.close();

    MainWindow& second = open();
    second.show();
    QApplication::processEvents();
    EXPECT_EQ(second.geometry().size(), geometry.size());
    EXPECT_EQ(second.geometry().topLeft(), geometry.topLeft());
    EXPECT_EQ(splitter(second, second.findingsPane)->sizes(), textSizes);
    EXPECT_EQ(splitter(second, second.suspectList->parentWidget())->sizes(), listSizes);
}

TEST_F(WindowLayout, AMaximisedWindowStartsMaximisedAndTheFindingsGrow)
{
    MainWindow& first = open();
    first.show();
    QApplication::processEvents();
    const int findingsBefore = first.findingsPane->height();
    // Doubling both sides: a window 700 high becomes 1400 high, and the findings must then grow by
    // more than 175 pixels.
    first.resize(first.width() * 2, first.height() * 2);
    QApplication::processEvents();
    // The findings take a share of the new height, not five rows for good.
    EXPECT_GT(first.findingsPane->height(), findingsBefore + first.height() / 8);

    // Maximised before closing, so the reopened window must start maximised.
    first.showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(first.isMaximized());
    first.close();
    MainWindow& second = open();
    second.show();
    QApplication::processEvents();
    EXPECT_TRUE(second.isMaximized());
}

TEST_F(WindowLayout, NumeralColumnsAreAsWideAsTheLongestNumeral)
{
    MainWindow& w = open();
    w.show();
    QApplication::processEvents();
    // With no legend rows, the numeral column has its usual width of 60 pixels.
    EXPECT_EQ(w.legendList->columnWidth(vorlane::LegendModel::NumeralColumn), 60);
    vorlane::windowtest::SetLegend(w, {{.numeral = u"1"_s, .name = u"底座"_s},
                                       {.numeral = u"2-1-1-1"_s, .name = u"支架"_s},
                                       {.numeral = u"201110451677"_s, .name = u"螺栓"_s}});
    // The twelve-digit numeral is the widest entry in both lists, so each list's first column must
    // be wider than that text's advance.
    vorlane::windowtest::SetSuspects(w, {{.numeral = u"201110451677"_s}});
    QApplication::processEvents();
    for (QTreeView* list : {w.legendList, w.suspectList}) {
        const int needed = list->fontMetrics().horizontalAdvance(u"201110451677"_s);
        EXPECT_GT(list->columnWidth(0), needed) << list->objectName().toStdString();
    }
    // Back to short numerals: back to the usual width.
    vorlane::windowtest::SetLegend(w, {{.numeral = u"1"_s, .name = u"底座"_s}});
    QApplication::processEvents();
    // The width comes back down to 60, so the column follows its content both ways.
    EXPECT_EQ(w.legendList->columnWidth(vorlane::LegendModel::NumeralColumn), 60);
}

TEST_F(WindowLayout, TheFindingsMessageIsShownWhole)
{
    MainWindow& w = open();
    w.show();
    // The text says 底板1 and 支撑架2 where the legend says 底座 and 支架, so the check yields findings.
    w.editor->replaceText(u"所述底板1固定在支撑架2上，所述底座1与支架2相连。"_s);
    vorlane::windowtest::SetLegend(w, {{.numeral = u"1"_s, .name = u"底座"_s}, {.numeral = u"2"_s, .name = u"支架"_s}});
    w.checkButton->click();
    QApplication::processEvents();
    const vorlane::FindingsModel& findings = *w.findingsPane->model();
    ASSERT_GT(findings.rowCount(), 0);
    QTreeView* view = w.findingsPane->view;
    // Every finding's message must fit inside its column, measured in the view's own font.
    for (int row = 0; row < findings.rowCount(); ++row) {
        const QString message =
            findings.data(findings.index(row, vorlane::FindingsModel::MessageColumn), Qt::DisplayRole).toString();
        EXPECT_GT(view->columnWidth(vorlane::FindingsModel::MessageColumn),
                  view->fontMetrics().horizontalAdvance(message))
            << message.toStdString();
    }
}

}  // namespace
