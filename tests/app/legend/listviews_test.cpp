// The two list views as the user sees them, offscreen: row heights that fit
// the status icons, a name column that takes the width, and tooltips.
#include "app/legend/TableModels.h"
#include "app/support/WindowFixture.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QSplitter>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <vector>

// Gives GoogleTest a readable form for QString values in failure messages: the text, converted to
// a std::string, between double quotes.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using vorlane::LegendEntry;
using vorlane::LegendModel;
using vorlane::StatusIcon;
using vorlane::SuspectEntry;
using vorlane::SuspectModel;
using vorlane::windowtest::WindowFixture;
using namespace Qt::StringLiterals;

// Builds on WindowFixture's window. setLegend fills its legend list, Cell reads model data behind
// either list, and RowHeights reads the laid-out row heights.
class ListViewsWindowTest : public WindowFixture {
protected:
    // Hides the window again after each test, since several tests show it to get a real layout.
    void TearDown() override { window.hide(); }

    void setLegend(const std::vector<LegendEntry>& rows) { vorlane::windowtest::SetLegend(window, rows); }

    // Reads straight from the view's model, so the value is what the model returns for that role,
    // not what the view paints. The view must already have a model.
    static QVariant Cell(const QTreeView* view, int row, int column, int role)
    {
        const QAbstractItemModel* model = view->model();
        return model->data(model->index(row, column), role);
    }

    // The heights of the rows as laid out.
    static std::vector<int> RowHeights(const QTreeView* view)
    {
        // One height per model row, in row order, taken from column 0's visual rectangle. It
        // reflects the layout only once pending events have run, hence the qWait(0) before each
        // call.
        std::vector<int> heights;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            heights.push_back(view->visualRect(view->model()->index(r, 0)).height());
        return heights;
    }
};

TEST_F(ListViewsWindowTest, EveryRowFitsAStatusIconWhateverRowComesFirst)
{
    // Showing the window lets the view lay out its rows, so visualRect returns real heights.
    window.show();
    // A sort by numeral puts a row with an icon first, then one without; a
    // row with no name has no glyph taller than the digits.
    setLegend({{"2", u"支架"_s, 1, 1, StatusIcon::Ok}, {"1", QString()}, {"3", u"螺栓"_s, 0, 1, StatusIcon::Error}});
    // The same column is sorted twice, so the checks run on each order the repeated sort produces.
    // If the view sized all rows from whichever row came first, one of the two orders would give a
    // row too short for its icon.
    for (int sort = 0; sort < 2; ++sort) {
        SCOPED_TRACE(sort);
        window.sortLegendByColumn(LegendModel::NumeralColumn);
        // Runs pending events so the re-sorted rows are laid out before their heights are read.
        QTest::qWait(0);
        const std::vector<int> heights = RowHeights(window.legendList);
        ASSERT_EQ(heights.size(), 3U);
        // A set built from the three heights has one element only when all three rows share a
        // height.
        EXPECT_EQ(std::set<int>(heights.begin(), heights.end()).size(), 1U) << "one row height";
        // With one shared height, checking the first row covers all three.
        EXPECT_GE(heights[0], window.legendList->iconSize().height());
    }
    // Pins the icon size that the height checks compare against: 16 by 16.
    EXPECT_EQ(window.legendList->iconSize(), QSize(16, 16));

    // The suspect list gets the same check, with one row without an icon and one with a warning
    // icon.
    vorlane::windowtest::SetSuspects(window, {{u"7"_s, 1, StatusIcon::None}, {u"8"_s, 1, StatusIcon::Warning}});
    QTest::qWait(0);
    for (const int height : RowHeights(window.suspectList))
        EXPECT_GE(height, window.suspectList->iconSize().height());
}

TEST_F(ListViewsWindowTest, TheNameColumnTakesTheWidthOfAWiderPane)
{
    window.show();
    setLegend({{u"2-1-1-1"_s, u"平行平面区域"_s}});
    QTest::qWait(0);
    const QHeaderView* header = window.legendList->header();
    const int numeral = header->sectionSize(LegendModel::NumeralColumn);
    const int name = header->sectionSize(LegendModel::NameColumn);
    EXPECT_EQ(numeral, 60);

    // Three parentWidget steps up from the legend list reach the splitter. If the nesting differs,
    // the cast gives null and the next assertion stops the test.
    auto* splitter = qobject_cast<QSplitter*>(window.legendList->parentWidget()->parentWidget()->parentWidget());
    ASSERT_NE(splitter, nullptr);
    const QList<int> sizes = splitter->sizes();
    // Moves 200 pixels from the first pane to the second, which holds the legend list. sizes[0]
    // must be larger than 200.
    splitter->setSizes({sizes[0] - 200, sizes[1] + 200});
    QTest::qWait(0);

    EXPECT_EQ(header->sectionSize(LegendModel::NumeralColumn), numeral);
    // At least 150 of the 200 new pixels must go to the name column, while the numeral column and
    // both count columns keep their widths.
    EXPECT_GE(header->sectionSize(LegendModel::NameColumn), name + 150);
    EXPECT_EQ(header->sectionSize(LegendModel::NumeralCountColumn), 50);
    EXPECT_EQ(header->sectionSize(LegendModel::NameCountColumn), 50);
}

