// The legend commands in the real main window: the two list views, import
// through the dialog and the clipboard, export, generation, sorting and the
// row commands.
#include "app/legend/TableModels.h"
#include "app/support/WindowFixture.h"
#include "app/window/CheckOptionsMenu.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vorlane;
using vorlane::windowtest::WindowFixture;
using namespace Qt::StringLiterals;

namespace {

// The confirmation text the export shows, compared word for word.
const QString ExportMessage = u"图例说明已经复制到剪切板！"_s;

class LegendWindow : public WindowFixture {
protected:
    void setLegend(const std::vector<LegendEntry>& rows) { vorlane::windowtest::SetLegend(window, rows); }
    // Every suspect gets one occurrence and the Warning status, so the suspect view shows "1" in
    // its count column.
    void setSuspects(const QStringList& numerals)
    {
        std::vector<SuspectEntry> rows;
        for (const QString& numeral : numerals)
            rows.push_back(SuspectEntry{numeral, 1, StatusIcon::Warning});
        vorlane::windowtest::SetSuspects(window, rows);
    }

    // The cell texts of a view, row by row.
    static std::vector<QStringList> cells(const QTreeView* view)
    {
        // data() reads the display role, so counts come back as text, for example 12 as "12" and 0
        // as "0".
        const QAbstractItemModel* model = view->model();
        std::vector<QStringList> rows;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < model->columnCount(); ++c)
                row.append(model->index(r, c).data().toString());
            rows.push_back(row);
        }
        return rows;
    }
    // Reads the stored table rather than the view, so the sorting tests check the order the work
    // keeps.
    QStringList legendNumerals()
    {
        QStringList numerals;
        for (const LegendEntry& row : window.work->legend().rows())
            numerals.append(row.numeral);
        return numerals;
    }
    QStringList suspectNumerals()
    {
        QStringList numerals;
        for (const SuspectEntry& row : window.work->suspects().rows())
            numerals.append(row.numeral);
        return numerals;
    }

    // Presses the main window's "导入"; `whileOpen` runs once the dialog is
    // up and must close it. False when the dialog never opened.
    bool importThroughDialog(const std::function<void()>& whileOpen)
    {
        bool opened = false;
        QTimer timer;  // dies with this call, so a dialog that never opened leaves nothing behind
        timer.setSingleShot(true);
        // The dialog is the context object, so the lambda runs on its thread and is dropped if the
        // dialog goes away first.
        QObject::connect(&timer, &QTimer::timeout, &importDialog, [&] {
            opened = importDialog.isVisible();
            whileOpen();
        });
        // The zero-interval shot fires on the next pass of the event loop, which runs while the
        // dialog is open; opened records whether the dialog really was visible at that moment.
        timer.start(0);
        window.importButton->click();
        return opened;
    }
};

// Counts and statuses are set here, while imported rows have zero counts and no status, so a kept
// hand-made legend can be told apart from an imported one.
const std::vector<LegendEntry> HandMadeLegend = {
    {"1", u"底座"_s, 2, 2, StatusIcon::Ok},
    {"2", u"手工名称"_s, 1, 0, StatusIcon::Error},
};

// ---- the two list views

