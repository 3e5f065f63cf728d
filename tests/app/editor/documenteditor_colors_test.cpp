// Colours over a long document: the editor keeps them all and lets the
// editor show those near the part in view.
#include "app/editor/DocumentEditor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>

using namespace vorlane;

namespace {

constexpr int Lines = 2000;
constexpr int LineLength = 10;  // "第0001行文字文字", then the break

// [from, to) and the colour name of a shown colour.
using Shown = std::tuple<int, int, QString>;

class DocumentEditorColorsTest : public ::testing::Test {
protected:
    DocumentEditorColorsTest() : editor(new DocumentEditor)
    {
        QString text;
        for (int i = 0; i < Lines; ++i)
            text += QStringLiteral("第%1行文字文字\r\n").arg(i, 4, 10, QLatin1Char('0'));
        editor->replaceText(text);
        editor->resize(400, 300);
        editor->show();
        QApplication::processEvents();
    }

    static int lineStart(int line) { return line * (LineLength + 1); }

    // The colour of every line: its four digits.
    std::vector<ColoredRange> everyLine(const QColor& color) const
    {
        std::vector<ColoredRange> ranges;
        for (int i = 0; i < Lines; ++i)
            ranges.push_back({lineStart(i) + 1, 4, color});
        return ranges;
    }

    std::vector<Shown> shown() const
    {
        std::vector<Shown> out;
        for (const QTextEdit::ExtraSelection& s : editor->extraSelections())
            out.emplace_back(s.cursor.selectionStart(), s.cursor.selectionEnd(), s.format.background().color().name());
        return out;
    }

    std::unique_ptr<DocumentEditor> editor;
};

TEST_F(DocumentEditorColorsTest, AllColoursKeptThoseInViewShownAndFollowTheView)
{
    editor->placeCaret(0);
    editor->addColors(everyLine(Qt::cyan));
    EXPECT_EQ(editor->colorCount(), Lines);

    // Near the top: the first lines, not the last ones.
    std::vector<Shown> near = shown();
    ASSERT_FALSE(near.empty());
    EXPECT_LT(near.size(), static_cast<size_t>(Lines));
    EXPECT_EQ(near.front(), Shown(1, 5, QColor(Qt::cyan).name()));
    for (const auto& [from, to, color] : near) {
        EXPECT_EQ((from - 1) % (LineLength + 1), 0);
        EXPECT_EQ(to - from, 4);
        EXPECT_EQ(color, QColor(Qt::cyan).name());
    }
    EXPECT_LT(std::get<0>(near.back()), lineStart(Lines / 2));

    // Scrolled to the end, the last lines are shown.
    editor->placeCaret(lineStart(Lines - 1));
    near = shown();
    ASSERT_FALSE(near.empty());
    EXPECT_GT(std::get<0>(near.front()), lineStart(Lines / 2));
    EXPECT_EQ(near.back(), Shown(lineStart(Lines - 1) + 1, lineStart(Lines - 1) + 5, QColor(Qt::cyan).name()));
    EXPECT_EQ(editor->colorCount(), Lines);

    editor->clearColors();
    EXPECT_EQ(editor->colorCount(), 0);
    EXPECT_TRUE(editor->extraSelections().isEmpty());
    editor->placeCaret(0);
    EXPECT_TRUE(editor->extraSelections().isEmpty());
}

TEST_F(DocumentEditorColorsTest, LaterColoursStayOnTopAndEarlierOnesAreKept)
{
    editor->placeCaret(0);
    editor->addColors({{1, 4, QColor(Qt::yellow)}});  // near the view: shown directly
    ASSERT_EQ(editor->colorCount(), 1);
    editor->addColors(everyLine(Qt::cyan));
    EXPECT_EQ(editor->colorCount(), Lines + 1);
    const std::vector<Shown> near = shown();
    ASSERT_GE(near.size(), 2u);
    EXPECT_EQ(near[0], Shown(1, 5, QColor(Qt::yellow).name()));
    EXPECT_EQ(near[1], Shown(1, 5, QColor(Qt::cyan).name()));
}

TEST_F(DocumentEditorColorsTest, ColoursMoveWithEditsLikeTheEditorsOwn)
{
    editor->placeCaret(lineStart(Lines - 1));
    editor->addColors(everyLine(Qt::cyan));

    // Two units typed at the very start move every colour, in view or not.
    QTextCursor cursor(editor->document());
    cursor.insertText(QStringLiteral("XY"));
    QApplication::processEvents();
    for (const auto& [from, to, color] : shown())
        EXPECT_EQ((from - 3) % (LineLength + 1), 0) << from;
    editor->placeCaret(0);
    std::vector<Shown> near = shown();
    ASSERT_FALSE(near.empty());
    EXPECT_EQ(near.front(), Shown(3, 7, QColor(Qt::cyan).name()));

    // Text removed across a colour collapses it: it is kept, shows nothing.
    cursor.setPosition(2);
    cursor.setPosition(2 + LineLength + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QApplication::processEvents();
    EXPECT_EQ(editor->colorCount(), Lines);
    near = shown();
    ASSERT_FALSE(near.empty());
    EXPECT_EQ(near.front(), Shown(3, 7, QColor(Qt::cyan).name()));
    EXPECT_EQ(editor->document()->findBlock(3).text().mid(3, 4), QStringLiteral("0001"));
}

}  // namespace
