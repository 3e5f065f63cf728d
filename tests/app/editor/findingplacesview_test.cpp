// A finding's places in the real editor, offscreen.
#include "app/editor/DocumentEditor.h"
#include "app/editor/FindingPlacesView.h"
#include "core/findings/Findings.h"
#include "core/legend/LegendText.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace vorlane {
namespace {

// The colour the tests expect on each place of a chosen finding; orange() keeps only selections in
// it.
const QColor Orange(255, 165, 0);

class FindingPlacesViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString text;
        // The 200 lines put the finding's places far below the first view at this window size.
        for (int k = 0; k < 200; ++k)
            text += QStringLiteral("第%1行，底座1上设有支架2。\r\n").arg(k);
        // The last line writes numeral 2 with a name other than the legend's, which is where the
        // wrong-name places lie.
        text += QStringLiteral("底板2与支架2相连，底板2在下方。");
        editor.resize(400, 200);
        editor.show();
        editor.replaceText(text);
        QApplication::processEvents();
        legend = ReadLegendText(QStringLiteral("1、底座；2、支架；"));
    }

    Finding wrongName()
    {
        const QString text = editor.readText();
        // The finding is computed from the editor's read-back text, which is the same text that is
        // passed to ShowFindingPlaces.
        for (const Finding& f : FindFindings(text, DocumentModeOf(text), legend).findings) {
            if (f.kind == FindingKind::WrongName)
                return f;
        }
        ADD_FAILURE() << "no wrong-name finding";
        return {};
    }

    // The characters under each orange colour.
    QStringList orange() const
    {
        QStringList out;
        for (const QTextEdit::ExtraSelection& s : editor.extraSelections()) {
            if (s.format.background().color() == Orange)
                out.append(s.cursor.selectedText());
        }
        return out;
    }

    DocumentEditor editor;
    LegendTable legend;
};

TEST_F(FindingPlacesViewTest, ChoosingAFindingColoursEveryPlaceAndGoesToTheFirst)
{
    // A colour added beforehand, so the test can check that showing a finding removes earlier
    // colours.
    editor.addColors({{0, 4, QColor(0, 255, 255)}});
    const Finding f = wrongName();
    ASSERT_EQ(f.places.size(), 2u);

    ASSERT_TRUE(ShowFindingPlaces(editor, editor.readText(), f));

    EXPECT_EQ(orange(), (QStringList{QStringLiteral("底板2"), QStringLiteral("底板2")}));
    EXPECT_EQ(editor.extraSelections().size(), 2);  // the earlier colour went
    const int first = static_cast<int>(editor.toPlainText().indexOf(QStringLiteral("底板2")));
    // The caret goes to the start of the first place, with no selection, and is scrolled into
    // view.
    EXPECT_EQ(editor.textCursor().position(), first);
    EXPECT_FALSE(editor.textCursor().hasSelection());
    EXPECT_TRUE(editor.viewport()->rect().intersects(editor.cursorRect()));
}

TEST_F(FindingPlacesViewTest, RecolouringLeavesCaretSelectionAndScrollAlone)
{
    const Finding f = wrongName();
    editor.setSelection(30, 5);
    editor.verticalScrollBar()->setValue(10);
    // The undo steps and the revision are captured to show that recolouring never edits the
    // document.
    const int undoSteps = editor.document()->availableUndoSteps();
    const int revision = editor.document()->revision();

    RecolourFindingPlaces(editor, editor.readText(), f);

    // Both places lie below the view, yet the editor still counts them.
    EXPECT_EQ(editor.colorCount(), 2);  // kept by the editor: both lie far below the view
    EXPECT_EQ(editor.textCursor().anchor(), 30);
    EXPECT_EQ(editor.textCursor().position(), 35);
    EXPECT_EQ(editor.verticalScrollBar()->value(), 10);
    EXPECT_EQ(editor.document()->availableUndoSteps(), undoSteps);
    EXPECT_EQ(editor.document()->revision(), revision);
}

TEST_F(FindingPlacesViewTest, AFindingOfAnotherTextColoursNothingOutsideIt)
{
    Finding stale;
    // A place past the end of the text: ShowFindingPlaces returns false and adds no colour or
    // caret move.
    stale.places.push_back(FindingPlace{editor.readText().size() + 5, 1, 1, 3, QString()});
    const int caret = editor.textCursor().position();
    EXPECT_FALSE(ShowFindingPlaces(editor, editor.readText(), stale));
    EXPECT_EQ(editor.colorCount(), 0);
    EXPECT_EQ(editor.textCursor().position(), caret);
}

}  // namespace
}  // namespace vorlane