TEST_F(LegendWindow, ViewsShowTheColumnsOfBothTables)
{
    const auto captions = [](const QTreeView* view) {
        QStringList out;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            out.append(view->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        return out;
    };
    const auto widths = [](const QTreeView* view) {
        std::vector<int> out;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            out.push_back(view->columnWidth(c));
        return out;
    };
    EXPECT_EQ(captions(window.legendList), QStringList({u"标号"_s, u"名称"_s, u"标号数"_s, u"名称数"_s}));
    // Column widths are in pixels, checked right after the window is built.
    EXPECT_EQ(widths(window.legendList), (std::vector<int>{60, 100, 50, 50}));
    EXPECT_EQ(captions(window.suspectList), QStringList({u"标号"_s, u"出现次数"_s}));
    EXPECT_EQ(widths(window.suspectList), (std::vector<int>{60, 100}));

    // Both lists select whole rows, one row at a time.
    for (const QTreeView* view : {window.suspectList, window.legendList}) {
        EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
    }
    EXPECT_EQ(window.suspectList->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Legend cells are edited by double-click or the edit key (F2); the suspect list has no edit
    // triggers.
    EXPECT_EQ(window.legendList->editTriggers(), QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
}

TEST_F(LegendWindow, CountsShowAsDecimalTextAndOnlyNumeralAndNameAreEditable)
{
    // The first row relies on defaults: counts of zero show as "0" and an empty name shows as "".
    setLegend({{"1", u"底座"_s}, {"2", QString(), 12, 3, StatusIcon::Ok}});
    setSuspects({"7"});
    EXPECT_EQ(cells(window.legendList), (std::vector<QStringList>{{"1", u"底座"_s, "0", "0"}, {"2", "", "12", "3"}}));
    EXPECT_EQ(cells(window.suspectList), (std::vector<QStringList>{{"7", "1"}}));

    // The legend's numeral and name are edited in place (see legendundo_test);
    // the counts and the suspects are the check's.
    const QAbstractItemModel* model = window.legendList->model();
    for (int c = 0; c < model->columnCount(); ++c)
        EXPECT_EQ(bool(model->flags(model->index(0, c)) & Qt::ItemIsEditable), c <= 1) << c;
    const QAbstractItemModel* suspects = window.suspectList->model();
    for (int c = 0; c < suspects->columnCount(); ++c)
        EXPECT_FALSE(suspects->flags(suspects->index(0, c)) & Qt::ItemIsEditable) << c;
    // Filling the tables leaves no row selected, which both getters report as -1.
    EXPECT_EQ(window.legendSelectedIndex(), -1);
    EXPECT_EQ(window.suspectSelectedIndex(), -1);
}

TEST_F(LegendWindow, StatusImagesAreThreeDistinctPicturesLeftOfTheNumeral)
{
    std::vector<QImage> images;
    for (const StatusIcon status : {StatusIcon::Warning, StatusIcon::Ok, StatusIcon::Error}) {
        const QIcon icon = StatusIconImage(status);
        ASSERT_FALSE(icon.isNull());
        // Converting to one pixel format makes image equality compare pixels only.
        const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(image.size(), QSize(16, 16));
        images.push_back(image);
    }
    EXPECT_NE(images[0], images[1]);
    EXPECT_NE(images[1], images[2]);
    EXPECT_NE(images[0], images[2]);
    // The None status maps to a null icon, so rows without a status draw no picture.
    EXPECT_TRUE(StatusIconImage(StatusIcon::None).isNull());

    setLegend({{"1", "", 0, 0, StatusIcon::Error}, {"2", ""}});
    const QAbstractItemModel* model = window.legendList->model();
    // Only the numeral column of a row with a status has a decoration; a default row returns an
    // invalid variant.
    EXPECT_FALSE(model->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(model->index(1, 0).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(model->index(0, 1).data(Qt::DecorationRole).isValid());
}

// ---- import through the dialog

TEST_F(LegendWindow, DialogImportReplacesTheLegend)
{
    setLegend(HandMadeLegend);
    QWidget* focusOnOpen = nullptr;
    const bool opened = importThroughDialog([&] {
        focusOnOpen = importDialog.focusWidget();
        // The text is split at "；", at the line break and at the closing "。", giving three rows
        // with zero counts.
        importDialog.textEdit->setPlainText(u"1、底座；2、支架\n3、螺栓。"_s);
        importDialog.importButton->click();
    });
    ASSERT_TRUE(opened);
    EXPECT_EQ(focusOnOpen, importDialog.textEdit);
    // A successful import closes the dialog and shows no message box.
    EXPECT_FALSE(importDialog.isVisible());
    EXPECT_EQ(window.work->legend().rows(),
              (std::vector<LegendEntry>{{"1", u"底座"_s}, {"2", u"支架"_s}, {"3", u"螺栓"_s}}));
    EXPECT_EQ(cells(window.legendList).size(), 3u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(LegendWindow, ClosingTheDialogKeepsTheLegendAndTheMemoKeepsItsText)
{
    // The first import leaves "5、垫圈" in the dialog's editor; the second opening must still show
    // it.
    ASSERT_TRUE(importThroughDialog([&] {
        importDialog.textEdit->setPlainText(u"5、垫圈"_s);
        importDialog.importButton->click();
    }));
    setLegend(HandMadeLegend);  // names captured by hand after the import

    QString memoOnReopen;
    ASSERT_TRUE(importThroughDialog([&] {
        memoOnReopen = importDialog.textEdit->toPlainText();
        importDialog.textEdit->setPlainText(u"9、不应导入"_s);
        // Closing through the close box imports nothing, so "9、不应导入" never reaches the legend.
        importDialog.close();  // the close box
    }));
    EXPECT_EQ(memoOnReopen, u"5、垫圈"_s);
    EXPECT_FALSE(importDialog.isVisible());
    EXPECT_EQ(window.work->legend().rows(), HandMadeLegend);
    EXPECT_EQ(cells(window.legendList),
              (std::vector<QStringList>{{"1", u"底座"_s, "2", "2"}, {"2", u"手工名称"_s, "1", "0"}}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(LegendWindow, DialogImportOfBlankTextEmptiesTheLegend)
{
    setLegend(HandMadeLegend);
    ASSERT_TRUE(importThroughDialog([&] {
        // Text that is only blanks empties the legend instead of keeping it.
        importDialog.textEdit->setPlainText(u" \n "_s);
        importDialog.importButton->click();
    }));
    EXPECT_TRUE(window.work->legend().isEmpty());
    EXPECT_TRUE(cells(window.legendList).empty());
}

// A legend as documents write it imports the rows 整理格式 reads; with all
// options off the program's own reader reads it as it always did.
TEST_F(LegendWindow, DialogImportOfALegendAsDocumentsWriteItTakesTheRecognisedRows)
{
    // A "图中：" heading line, then sixty "n-底座n；" lines using a hyphen between numeral and name.
    QString pasted = u"图中：\n"_s;
    for (int n = 1; n <= 60; ++n)
        pasted += u"%1-底座%1；\n"_s.arg(n);
    ASSERT_TRUE(importThroughDialog([&] {
        importDialog.textEdit->setPlainText(pasted);
        importDialog.importButton->click();
    }));
    ASSERT_EQ(window.work->legend().rowCount(), 60);
    EXPECT_EQ(window.work->legend().row(0), (LegendEntry{u"1"_s, u"底座1"_s}));
    EXPECT_EQ(window.work->legend().row(59), (LegendEntry{u"60"_s, u"底座60"_s}));
    EXPECT_TRUE(messages.empty());

    // With every check option off, the heading is read as a row of its own that has an empty
    // numeral, so 61 rows result.
    for (QAction* option : window.checkOptions->actions())
        option->setChecked(false);
    ASSERT_TRUE(importThroughDialog([&] {
        importDialog.textEdit->setPlainText(pasted);
        importDialog.importButton->click();
    }));
    EXPECT_EQ(window.work->legend().rowCount(), 61);
    EXPECT_TRUE(window.work->legend().row(0).numeral.isEmpty());
}

// A text of which no numeral can be read is said so, and the dialog shows it
// again for 整理格式 or a correction; the legend stays.
TEST_F(LegendWindow, DialogImportWithoutNumeralsSaysSoAndOffersTheDialogAgain)
{
    setLegend(HandMadeLegend);
    int shown = 0;
    // The timer repeats every 10 ms, so it sees the dialog both times it opens and skips ticks
    // while it is hidden.
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, &importDialog, [&] {
        if (!importDialog.isVisible())
            return;
        ++shown;
        // The first time, text without numerals is imported; the second time, the same text must
        // still be there, and reject() ends the loop.
        if (shown == 1) {
            importDialog.textEdit->setPlainText(u"底座；支架；螺栓"_s);
            importDialog.importButton->click();
        } else {
            EXPECT_EQ(importDialog.legendText(), u"底座；支架；螺栓"_s);
            importDialog.reject();
        }
    });
    timer.start();
    window.importButton->click();
    EXPECT_EQ(shown, 2);
    // A single message lies between the two openings, naming 整理格式 as a way out, and the hand-made
    // legend stays.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(u"没有从图例说明中识别出标号"_s)) << messages[0].text.toStdString();
    EXPECT_TRUE(messages[0].text.contains(u"整理格式"_s));
    EXPECT_EQ(window.work->legend().rows(), HandMadeLegend);
}

// ---- clipboard import and export

TEST_F(LegendWindow, ClipboardImportReplacesTheLegendSilently)
{
    setLegend(HandMadeLegend);
    QGuiApplication::clipboard()->setText(u"3、螺栓 4、螺母；"_s);
    window.importClipboardAction->trigger();
    // A trailing "；" leaves an empty third row, {"", ""}.
    EXPECT_EQ(window.work->legend().rows(), (std::vector<LegendEntry>{{"3", u"螺栓"_s}, {"4", u"螺母"_s}, {"", ""}}));
    EXPECT_EQ(cells(window.legendList).size(), 3u);

    // An empty clipboard empties the legend, again without any message.
    QGuiApplication::clipboard()->clear();
    window.importClipboardAction->trigger();
    EXPECT_TRUE(window.work->legend().isEmpty());
    EXPECT_TRUE(cells(window.legendList).empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(LegendWindow, ExportPutsTheLegendTextOnTheClipboardAndConfirms)
{
    setLegend({{"1", u"底座"_s, 3, 1, StatusIcon::Ok}, {"2", ""}});
    window.copyLegendAction->trigger();
    // Rows are written as "numeral、name" joined by "；" and closed by "。"; a row with no name gives
    // "2、", and an empty legend gives just "。".
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"1、底座；2、。"_s);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Message);
    EXPECT_EQ(messages[0].text, ExportMessage);
    // Exporting leaves the legend as it was.
    EXPECT_EQ(window.work->legend().rowCount(), 2);

    setLegend({});
    window.copyLegendAction->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"。"_s);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, ExportMessage);
}

// ---- generation

TEST_F(LegendWindow, GenerationReplacesTheLegendAndKeepsTheText)
{
    // The claims mix full-width （1） and half-width (2) brackets; numeral 1 appears twice, but
    // generation keeps each numeral once.
    const QString claims = u"一种装置，包括底座（1）和支架(2)，其特征在于，所述底座（1）上设有螺栓（10）。"_s;
    window.editor->replaceText(claims);
    const QString before = window.editor->readText();
    setLegend(HandMadeLegend);

    window.generateLegendAction->trigger();
    // The rows come out in text order, so "10" sits between "1" and "2"; names stay empty and
    // counts are zero.
    EXPECT_EQ(window.work->legend().rows(), (std::vector<LegendEntry>{{"1", ""}, {"10", ""}, {"2", ""}}));
    EXPECT_EQ(cells(window.legendList),
              (std::vector<QStringList>{{"1", "", "0", "0"}, {"10", "", "0", "0"}, {"2", "", "0", "0"}}));
    EXPECT_EQ(window.editor->readText(), before);
    EXPECT_TRUE(messages.empty());
}

TEST_F(LegendWindow, GenerationWithoutClaimsKeywordKeepsTheLegend)
{
    // Without the keyword 其特征在于 the generation refuses with a message and keeps the legend.
    window.editor->replaceText(u"如图1所示，底座（1）上设有支架（2）。"_s);
    setLegend(HandMadeLegend);
    window.generateLegendAction->trigger();
    EXPECT_EQ(window.work->legend().rows(), HandMadeLegend);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Message);
    EXPECT_EQ(messages[0].text, u"待检测内容没有检测关键词“其特征在于”，无法导入图例说明!"_s);
}

TEST_F(LegendWindow, GenerationWithoutBracketedNumeralsEmptiesTheLegend)
{
    // The keyword is present, but 1 is not bracketed, so no numeral is found and the legend is
    // emptied silently.
    window.editor->replaceText(u"一种装置，其特征在于，包括底座1。"_s);
    setLegend(HandMadeLegend);
    window.generateLegendAction->trigger();
    EXPECT_TRUE(window.work->legend().isEmpty());
    EXPECT_TRUE(messages.empty());
}

// ---- sorting by the header "标号"

TEST_F(LegendWindow, HeaderClickOnNumeralSortsAlternatelyStartingDescending)
{
    EXPECT_FALSE(window.work->legendSortAscending());
    setLegend({{"2", u"支架"_s}, {"10", u"螺栓"_s, 4, 1, StatusIcon::Ok}, {"1", u"底座"_s}, {"3", ""}});
    QHeaderView* header = window.legendList->header();

    // Clicks on the name and count columns neither reorder the rows nor flip the direction.
    for (const int column : {1, 2, 3}) {
        Q_EMIT header->sectionClicked(column);
        EXPECT_EQ(legendNumerals(), QStringList({"2", "10", "1", "3"})) << column;
        EXPECT_FALSE(window.work->legendSortAscending()) << column;
    }

    // Starting from the flag set to false, the first click orders the numerals descending as text
    // ("3", "2", "10", "1") and sets the flag to true.
    Q_EMIT header->sectionClicked(0);
    EXPECT_EQ(legendNumerals(), QStringList({"3", "2", "10", "1"}));
    EXPECT_TRUE(window.work->legendSortAscending());
    // The counts move with their row: "10" keeps 4 and 1.
    EXPECT_EQ(cells(window.legendList)[2], QStringList({"10", u"螺栓"_s, "4", "1"}));

    // The second click orders the numerals ascending as text and sets the flag back to false.
    Q_EMIT header->sectionClicked(0);
    EXPECT_EQ(legendNumerals(), QStringList({"1", "10", "2", "3"}));
    EXPECT_FALSE(window.work->legendSortAscending());
    EXPECT_EQ(cells(window.legendList)[0], QStringList({"1", u"底座"_s, "0", "0"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(LegendWindow, HeaderClickFlipsTheDirectionEvenWithOneRow)
{
    // The direction flips even with a single row or with none.
    setLegend({{"1", ""}});
    window.sortLegendByColumn(0);
    EXPECT_TRUE(window.work->legendSortAscending());
    setLegend({});
    window.sortLegendByColumn(0);
    EXPECT_FALSE(window.work->legendSortAscending());

    // Import, generation and clearing leave the direction alone.
    window.sortLegendByColumn(0);
    QGuiApplication::clipboard()->setText(u"1、底座"_s);
    window.importLegendFromClipboard();
    window.clearTables();
    EXPECT_TRUE(window.work->legendSortAscending());
}

// ---- moving, deleting, clearing

TEST_F(LegendWindow, MovingTheSelectedSuspectAppendsItToTheLegend)
{
    setLegend({{"7", u"底座"_s}});
    setSuspects({"5", "7", "9"});
    window.selectSuspectRow(1);
    window.addSuspectAction->trigger();
    // The moved suspect "7" is appended with an empty name even though the legend already has a
    // "7", so duplicates are kept.
    EXPECT_EQ(window.work->legend().rows(), (std::vector<LegendEntry>{{"7", u"底座"_s}, {"7", ""}}));
    EXPECT_EQ(suspectNumerals(), QStringList({"5", "9"}));
    EXPECT_EQ(cells(window.legendList).size(), 2u);
    EXPECT_EQ(cells(window.suspectList), (std::vector<QStringList>{{"5", "1"}, {"9", "1"}}));
}

TEST_F(LegendWindow, RowCommandsWithoutSelectionDoNothing)
{
    setLegend(HandMadeLegend);
    setSuspects({"5"});
    // Neither command has a selected row, so both tables and the messages stay as they were.
    window.addSuspectAction->trigger();
    window.deleteRowAction->trigger();
    EXPECT_EQ(window.work->legend().rows(), HandMadeLegend);
    EXPECT_EQ(suspectNumerals(), QStringList({"5"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(LegendWindow, DeletingRemovesTheSelectedLegendRow)
{
    setLegend({{"1", u"底座"_s}, {"2", u"支架"_s}, {"3", u"螺栓"_s}});
    // Index 1 is the second row, "2".
    window.selectLegendRow(1);
    window.deleteRowAction->trigger();
    EXPECT_EQ(window.work->legend().rows(), (std::vector<LegendEntry>{{"1", u"底座"_s}, {"3", u"螺栓"_s}}));
    EXPECT_EQ(cells(window.legendList).size(), 2u);
}

TEST_F(LegendWindow, ClearingEmptiesBothTablesAndKeepsTheText)
{
    window.editor->replaceText(u"底座1"_s);
    setLegend(HandMadeLegend);
    setSuspects({"5", "6"});
    // Clearing empties both tables but leaves the editor's text untouched.
    window.clearTablesAction->trigger();
    EXPECT_TRUE(window.work->legend().isEmpty());
    EXPECT_TRUE(window.work->suspects().isEmpty());
    EXPECT_TRUE(cells(window.legendList).empty());
    EXPECT_TRUE(cells(window.suspectList).empty());
    EXPECT_EQ(window.editor->readText(), u"底座1"_s);

    // Clearing tables that are already empty shows no message either.
    window.clearTablesAction->trigger();
    EXPECT_TRUE(window.work->legend().isEmpty());
    EXPECT_TRUE(messages.empty());
}

}  // namespace
