// Highlighting and name capture in the real window, offscreen.
#include "app/support/WindowFixture.h"
#include "app/window/CheckOptionsMenu.h"
#include "app/work/Work.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QTextCursor>
#include <QTreeView>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace {

using vorlane::LegendEntry;
using vorlane::NameStep;
using vorlane::StatusIcon;
using vorlane::SuspectEntry;
using vorlane::windowtest::WindowFixture;

// Cyan is expected on a legend row's numerals, yellow on its names and on figure references,
// magenta on a suspect's numerals.
const QColor Cyan(0, 255, 255);
const QColor Magenta(255, 0, 255);
const QColor Yellow(255, 255, 0);

// One colour the editor shows: where, on which characters, in which colour.
struct Shown {
    int start;
    QString text;
    QColor background;
    // The defaulted equality lets whole vectors be compared with EXPECT_EQ, and PrintTo makes a
    // failure print readable values.
    friend bool operator==(const Shown&, const Shown&) = default;
    friend void PrintTo(const Shown& s, std::ostream* os)
    {
        *os << "{" << s.start << ", \"" << s.text.toStdString() << "\", " << s.background.name().toStdString() << "}";
    }
};

class HighlightWindowTest : public WindowFixture {
protected:
    // The colours in the order they were applied, each with the characters
    // its cursor covers. Every colour is on black text.
    std::vector<Shown> shown()
    {
        // Also checks that the text under every colour is black.
        std::vector<Shown> out;
        for (const QTextEdit::ExtraSelection& s : window.editor->extraSelections()) {
            EXPECT_EQ(s.format.foreground().color(), QColor(0, 0, 0));
            out.push_back({s.cursor.selectionStart(), s.cursor.selectedText(), s.format.background().color()});
        }
        return out;
    }

    // Editor position of `needle` in the editor's own text (one position per
    // line break), plus `offset`.
    int at(const QString& needle, int offset = 0)
    {
        // toPlainText counts each break as one position, so the result is an editor position,
        // unlike an index into readText. A missing needle fails the check but still returns -1
        // plus the offset.
        const int found = static_cast<int>(window.editor->toPlainText().indexOf(needle));
        EXPECT_GE(found, 0) << needle.toStdString();
        return found + offset;
    }

    void addLegend(const QString& numeral, const QString& name)
    {
        // The row starts with zero counts and no status.
        vorlane::windowtest::AddLegendRow(window, LegendEntry{numeral, name, 0, 0, StatusIcon::None});
    }

    void pressOnLegend(Qt::Key key)
    {
        // The key is sent straight to the legend list, as if it had focus.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(window.legendList, &press);
    }

    int caret() const { return window.editor->textCursor().position(); }
    bool hasSelection() const { return window.editor->textCursor().hasSelection(); }
};

TEST_F(HighlightWindowTest, LegendRowColoursItsNumeralThenItsNameAfterSeveralLines)
{
    // The lines before move every position past several breaks; "13" must not be coloured as
    // numeral 3.
    window.editor->replaceText(QStringLiteral("第一行\r\n第二行见图3\r\n\r\n支架3与13相连，支架3固定"));
    addLegend(QStringLiteral("3"), QStringLiteral("支架"));
    window.selectLegendRow(0);

    // The numerals come first and then the names, each group in text order.
    const std::vector<Shown> expected = {
        {at("支架3与", 2), "3", Cyan},
        {at("，支架3", 3), "3", Cyan},
        {at("支架3与"), "支架", Yellow},
        {at("，支架3", 1), "支架", Yellow},
    };
    EXPECT_EQ(shown(), expected);
    // The caret goes to the start of the last colour applied, which is the second name, with no
    // selection.
    EXPECT_EQ(caret(), at("，支架3", 1));
    EXPECT_FALSE(hasSelection());
    EXPECT_TRUE(messages.empty());
}

TEST_F(HighlightWindowTest, ClaimsLinesScannedFromTheirFirstComma)
{
    window.editor->replaceText(QStringLiteral("权利要求书\r\n"
                                              "1. 一种支架，包括底座（1），其特征在于，底座1固定。\r\n"
                                              "2. 根据权利要求1所述的支架，其余"));
    addLegend(QStringLiteral("1"), QString());

    // As written (the options on): a claim reference is no numeral.
    window.selectLegendRow(0);
    // Only the bracketed numeral and the one in the body are coloured; neither the claim number
    // nor the 1 of 权利要求1 is coloured.
    const std::vector<Shown> asWritten = {
        {at("底座（1）", 3), "1", Cyan},
        {at("底座1固定", 2), "1", Cyan},
    };
    EXPECT_EQ(shown(), asWritten);
    EXPECT_EQ(caret(), at("底座1固定", 2));

    // Every option off: the program's own reading colours each line's body
    // from its first comma on, so no reference either.
    for (QAction* option : window.checkOptions->actions())
        option->setChecked(false);
    window.selectLegendRow(0);
    EXPECT_EQ(shown(), asWritten);
}

