// What the window shows of a check is so, or visibly in doubt: in the real
// window, offscreen, the lists and the status bar after the text, the legend
// or the options changed, with and without the check as you type.
#include "app/findings/FindingsModel.h"
#include "app/findings/FindingsPane.h"
#include "app/support/WindowFixture.h"
#include "app/window/CheckOptionsMenu.h"
#include "app/window/StatusSummary.h"
#include "app/work/AnalysisRunner.h"
#include "app/work/AsYouTypeCheck.h"
#include "app/work/DocumentOpener.h"
#include "core/analysis/Analysis.h"
#include "core/highlight/Highlight.h"
#include "core/legend/LegendText.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTreeView>

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

// Prints a QString in googletest failure messages as a quoted UTF-8 string. It is declared at
// global scope so lookup for QString finds it.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace vorlane;
using vorlane::windowtest::WindowFixture;

// Two findings (底板1 where 1 is 底座, 松开螺栓3 where 3 is 转轴), three rows
// whose counts differ, paragraph numbers before the embodiment.
const QString Text =
    u"[0001] 一种支撑装置。\r\n"
    "具体实施方式\r\n"
    "[0010] "
    "如图1所示，装置包括底座1和支撑臂2。支撑臂2的下端通过转轴3铰接于底板1的上表面，使支撑臂2能够相对底座1转动。\r\n"
    "[0011] 转轴3的一端设有螺栓4，拧紧螺栓4即可锁定；松开螺栓3后，支撑臂2可以重新调节。"_s;
// The four rows of the legend that Text is checked against.
const QString Legend = u"1、底座；2、支撑臂；3、转轴；4、螺栓。"_s;

class ShownResults : public WindowFixture {
protected:
    // Every test starts from a shown window whose check of Text against Legend is current and
    // holds exactly two findings. A failed ASSERT here stops the test before its body runs.
    void SetUp() override
    {
        window.show();
        window.editor->replaceText(Text);
        window.work->setLegend(ReadLegendText(Legend));
        window.checkButton->click();
        ASSERT_TRUE(window.work->isAnalysisCurrent());
        ASSERT_EQ(findings(), 2);
    }
    // No test in this suite is expected to raise any message box.
    void TearDown() override
    {
        window.hide();
        EXPECT_TRUE(messages.empty());
    }

    int findings() const { return window.findingsPane->model()->rowCount(); }

    // Every row of every list grey, or none.
    bool listsGrey() const
    {
        const auto grey = [](const QAbstractItemModel* model) {
            bool all = model->rowCount() > 0;
            for (int row = 0; row < model->rowCount(); ++row)
                all = all
                      && model->index(row, 0).data(Qt::ForegroundRole).value<QBrush>().color() == QColor(128, 128, 128);
            return all;
        };
        return grey(window.legendList->model()) && grey(window.findingsPane->model());
    }
    // Any foreground set on a row's first column counts as marked, so an empty list passes.
    bool noListGrey() const
    {
        const QAbstractItemModel* models[] = {window.legendList->model(), window.suspectList->model(),
                                              window.findingsPane->model()};
        for (const QAbstractItemModel* model : models) {
            for (int row = 0; row < model->rowCount(); ++row) {
                if (model->index(row, 0).data(Qt::ForegroundRole).isValid())
                    return false;
            }
        }
        return true;
    }

    // The analysis of the text as it is, with the window's legend and options.
    Analysis fresh() const { return Analyse(window.work->text(), window.work->legend(), window.work->options()); }

    void checkAsYouType()
    {
        // Triggering the action turns checking as you type on. The delay is cut to 20 ms so the
        // waits below stay short.
        window.checkOptions->asYouType->trigger();
        ASSERT_TRUE(window.analysisRunner->asYouType());
        window.analysisRunner->asYouTypeCheck().setDelay(20ms);
    }
    bool settled()
    {
        // Waits up to 5000 ms until the analysis is current, no run is in progress and no check as
        // you type is waiting to start.
        return QTest::qWaitFor(
            [&] {
                return window.work->isAnalysisCurrent() && !window.analysisRunner->isRunning()
                       && !window.analysisRunner->asYouTypeCheck().isPending();
            },
            5000);
    }

    static const QString Stale;
};

const QString ShownResults::Stale = u"结果已过期，按 F5 重新检查"_s;

TEST_F(ShownResults, TheStatusBarCountsWhatTheListsShow)
{
    int faulty = 0;
    // Counts rows marked Warning or Error; the summary must report exactly that count beside the
    // two findings.
    for (const LegendEntry& row : window.work->legend())
        faulty += row.status == StatusIcon::Warning || row.status == StatusIcon::Error ? 1 : 0;
    ASSERT_GT(faulty, 0);
    EXPECT_EQ(window.statusSummary->text(), u"图例 %1 项有误、问题 2 项"_s.arg(faulty));
    EXPECT_TRUE(noListGrey());

    // Rows in error and no finding: still no 无问题.
    window.work->setLegend(ReadLegendText(u"1、底座；2、支撑臂；3、转轴；4、螺栓；9、挡板。"_s));
    QString fixed = Text;
    // Writing 底座1 for 底板1 and 松开螺栓4 for 松开螺栓3 removes the two findings that Text was built with.
    window.editor->replaceText(fixed.replace(u"底板1"_s, u"底座1"_s).replace(u"松开螺栓3"_s, u"松开螺栓4"_s));
    window.checkButton->click();
    ASSERT_EQ(findings(), 0);
    EXPECT_EQ(window.statusSummary->text(), u"图例 1 项有误"_s);

    // All rows right, nothing found.
    window.work->setLegend(ReadLegendText(Legend));
    window.checkButton->click();
    // Only with no faulty row and no finding does the summary say 无问题.
    EXPECT_EQ(window.statusSummary->text(), u"无问题"_s);
}