// The window is never shown here, because tooltips come from the models' ToolTipRole data, which
// needs no layout.
TEST_F(ListViewsWindowTest, EveryCellShowsItsFullTextInATooltip)
{
    setLegend({{u"2-1-1-1"_s, u"平行平面区域"_s, 12, 3}});
    vorlane::windowtest::AddSuspectRow(window, SuspectEntry{u"1024"_s, 7, StatusIcon::None});
    // Expected tooltips in column order: numeral, name, then the two counts 12 and 3 as text. The
    // loop assumes ColumnCount is four.
    const QStringList legend = {u"2-1-1-1"_s, u"平行平面区域"_s, u"12"_s, u"3"_s};
    for (int c = 0; c < LegendModel::ColumnCount; ++c)
        EXPECT_EQ(Cell(window.legendList, 0, c, Qt::ToolTipRole).toString(), legend[c]) << c;
    EXPECT_EQ(Cell(window.suspectList, 0, SuspectModel::NumeralColumn, Qt::ToolTipRole).toString(), u"1024"_s);
    EXPECT_EQ(Cell(window.suspectList, 0, SuspectModel::OccurrencesColumn, Qt::ToolTipRole).toString(), u"7"_s);
}

// The explanation of a status icon: the numeral's tooltip has it on a line
// of its own after the numeral.
TEST_F(ListViewsWindowTest, StatusIconsExplainThemselvesAsFitsTheMode)
{
    struct Case {
        const char* name;
        LegendEntry row;
        QString explanation;
    };
    const std::vector<Case> cases = {
        {"counts agree", {"1", u"底座"_s, 2, 2, StatusIcon::Ok}, u"标号数与名称数一致"_s},
        {"more names", {"1", u"底座"_s, 1, 3, StatusIcon::Error}, u"标号数与名称数不一致：名称出现的次数多于标号"_s},
        {"more numerals",
         {"1", u"底座"_s, 3, 1, StatusIcon::Warning},
         u"标号数与名称数不一致：标号出现的次数多于名称"_s},
        {"description: numeral missing", {"1", u"底座"_s, 0, 2, StatusIcon::Error}, u"正文中缺少该标号"_s},
        {"description: name missing", {"1", u"底座"_s, 2, 0, StatusIcon::Error}, u"正文中缺少该名称"_s},
        {"description: both missing", {"1", u"底座"_s, 0, 0, StatusIcon::Error}, u"正文中缺少该标号和名称"_s},
        {"claims: numeral missing", {"1", u"底座"_s, 0, 2, StatusIcon::Warning}, u"权利要求中没有该标号"_s},
        {"claims: name missing", {"1", u"底座"_s, 2, 0, StatusIcon::Warning}, u"权利要求中没有该名称"_s},
        {"claims: both missing", {"1", u"底座"_s, 0, 0, StatusIcon::Warning}, u"权利要求中没有该标号和名称"_s},
        {"no name given", {"1", u" "_s, 2, 0, StatusIcon::Error}, u"图例说明中该标号没有名称"_s},
        {"no name given, claims", {"1", QString(), 2, 0, StatusIcon::Warning}, u"图例说明中该标号没有名称"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the whole legend with its one row, so row 0 is always that case's
        // row.
        setLegend({c.row});
        EXPECT_EQ(Cell(window.legendList, 0, LegendModel::NumeralColumn, Qt::ToolTipRole).toString(),
                  c.row.numeral + u'\n' + c.explanation);
    }
    // A row without a status icon: the tooltip is the numeral alone.
    setLegend({{"1", u"底座"_s}});
    EXPECT_EQ(Cell(window.legendList, 0, LegendModel::NumeralColumn, Qt::ToolTipRole).toString(), u"1"_s)
        << "no icon, no explanation";

    // The suspect list is still empty in this test, so the added row is row 0. Its warning tooltip
    // is built the same way: numeral, newline, explanation.
    vorlane::windowtest::AddSuspectRow(window, SuspectEntry{u"7"_s, 2, StatusIcon::Warning});
    EXPECT_EQ(Cell(window.suspectList, 0, SuspectModel::NumeralColumn, Qt::ToolTipRole).toString(),
              u"7\n图例说明中没有该数字"_s);
}

}  // namespace
