// Real descriptions in the window, offscreen: the legend recognised in the
// import dialog and found in the text, the check's scope shown, and the
// options of the 选项 menu reaching the check and the highlighting.
#include "app/editor/DocumentEditor.h"
#include "app/support/WindowFixture.h"
#include "app/window/CheckOptionsMenu.h"
#include "app/window/ScopeDisplay.h"
#include "core/check/Check.h"
#include "core/highlight/Highlight.h"
#include "core/legend/LegendParagraph.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

// Prints a QString in googletest failure messages as a quoted UTF-8 string. It is declared at
// global scope so lookup for QString finds it.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using vorlane::CheckOptions;
using vorlane::HLColorRange;
using vorlane::LegendEntry;
using vorlane::LegendImportDialog;
using vorlane::LegendTable;
using vorlane::MainWindow;
using vorlane::MessageKind;
using vorlane::SuspectTable;
using vorlane::windowtest::Message;
using vorlane::windowtest::WindowFixture;
using namespace Qt::StringLiterals;

// A made-up description as pasted: paragraph numbers, prose before the
// embodiment that names the parts without numerals, a compound label and
// the legend as its own numbered paragraph.
const QString Description = u"技术领域\r\n"
                            "[0001] 本实用新型涉及一种夹具，具有底座和支架。\r\n"
                            "具体实施方式\r\n"
                            "[0010] 如图1所示，底座1上设有支架2，支架2的横杆2-1由螺栓3固定。\r\n"
                            "[0011] 附图标记说明：1、底座；2、支架；2-1、横杆；3、螺栓。"_s;
// The part of Description's last paragraph after 附图标记说明：. Extracting the legend from the text is
// expected to put exactly this into the dialog.
const QString DescriptionLegend = u"1、底座；2、支架；2-1、横杆；3、螺栓。"_s;
// Rows expected from reading DescriptionLegend. 2-1 stays one numeral, which is the compound-label
// reading.
const std::vector<LegendEntry> DescriptionRows = {{"1", u"底座"_s},
                                                  {"2", u"支架"_s},
                                                  {"2-1", u"横杆"_s},
                                                  {"3", u"螺栓"_s}};

// Builds a table by assigning through rows(), which hands back the table's row vector for writing.
LegendTable Table(const std::vector<LegendEntry>& rows)
{
    LegendTable table;
    table.rows() = rows;
    return table;
}

class RealDocuments : public WindowFixture {
protected:
    // Hides the dialog and any reopened window, so neither is still visible after the test.
    void TearDown() override
    {
        importDialog.hide();
        if (openedWindow)  // a restart replaces the fixture's window
            openedWindow->hide();
    }

    // Shorthand that loads the given rows into the fixture's window as its legend.
    void setLegend(const std::vector<LegendEntry>& rows) { vorlane::windowtest::SetLegend(window, rows); }

    // Runs `command`; once the import dialog shows, keeps its text and runs
    // `whileOpen`, then closes the dialog if it is still open. True when it
    // showed.
    bool withDialog(
        const std::function<void()>& command, const std::function<void()>& whileOpen = [] {})
    {
        // Set from inside the timer callback. It stays false if the callback never runs.
        bool opened = false;
        // The single-shot zero-delay timer fires at the first event-loop pass. If command() opens
        // the dialog modally, that pass happens inside the dialog's own loop while it is open. If
        // command() runs no event loop, the timer is destroyed on return without firing, so opened
        // stays false and dialogText keeps its earlier value.
        QTimer timer;
        timer.setSingleShot(true);
        // The callback captures the locals and whileOpen by reference. This is sound only because
        // the timer, which can only fire while withDialog is running, dies at its end.
        QObject::connect(&timer, &QTimer::timeout, &importDialog, [&] {
            opened = importDialog.isVisible();
            // The text is recorded whether or not the dialog showed, so tests can read what it
            // held.
            dialogText = importDialog.legendText();
            if (opened)
                whileOpen();
            // whileOpen may already have closed the dialog, for example by clicking import. Only a
            // dialog still open is rejected, which ends its modal loop so command() can return.
            if (importDialog.isVisible())
                importDialog.reject();
        });
        timer.start(0);
        command();
        return opened;
    }

    // The editor's colours as [from, to) pairs, the dimmed part left out.
    std::vector<std::pair<int, int>> colours() const
    {
        std::vector<std::pair<int, int>> out;
        const QList<QTextEdit::ExtraSelection> shown = window.editor->extraSelections();
        // While part of the text is dimmed, the dimming is the editor's first extra selection.
        // Starting at 1 then leaves only the highlight colours.
        for (qsizetype i = window.editor->dimmedEnd() > 0 ? 1 : 0; i < shown.size(); ++i)
            out.emplace_back(shown[i].cursor.selectionStart(), shown[i].cursor.selectionEnd());
        return out;
    }