TEST_F(ShownResults, ClearingTheLegendOrOpeningAnotherDocumentEmptiesTheFindings)
{
    window.clearTablesAction->trigger();
    EXPECT_EQ(findings(), 0);
    EXPECT_FALSE(window.statusSummary->isVisibleTo(&window));

    // Undone: the rows come back with the findings they were found with.
    window.work->legendHistory().undo();
    EXPECT_EQ(window.work->legend().rowCount(), 4);
    EXPECT_EQ(findings(), 2);
    EXPECT_NE(window.statusSummary->text(), Stale);
    window.checkButton->click();
    ASSERT_EQ(findings(), 2);

    // Opening another document empties the findings and marks the remaining legend results out of
    // date. The legend's row 0 now carries a foreground colour.
    ASSERT_TRUE(window.documentOpener().open(windowtest::TestDocument("gb18030.txt")));
    EXPECT_EQ(findings(), 0);
    EXPECT_EQ(window.statusSummary->text(), Stale);
    EXPECT_TRUE(window.legendList->model()->index(0, 0).data(Qt::ForegroundRole).isValid());
}

TEST_F(ShownResults, ResultsThatNoLongerMatchAreMarkedUntilTheNextCheck)
{
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"an option", [this] { window.checkOptions->skipParagraphNumbers->trigger(); }},
        {"a legend row",
         [this] {
             window.selectLegendRow(3);
             window.deleteRowAction->trigger();
         }},
        {"the text",
         [this] {
             // The caret goes to the end, and a character is typed as key clicks, so the text
             // changes the way it does when typing.
             window.editor->placeCaret(window.editor->toPlainText().size());
             QTest::keyClicks(window.editor, u"x"_s);
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // Each change keeps the two findings but greys them and marks the summary out of date,
        // until the next check makes everything current and ungreyed again.
        c.change();
        EXPECT_FALSE(window.work->isAnalysisCurrent());
        EXPECT_EQ(window.statusSummary->text(), Stale);
        EXPECT_TRUE(listsGrey());
        EXPECT_EQ(findings(), 2) << "kept, greyed";

        window.checkAction->trigger();  // F5
        EXPECT_TRUE(window.work->isAnalysisCurrent());
        EXPECT_NE(window.statusSummary->text(), Stale);
        EXPECT_TRUE(noListGrey());
        // After the new check, the window's legend must equal one freshly analysed from the same
        // text, legend and options.
        EXPECT_EQ(window.work->legend(), fresh().legend);
    }
}

TEST_F(ShownResults, AnOptionOrALegendEditChecksAgainWhenCheckingAsYouType)
{
    checkAsYouType();

    // With checking as you type on, changing an option starts a new check by itself, with no
    // click. The test waits for it to settle.
    window.checkOptions->skipParagraphNumbers->trigger();
    ASSERT_TRUE(settled());
    Analysis expected = fresh();
    EXPECT_FALSE(expected.options.check.skipParagraphNumbers);
    EXPECT_EQ(window.work->legend(), expected.legend);
    EXPECT_EQ(window.work->suspects(), expected.suspects);
    // With paragraph numbers no longer skipped, the [0001], [0010] and [0011] numbers are expected
    // to show up as suspects.
    EXPECT_GT(window.work->suspects().rowCount(), 0) << "the paragraph numbers are suspects now";
    EXPECT_NE(window.statusSummary->text(), Stale);

    window.selectLegendRow(0);
    // Deleting row 0 also starts a new check by itself. The results must match a fresh analysis of
    // the three remaining rows.
    window.deleteRowAction->trigger();
    ASSERT_TRUE(settled());
    expected = fresh();
    EXPECT_EQ(window.work->legend().rowCount(), 3);
    EXPECT_EQ(window.work->legend(), expected.legend);
    EXPECT_EQ(window.work->suspects(), expected.suspects);
    EXPECT_EQ(findings(), static_cast<int>(expected.findings.findings.size()));
    EXPECT_TRUE(noListGrey());
}

TEST_F(ShownResults, DeletingALegendRowTakesItsColoursAlong)
{
    // Selecting row 3 colours all of its places, so the editor's colour count equals that row's
    // ranges.
    window.selectLegendRow(3);  // 4、螺栓
    const std::vector<HLColorRange> deleted = window.work->legendRowPlaces(3);
    ASSERT_EQ(static_cast<qsizetype>(deleted.size()), window.editor->colorCount());
    window.deleteRowAction->trigger();

    // The list moves on to its last row, and the editor shows that row's colours.
    const int now = window.legendSelectedIndex();
    ASSERT_EQ(now, 2);
    const std::vector<HLColorRange> shown = window.work->legendRowPlaces(now);
    EXPECT_EQ(window.editor->colorCount(), static_cast<qsizetype>(shown.size()));
    for (const QTextEdit::ExtraSelection& colour : window.editor->extraSelections()) {
        for (const HLColorRange& range : deleted)
            EXPECT_NE(colour.cursor.selectionStart(), range.position) << "a colour of the deleted row";
    }

    // Nothing selected: nothing coloured.
    window.selectLegendRow(-1);
    EXPECT_EQ(window.editor->colorCount(), 0);
}

}  // namespace