TEST_F(HighlightWindowTest, SuspectRowIsMagentaAndALegendRowResetsIt)
{
    // Every option off, so that a figure number counts as the program's own reading counts it.
    for (QAction* option : window.checkOptions->actions())
        option->setChecked(false);
    window.editor->replaceText(QStringLiteral("概述\r\n图3中，3为支架，底座13"));
    // A suspect row for numeral 3, counted twice and marked as a warning.
    vorlane::windowtest::AddSuspectRow(window, SuspectEntry{QStringLiteral("3"), 2, StatusIcon::Warning});
    window.selectSuspectRow(0);

    // 3 is coloured in 图3 and where it stands alone, but not inside 13.
    const std::vector<Shown> suspect = {{at("图3", 1), "3", Magenta}, {at("，3", 1), "3", Magenta}};
    EXPECT_EQ(shown(), suspect);
    EXPECT_EQ(caret(), at("，3", 1));

    addLegend(QStringLiteral("13"), QString());
    // Choosing a legend row replaces the magenta colours instead of adding to them.
    window.selectLegendRow(0);
    const std::vector<Shown> legend = {{at("13"), "13", Cyan}};
    EXPECT_EQ(shown(), legend);
}

TEST_F(HighlightWindowTest, NoSelectedRowClearsEveryColourAndPutsTheCaretAtTheStart)
{
    window.editor->replaceText(QStringLiteral("支架3\r\n底座3"));
    addLegend(QStringLiteral("3"), QString());
    window.selectLegendRow(0);
    ASSERT_EQ(shown().size(), 2u);

    // A selection made before clearing, so the test can show that clearing drops it.
    window.editor->setSelection(2, 3);
    // Row -1 means no row is chosen.
    window.selectLegendRow(-1);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(caret(), 0);
    EXPECT_FALSE(hasSelection());
}

TEST_F(HighlightWindowTest, InvalidNameColoursTheNumeralsSilently)
{
    window.editor->replaceText(QStringLiteral("a\r\n支架（左3"));
    // The name has an unbalanced ASCII bracket; only the numeral is coloured, and no message
    // appears.
    addLegend(QStringLiteral("3"), QStringLiteral("支架(左"));
    window.selectLegendRow(0);

    const std::vector<Shown> expected = {{at("左3", 1), "3", Cyan}};
    EXPECT_EQ(shown(), expected);
    EXPECT_TRUE(messages.empty());
}

TEST_F(HighlightWindowTest, FigureReferencesAddToTheColoursThere)
{
    window.editor->replaceText(QStringLiteral("如\r\n图1所示，底座1和图12"));
    addLegend(QStringLiteral("1"), QString());
    window.selectLegendRow(0);
    // The figure references are added on top of the legend colours; the 1 inside 图1 is not
    // coloured cyan.
    window.highlightFiguresAction->trigger();

    const std::vector<Shown> expected = {
        {at("底座1", 2), "1", Cyan},
        {at("图1所示"), "图1", Yellow},
        {at("图12"), "图12", Yellow},
    };
    EXPECT_EQ(shown(), expected);
    // The caret moves to the last figure reference coloured.
    EXPECT_EQ(caret(), at("图12"));
    EXPECT_FALSE(hasSelection());
}

TEST_F(HighlightWindowTest, FigureReferencesNoneLeavesSelectionAndColours)
{
    window.editor->replaceText(QStringLiteral("底座1\r\n支架2"));
    addLegend(QStringLiteral("1"), QString());
    window.selectLegendRow(0);
    window.editor->setSelection(3, 2);
    // The text holds no figure reference, so the action changes neither the colours nor the
    // selection.
    window.highlightFiguresAction->trigger();

    EXPECT_EQ(shown().size(), 1u);
    EXPECT_EQ(window.editor->selectionStart(), 3);
    EXPECT_EQ(window.editor->selectionLength(), 2);
}

