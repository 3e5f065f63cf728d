// How the window shows the reading of the text: legend rows in doubt marked
// in the list with their reasons, a row's findings in its tool tip, the mode
// and its reason in the status bar, the findings back with the rows when
// 清除所有标号 is undone, and a status bar that stays readable at the
// window's first width.
#include "app/findings/FindingsPane.h"
#include "app/legend/TableModels.h"
#include "app/shell/StatusNotice.h"
#include "app/support/WindowFixture.h"
#include "app/window/ModeDisplay.h"
#include "app/window/ScopeDisplay.h"
#include "app/window/StatusSummary.h"
#include "core/analysis/Analysis.h"
#include "core/legend/LegendRecognition.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QIcon>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <chrono>

// googletest looks for a free PrintTo overload when it prints a value in a failure message. This
// one writes a QString as a quoted UTF-8 string. It is declared at global scope, outside the
// anonymous namespace, so lookup finds it for QString.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace Qt::StringLiterals;
using namespace vorlane;
using vorlane::windowtest::WindowFixture;

using ReadingShown = WindowFixture;

// Reads through the legend list's model rather than the work object, so the test sees what the
// view draws for that role, such as the icon or the tool tip, for the given row and column.
QVariant Cell(const MainWindow& window, int row, int column, int role)
{
    const QAbstractItemModel* model = window.legendList->model();
    return model->data(model->index(row, column), role);
}

TEST_F(ReadingShown, RowsInDoubtAreMarkedWithTheirReasons)
{
    const std::vector<LegendEntry> rows = {{u"1"_s, u"底座"_s},
                                           {u""_s, u"支架"_s},
                                           {u"2"_s, u"立柱、3 T形块"_s},
                                           {u"1"_s, u"底板"_s}};
    windowtest::SetLegend(window, rows);
    LegendTable table;
    table.rows() = rows;
    // The doubts are worked out separately, from a LegendTable of the same four rows. The loop
    // then compares the list's marks with them row by row. Only their count of three is fixed
    // here, not which rows they fall on.
    const std::vector<LegendDoubt> doubts = LegendRowDoubts(table);
    ASSERT_EQ(doubts.size(), 3u);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const QIcon mark = Cell(window, row, LegendModel::NameColumn, Qt::DecorationRole).value<QIcon>();
        const QString tip = Cell(window, row, LegendModel::NameColumn, Qt::ToolTipRole).toString();
        const auto doubt =
            std::find_if(doubts.begin(), doubts.end(), [row](const LegendDoubt& d) { return d.row == row; });
        if (doubt == doubts.end()) {
            EXPECT_TRUE(mark.isNull());
            EXPECT_EQ(tip, rows[row].name);
        } else {
            EXPECT_FALSE(mark.isNull());
            // A row in doubt keeps its name as the first line of the tool tip, then a line of 存疑：
            // and the message. find_if takes the first doubt listed for the row.
            EXPECT_EQ(tip, rows[row].name + u"\n存疑："_s + doubt->message);
        }
    }
    // Mending the row takes the mark away.
    window.work->setLegendName(3, u"底座"_s);
    EXPECT_TRUE(Cell(window, 3, LegendModel::NameColumn, Qt::DecorationRole).value<QIcon>().isNull());
}

TEST_F(ReadingShown, ARowsToolTipNamesItsFindings)
{
    window.editor->replaceText(u"如图1所示，底座1上设有支架2，底板1与支架2相连。"_s);
    windowtest::SetLegend(window, {{u"1"_s, u"底座"_s}, {u"2"_s, u"支架"_s}});
    window.checkButton->click();
    const Analysis* analysis = window.work->analysis();
    ASSERT_NE(analysis, nullptr);
    // The returned values index analysis->findings.findings, as the next lines use them. 底板1 calls
    // part 1 by another name than the legend's 底座, so row 0 should have exactly one finding. 支架2
    // is used as listed, so row 1 has none.
    const std::vector<int> found = LegendRowFindings(*analysis, 0);
    ASSERT_EQ(found.size(), 1u);
    const QString tip = Cell(window, 0, LegendModel::NumeralColumn, Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains(u"问题 1 项："_s)) << tip.toStdString();
    EXPECT_TRUE(tip.contains(analysis->findings.findings[found[0]].message)) << tip.toStdString();
    EXPECT_TRUE(LegendRowFindings(*analysis, 1).empty());
    EXPECT_FALSE(Cell(window, 1, LegendModel::NumeralColumn, Qt::ToolTipRole).toString().contains(u"问题"_s));
}