    // Turns each position and length into a [from, to) pair: position 10 with length 2 gives (10,
    // 12). Ranges of zero length are dropped, so the result can be compared directly with
    // colours().
    static std::vector<std::pair<int, int>> Ranges(const std::vector<HLColorRange>& ranges)
    {
        std::vector<std::pair<int, int>> out;
        for (const HLColorRange& r : ranges) {
            if (r.length > 0)
                out.emplace_back(int(r.position), int(r.position + r.length));
        }
        return out;
    }

    // Sets the options through the same checkable actions of the 选项 menu that a user toggles, so
    // they reach the window the way they would in use.
    void setOptions(const CheckOptions& options)
    {
        window.checkOptions->skipParagraphNumbers->setChecked(options.skipParagraphNumbers);
        window.checkOptions->scopeToEmbodiment->setChecked(options.scopeToEmbodiment);
        window.checkOptions->compoundLabels->setChecked(options.compoundLabels);
        window.checkOptions->claimsByForm->setChecked(options.claimsByForm);
        window.checkOptions->countAsWritten->setChecked(options.countAsWritten);
    }

    // Last text read from the import dialog by withDialog's timer. It is kept between calls.
    QString dialogText;
};

TEST_F(RealDocuments, TheDialogRewritesItsTextIntoTheLegendFormatAsOneUndoStep)
{
    ASSERT_TRUE(importDialog.tidyButton->isVisibleTo(&importDialog));
    // Tidying is expected to drop the leading 图中：, join 2- 1 into 2-1, remove the spaces inside 侧
    // 门 and 导向 滑块, turn the comma and line break into ；, and end the text with 。.
    const QString real = u"图中：1、筒体；2- 1侧 门，\n3、导向 滑块"_s;
    const struct {
        const char* name;
        std::function<void()> tidy;
    } ways[] = {
        {"button", [this] { importDialog.tidyButton->click(); }},
        {"Ctrl+T",
         [this] {
             // The shortcut only reaches the memo when its dialog is the active window and the
             // memo has focus.
             QApplication::setActiveWindow(&importDialog);
             importDialog.textEdit->setFocus();
             QTest::keyClick(importDialog.textEdit, Qt::Key_T, Qt::ControlModifier);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // setPlainText starts a fresh undo history holding 旧文本. Selecting all and inserting then
        // adds one undo step. This gives the chain tidied, then as typed, then 旧文本 that the undos
        // below walk back.
        importDialog.textEdit->setPlainText(u"旧文本"_s);
        importDialog.textEdit->selectAll();
        importDialog.textEdit->insertPlainText(real);
        ASSERT_TRUE(withDialog([this] { window.importAction->trigger(); }, way.tidy));
        EXPECT_EQ(importDialog.legendText(), u"1、筒体；2-1、侧门；3、导向滑块。"_s);
        // One step back is the text as typed, one more the text before.
        importDialog.textEdit->undo();
        // legendText hands back the memo's line breaks as CR LF, so the typed text is compared
        // with its \n replaced.
        EXPECT_EQ(importDialog.legendText(), QString(real).replace(u"\n"_s, u"\r\n"_s));
        importDialog.textEdit->undo();
        EXPECT_EQ(importDialog.legendText(), u"旧文本"_s);
        importDialog.textEdit->redo();
        importDialog.textEdit->redo();
        EXPECT_EQ(importDialog.legendText(), u"1、筒体；2-1、侧门；3、导向滑块。"_s);
    }
    // A blank text stays blank.
    importDialog.textEdit->setPlainText(u"  "_s);
    // Called directly, without the dialog shown: text of spaces only is left exactly as it was,
    // not trimmed.
    importDialog.tidyText();
    EXPECT_EQ(importDialog.legendText(), u"  "_s);
    // The rewriting is the owner's: a dialog of its own offers none.
    const LegendImportDialog alone;
    EXPECT_FALSE(alone.tidyButton->isVisibleTo(&alone));
    EXPECT_TRUE(messages.empty());
}

TEST_F(RealDocuments, TheLegendOfTheTextOpensTheDialogRewritten)
{
    window.editor->replaceText(Description);
    importDialog.textEdit->setPlainText(u"旧文本"_s);
    QString undone;
    ASSERT_TRUE(withDialog([this] { window.extractLegendAction->trigger(); },
                           [&] {
                               // The earlier text is one undo away.
                               importDialog.textEdit->undo();
                               undone = importDialog.legendText();
                               importDialog.textEdit->redo();
                               importDialog.importButton->click();
                           }));
    EXPECT_EQ(dialogText, DescriptionLegend);
    EXPECT_EQ(undone, u"旧文本"_s);
    EXPECT_EQ(window.work->legend().rows(), DescriptionRows);
    EXPECT_TRUE(window.work->legendHistory().canUndo());
    EXPECT_TRUE(messages.empty());

    // No legend in the text: a message, and no dialog.
    window.editor->replaceText(u"[0001] 本实用新型涉及一种夹具。"_s);
    // With no legend paragraph in the text, only the message appears. The timer never fires, and
    // the rows imported above stay as they were.
    EXPECT_FALSE(withDialog([this] { window.extractLegendAction->trigger(); }));
    EXPECT_EQ(messages, (std::vector<Message>{{MessageKind::Message, vorlane::NoLegendParagraphMessage}}));
    EXPECT_EQ(window.work->legend().rows(), DescriptionRows);
}

TEST_F(RealDocuments, ACheckWithoutLegendOffersTheLegendOfTheText)
{
    window.editor->replaceText(Description);
    importDialog.textEdit->setPlainText(u"旧文本"_s);
    // A check with an empty legend shows a message and opens the dialog filled with the text's own
    // legend. withDialog rejects the dialog, so nothing is imported and the legend stays empty.
    ASSERT_TRUE(withDialog([this] { window.checkButton->click(); }));
    EXPECT_EQ(messages, (std::vector<Message>{{MessageKind::Message, vorlane::CheckEmptyLegendMessage}}));
    EXPECT_EQ(dialogText, DescriptionLegend);
    EXPECT_TRUE(window.work->legend().isEmpty());

    // A text without a legend opens the dialog as it was.
    messages.clear();
    importDialog.textEdit->setPlainText(u"旧文本"_s);
    window.editor->replaceText(u"底座1上设有支架2。"_s);
    // This text has no legend paragraph, so the dialog opens with whatever it held before.
    ASSERT_TRUE(withDialog([this] { window.checkButton->click(); }));
    EXPECT_EQ(messages, (std::vector<Message>{{MessageKind::Message, vorlane::CheckEmptyLegendMessage}}));
    EXPECT_EQ(dialogText, u"旧文本"_s);
}

TEST_F(RealDocuments, TheScopeIsNamedInTheStatusBarAndTheTextBeforeItDimmed)
{
    window.show();
    // Editor position of the heading, from ToRichPosition applied to one past the heading's index
    // in the plain text. The dimmed range is expected to end there.
    const int heading = int(vorlane::ToRichPosition(Description, Description.indexOf(u"具体实施方式"_s) + 1));
    window.editor->replaceText(Description);
    // Recorded right after the text change, so the dimming that follows can be shown to add no
    // undo step.
    const int undoSteps = window.editor->document()->availableUndoSteps();
    // Shortly after the change.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.scopeLabel->isVisibleTo(&window); }, 2000));
    // 第3行: 具体实施方式 is the third line of Description, after 技术领域 and the [0001] paragraph.
    EXPECT_EQ(window.scopeLabel->text(), u"检查范围：第3行“具体实施方式”起"_s);
    EXPECT_EQ(window.editor->dimmedEnd(), heading);
    // Shown as the editor's first extra selection: no format of the text
    // changed, no undo step was added.
    const QList<QTextEdit::ExtraSelection> shown = window.editor->extraSelections();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].cursor.selectionStart(), 0);
    EXPECT_EQ(shown[0].cursor.selectionEnd(), heading);
    EXPECT_NE(shown[0].format.foreground().color(), window.editor->palette().color(QPalette::Text));
    EXPECT_EQ(window.editor->document()->availableUndoSteps(), undoSteps);
    EXPECT_FALSE(window.editor->document()->isUndoAvailable()
                 && window.editor->document()->availableUndoSteps() != undoSteps);

    // Highlights come and go above it.
    setLegend(DescriptionRows);
    // Selecting a row adds highlight colours after the dimming. clearColors removes only those
    // colours and leaves the dimmed range where it was.
    window.selectLegendRow(0);
    EXPECT_FALSE(colours().empty());
    window.editor->clearColors();
    EXPECT_EQ(window.editor->dimmedEnd(), heading);
    EXPECT_TRUE(colours().empty());

    // Switched off, or no heading: no scope to show.
    window.checkOptions->scopeToEmbodiment->setChecked(false);
    EXPECT_FALSE(window.scopeLabel->isVisibleTo(&window));
    EXPECT_EQ(window.editor->dimmedEnd(), 0);
    EXPECT_TRUE(window.editor->extraSelections().isEmpty());
    window.checkOptions->scopeToEmbodiment->setChecked(true);
    EXPECT_EQ(window.editor->dimmedEnd(), heading);
    // Text without a 具体实施方式 heading has no scope, so the label hides and nothing is dimmed.
    window.editor->replaceText(u"底座1上设有支架2。"_s);
    window.scopeLabel->refresh();
    EXPECT_FALSE(window.scopeLabel->isVisibleTo(&window));
    EXPECT_EQ(window.editor->dimmedEnd(), 0);
}