TEST_F(HighlightWindowTest, CaretOfTheLastRangeIsScrolledIntoView)
{
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("第%1行文字\r\n").arg(i);
    // Only the last line, after 200 short lines, holds the name, so the caret must land there and
    // the view must scroll down to it.
    text += QStringLiteral("底座（XY）");
    window.editor->replaceText(text);
    window.show();
    addLegend(QStringLiteral("0"), QStringLiteral("底座"));
    window.selectLegendRow(0);

    EXPECT_EQ(caret(), at("底座（XY）"));
    EXPECT_GT(window.editor->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(window.editor->viewport()->rect().contains(window.editor->cursorRect()));
}

// ---- arrow keys on the legend list

TEST_F(HighlightWindowTest, ArrowKeysGrowAndShrinkTheNameAndHighlightIt)
{
    // Each Left press takes one more character before the numeral into the name; each Right press
    // drops one.
    window.editor->replaceText(QStringLiteral("如图1所示，\r\n所述底座1上设有支架2"));
    addLegend(QStringLiteral("1"), QString());
    window.selectLegendRow(0);

    pressOnLegend(Qt::Key_Left);
    EXPECT_EQ(window.work->legend().row(0).name, QStringLiteral("座"));
    pressOnLegend(Qt::Key_Left);
    EXPECT_EQ(window.work->legend().row(0).name, QStringLiteral("底座"));

    const std::vector<Shown> expected = {{at("底座1", 2), "1", Cyan}, {at("底座1"), "底座", Yellow}};
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(caret(), at("底座1"));
    // Column 1 of the legend list shows the name as it is updated.
    EXPECT_EQ(window.legendList->model()->index(0, 1).data().toString(), QStringLiteral("底座"));

    pressOnLegend(Qt::Key_Right);
    EXPECT_EQ(window.work->legend().row(0).name, QStringLiteral("座"));
    // Stepping the name keeps row 0 selected.
    EXPECT_EQ(window.legendSelectedIndex(), 0);
}

TEST_F(HighlightWindowTest, ArrowKeysTakeTheNameInsideTheCheckedScopeAndOneLine)
{
    // The legend paragraph stands before 具体实施方式: its 「1、」 is outside
    // the scope, and a name never reaches back over a line break.
    window.editor->replaceText(QStringLiteral("附图标记说明：\r\n1、底座；2、支架。\r\n具体实施方式\r\n"
                                              "底座1上设有\r\n支架2。"));
    addLegend(QStringLiteral("1"), QString());
    addLegend(QStringLiteral("2"), QStringLiteral("支架"));
    window.selectLegendRow(0);
    pressOnLegend(Qt::Key_Left);
    EXPECT_EQ(window.work->legend().row(0).name, QStringLiteral("座"));
    // More Left presses stop at 底座, because a name never reaches back over the line break.
    for (int i = 0; i < 3; ++i)
        pressOnLegend(Qt::Key_Left);
    EXPECT_EQ(window.work->legend().row(0).name, QStringLiteral("底座"));

    window.selectLegendRow(1);
    // Row 2 keeps 支架, because 支架2 starts its own line.
    window.captureLongerName();
    EXPECT_EQ(window.work->legend().row(1).name, QStringLiteral("支架"));
}

TEST_F(HighlightWindowTest, OtherKeysAndNoAnchorChangeNoName)
{
    window.editor->replaceText(QStringLiteral("1. 一种支架，其特征在于，底座1固定\r\n支架（2）"));
    addLegend(QStringLiteral("1"), QStringLiteral("底座"));
    addLegend(QStringLiteral("2"), QStringLiteral("旧"));
    // Only Left and Right step the name; the filter sees a key before the
    // list moves its selection.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_Space}) {
        window.selectLegendRow(1);
        pressOnLegend(key);
        EXPECT_EQ(window.work->legend().row(1).name, QStringLiteral("旧")) << key;
    }

    // Claims mode and no 「（1）」: the key finds no anchor.
    window.selectLegendRow(0);
    window.captureLongerName();
    EXPECT_EQ(window.work->legend().row(0).name, QStringLiteral("底座"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(HighlightWindowTest, ArrowKeyMatchesTheBracketedNumeralLiterally)
{
    // Numeral "1+" read as a pattern would also match 11; read literally, it matches only （1+）,
    // which gives 架.
    window.editor->replaceText(QStringLiteral("1. 一种支架，其特征在于，底座（11），\r\n支架（1+）"));
    addLegend(QStringLiteral("1+"), QString());
    addLegend(QStringLiteral("("), QStringLiteral("旧"));
    window.selectLegendRow(0);
    window.captureLongerName();
    EXPECT_EQ(window.work->legend().row(0).name, QStringLiteral("架"));

    window.selectLegendRow(1);
    // Numeral "(" finds no bracketed match, so its name stays unchanged.
    window.captureLongerName();
    EXPECT_EQ(window.work->legend().row(1).name, QStringLiteral("旧"));
    EXPECT_TRUE(messages.empty());
}

// ---- 添加标号名称

TEST_F(HighlightWindowTest, SelectedNameGoesToEveryRowWithTheBracketedNumeral)
{
    // The name selected before （12） goes to both rows with numeral 12, even the row that was
    // already named. Row 0 keeps its empty name, and the colours stay as they were.
    window.editor->replaceText(QStringLiteral("第一行\r\n支架和底座（12）\r\n底座（1）"));
    addLegend(QStringLiteral("1"), QString());
    addLegend(QStringLiteral("12"), QString());
    addLegend(QStringLiteral("12"), QStringLiteral("旧"));
    window.selectLegendRow(0);
    const std::vector<Shown> before = shown();

    window.editor->setSelection(at("底座（12）"), 2);
    window.nameFromSelectionAction->trigger();

    EXPECT_EQ(window.work->legend().row(0).name, QString());
    EXPECT_EQ(window.work->legend().row(1).name, QStringLiteral("底座"));
    EXPECT_EQ(window.work->legend().row(2).name, QStringLiteral("底座"));
    EXPECT_EQ(window.legendList->model()->index(1, 1).data().toString(), QStringLiteral("底座"));
    EXPECT_EQ(shown(), before);
}

TEST_F(HighlightWindowTest, SelectionAcrossABreakNamesWithCrLf)
{
    window.editor->replaceText(QStringLiteral("底\r\n座（5）"));
    addLegend(QStringLiteral("5"), QString());
    // Positions 0 to 2 cover 底, the break and 座, and the stored name keeps the break as CRLF.
    window.editor->setSelection(0, 3);
    window.nameFromSelectionAction->trigger();
    EXPECT_EQ(window.work->legend().row(0).name, QStringLiteral("底\r\n座"));
}

TEST_F(HighlightWindowTest, NoNumeralReadChangesNothing)
{
    // Empty brackets give no numeral, so neither row changes and no message appears.
    window.editor->replaceText(QStringLiteral("底座（）和支架"));
    addLegend(QString(), QStringLiteral("旧"));
    addLegend(QStringLiteral("1"), QStringLiteral("旧"));
    window.editor->setSelection(0, 2);
    window.nameFromSelectionAction->trigger();
    EXPECT_EQ(window.work->legend().row(0).name, QStringLiteral("旧"));
    EXPECT_EQ(window.work->legend().row(1).name, QStringLiteral("旧"));
    EXPECT_TRUE(messages.empty());
}

// ---- colours as the counts count

// With the options on, a row colours exactly the places its counts count:
// as many numerals (cyan) as its 标号数 and names (yellow) as its 名称数, in
// claims too, where a line without 其特征在于 is read from its first "，".
TEST_F(HighlightWindowTest, WithTheOptionsOnARowColoursWhatItsCountsCount)
{
    // Claim 3 has no 其特征在于, so it is read from its first comma.
    window.editor->replaceText(
        QStringLiteral("1.一种夹具，包括底座（1）和螺栓（3），其特征在于，所述底座（1）上设有支架（2）。\r\n"
                       "2.根据权利要求1所述的夹具，其特征在于，所述支架（2）通过螺栓（3）固定。\r\n"
                       "3.根据权利要求1所述的夹具，所述螺栓（3）为不锈钢螺栓。"));
    addLegend(QStringLiteral("1"), QStringLiteral("底座"));
    addLegend(QStringLiteral("2"), QStringLiteral("支架"));
    addLegend(QStringLiteral("3"), QStringLiteral("螺栓"));
    // The check runs with the default options.
    ASSERT_EQ(window.work->options().check, vorlane::CheckOptions());
    window.checkButton->click();
    ASSERT_TRUE(messages.empty());
    for (int row = 0; row < window.work->legend().rowCount(); ++row) {
        SCOPED_TRACE(row);
        window.selectLegendRow(row);
        int numerals = 0;
        int names = 0;
        for (const Shown& colour : shown()) {
            numerals += colour.background == Cyan ? 1 : 0;
            names += colour.background == Yellow ? 1 : 0;
        }
        // The cyan count must equal the row's 标号数, and the yellow count must equal its 名称数.
        EXPECT_EQ(numerals, window.work->legend().row(row).numeralCount);
        EXPECT_EQ(names, window.work->legend().row(row).nameCount);
    }
}

}  // namespace