TEST_F(ReadingShown, TheStatusBarSaysTheModeAndWhy)
{
    struct Case {
        const char* name;
        QString text;
        // Value given to the claimsByForm check option before the text is read.
        bool byForm;
        QString caption;
    };
    const QString claims = u"1.一种平板支架，包括底座1。\r\n2.根据权利要求1所述的平板支架，还包括支架2。"_s;
    // The same claims text reads as 权利要求书 with claimsByForm on and as 说明书 with it off, because it
    // lacks 其特征在于. The keyword alone makes claims even with the option off. Section headings make
    // 说明书 even though that text contains 其特征在于 and the option is on.
    const Case cases[] = {
        {"claims by their form", claims, true, u"权利要求书（按编号格式）"_s},
        {"the keyword rule with the options off", claims, false, u"说明书（无“其特征在于”）"_s},
        {"the keyword", u"1.一种夹具，其特征在于，包括底座1。"_s, false, u"权利要求书（有“其特征在于”）"_s},
        {"headings", u"技术领域\r\n本发明涉及夹具，其特征在于不同。\r\n具体实施方式\r\n底座1。"_s, true,
         u"说明书（按章节标题）"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The options are copied and written back with only claimsByForm changed, so the other
        // options stay as the fixture left them.
        CheckOptions options = window.work->options().check;
        options.claimsByForm = c.byForm;
        window.work->setCheckOptions(options);
        window.editor->replaceText(c.text);
        // The label is refreshed directly, so the assertions do not depend on when it would update
        // by itself.
        window.modeLabel->refresh();
        EXPECT_FALSE(window.modeLabel->isHidden());
        EXPECT_EQ(window.modeLabel->text(), c.caption);
        EXPECT_TRUE(window.modeLabel->toolTip().startsWith(u"正文按"_s)) << window.modeLabel->toolTip().toStdString();
    }
    // With no text there is no mode to state, and the label is expected to hide.
    window.editor->replaceText(QString());
    window.modeLabel->refresh();
    EXPECT_TRUE(window.modeLabel->isHidden());
}

TEST_F(ReadingShown, UndoOfClearingTheTablesBringsTheFindingsBack)
{
    window.editor->replaceText(u"如图1所示，底座1上设有支架2，底板1与支架2相连，数字9。"_s);
    windowtest::SetLegend(window, {{u"1"_s, u"底座"_s}, {u"2"_s, u"支架"_s}});
    window.checkButton->click();
    const int findings = window.findingsPane->model()->rowCount();
    ASSERT_GT(findings, 0);
    const QString summary = window.statusSummary->text();

    // Clearing the tables empties the findings list. Undoing the clear must bring back the same
    // rows, a current analysis, the same number of findings and the same summary text.
    window.clearTablesAction->trigger();
    EXPECT_EQ(window.findingsPane->model()->rowCount(), 0);
    window.work->legendHistory().undo();
    EXPECT_TRUE(window.work->isAnalysisCurrent());
    EXPECT_FALSE(window.work->resultsStale());
    EXPECT_EQ(window.findingsPane->model()->rowCount(), findings);
    EXPECT_EQ(window.statusSummary->text(), summary);

    // Undone after the text changed, the rows are back but marked out of date.
    window.clearTablesAction->trigger();
    // Appending 底座1 changes the text between the clear and the undo. The restored analysis no
    // longer describes the text, so it must not count as current.
    window.editor->replaceText(window.editor->readText() + u"底座1"_s);
    window.work->legendHistory().undo();
    EXPECT_FALSE(window.work->isAnalysisCurrent());
}

// At 834 px, with the mode, the scope, a notice, a check running and the
// summary all shown, each says its text whole; a long notice is shortened
// with "…" and keeps its whole text in its tool tip.
TEST_F(ReadingShown, TheStatusBarStaysReadableAtTheFirstWidth)
{
    window.resize(834, window.height());
    window.show();
    // The window is shown and exposed first, so the status bar's labels get real widths from the
    // layout before they are measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.editor->replaceText(
        u"技术领域\r\n一种装置。\r\n具体实施方式\r\n如图1所示，底座1上设有支架2，底板1与支架2相连，数字9。"_s);
    windowtest::SetLegend(window, {{u"1"_s, u"底座"_s}, {u"2"_s, u"支架"_s}});
    window.checkButton->click();
    window.modeLabel->refresh();
    window.scopeLabel->refresh();
    // The notice is long enough that it cannot fit whole beside the other labels at this width.
    const QString longNotice = u"已打开 一个名字非常非常长的专利申请文件-第三次修改稿-最终版本.docx（Word 文档）"_s;
    window.notice->showNotice(longNotice, std::chrono::seconds(30));
    // Lets pending layout and paint events run, so the widths read below are the settled ones.
    QTest::qWait(50);
    // A label at least as wide as its size hint shows its text uncut. The notice is left out of
    // this check because it may be shortened; it only needs some width and its full text at the
    // start of its tool tip.
    for (const QLabel* label :
         std::initializer_list<const QLabel*>{window.modeLabel, window.scopeLabel, window.statusSummary}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_FALSE(label->isHidden());
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
    EXPECT_GT(window.notice->width(), 0);
    EXPECT_TRUE(window.notice->toolTip().startsWith(longNotice));
}

}  // namespace