TEST_F(RealDocuments, TheOptionsAreOnByDefaultAndKeptBetweenRuns)
{
    EXPECT_TRUE(window.optionsMenu->menuAction()->isVisible());
    const QList<QAction*> actions = window.checkOptions->actions();
    // The menu is expected to hold exactly five checkable option actions, all checked at start,
    // matching a default-constructed CheckOptions.
    ASSERT_EQ(actions.size(), 5);
    for (QAction* action : actions) {
        EXPECT_TRUE(window.optionsMenu->actions().contains(action)) << action->text().toStdString();
        EXPECT_TRUE(action->isCheckable());
        EXPECT_TRUE(action->isChecked()) << action->text().toStdString();
    }
    EXPECT_EQ(window.work->options().check, CheckOptions());

    window.checkOptions->scopeToEmbodiment->setChecked(false);
    window.checkOptions->compoundLabels->setChecked(false);
    // open() gives a new window that reads the stored options. Turning off scopeToEmbodiment and
    // compoundLabels reads back as {true, false, false}, so the braces here give paragraph
    // numbers, scope and labels in that order.
    MainWindow& restarted = open();
    EXPECT_EQ(restarted.work->options().check, (CheckOptions{true, false, false}));
    restarted.checkOptions->compoundLabels->setChecked(true);
    // Each change made in one run is kept for the next: the second reopening sees compoundLabels
    // on again.
    EXPECT_EQ(open().work->options().check, (CheckOptions{true, false, true}));
}

TEST_F(RealDocuments, TheOptionsReachTheCheckAndTheHighlights)
{
    const struct {
        const char* name;
        CheckOptions options;
    } cases[] = {
        {"defaults", CheckOptions()},
        {"paragraph numbers only", CheckOptions{true, false, false}},
        {"scope only", CheckOptions{false, true, false}},
        {"labels only", CheckOptions{false, false, true}},
        {"all off", CheckOptions::Strict()},
    };
    window.editor->replaceText(Description);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setOptions(c.options);
        // The legend is reloaded for each case, so every check starts from the same four rows
        // rather than from the statuses the previous case wrote into them.
        setLegend(DescriptionRows);
        window.checkButton->click();
        LegendTable legend = Table(DescriptionRows);
        SuspectTable suspects;
        // RunCheck writes its results into the table and the suspects it is given. The window's
        // tables after its own check must equal them.
        vorlane::RunCheck(Description, legend, suspects, c.options);
        EXPECT_EQ(window.work->legend(), legend);
        EXPECT_EQ(window.work->suspects(), suspects);

        for (int row = 0; row < legend.rowCount(); ++row) {
            window.selectLegendRow(row);
            // For every legend row, the editor's colours must be the ranges LegendHighlight gives
            // for that row under the same options.
            EXPECT_EQ(colours(), Ranges(vorlane::LegendHighlight(Description, legend, row, c.options))) << row;
        }
        for (int row = 0; row < suspects.rowCount(); ++row) {
            window.selectSuspectRow(row);
            EXPECT_EQ(colours(),
                      Ranges(vorlane::SuspectHighlight(Description, suspects.row(row).numeral, legend, c.options)))
                << row;
        }
    }
    // All off is the program's own reading: the paragraph numbers are
    // suspects, 2-1 counts as 2 and 1, and the highlights are the strict ones.
    LegendTable strict = Table(DescriptionRows);
    SuspectTable strictSuspects;
    vorlane::RunCheck(Description, strict, strictSuspects);
    EXPECT_EQ(window.work->legend(), strict);
    EXPECT_EQ(window.work->suspects(), strictSuspects);
    EXPECT_GT(strictSuspects.rowCount(), 0);
    window.selectLegendRow(1);
    // Row 1 is 2、支架. Its colours must equal the strict highlight of numeral 2 and name 支架 called
    // without options.
    EXPECT_EQ(colours(), Ranges(vorlane::LegendHighlight(Description, u"2"_s, u"支架"_s)));
    EXPECT_TRUE(messages.empty());
}

}  // namespace
