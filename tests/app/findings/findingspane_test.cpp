// The findings list on its own: its model, its marks and how it reports a
// chosen finding, offscreen.
#include "app/findings/FindingsModel.h"
#include "app/findings/FindingsPane.h"
#include "core/findings/FindingPlaces.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeView>

#include <gtest/gtest.h>

#include <vector>

namespace vorlane {
namespace {

FindingPlace Place(qsizetype line, qsizetype column, const QString& excerpt)
{
    return FindingPlace{100 * line + column, line, column, 3, excerpt};
}

// The message is "说明：" followed by the name and then the numeral. For name 图4 and numeral 4 this
// gives "说明：图44", the text the message column shows below.
Finding Make(FindingKind kind, const QString& numeral, const QString& name, std::vector<FindingPlace> places)
{
    return Finding{kind, QStringLiteral("说明：") + name + numeral, numeral, name, QString(), std::move(places)};
}

// Three findings in text order; the second has two places.
FindingsResult Three()
{
    // The second member is left empty, so this result marks no kind as truncated. The truncation
    // test fills it in later.
    return FindingsResult{{Make(FindingKind::WrongName, QStringLiteral("2"), QStringLiteral("底板"),
                                {Place(1, 5, QStringLiteral("…的底板2上"))}),
                           Make(FindingKind::NameTwoNumerals, QStringLiteral("21"), QStringLiteral("储液箱"),
                                {Place(2, 3, QStringLiteral("储液箱21")), Place(4, 9, QStringLiteral("储液箱21"))}),
                           Make(FindingKind::FigureNotCited, QStringLiteral("4"), QStringLiteral("图4"),
                                {Place(6, 1, QStringLiteral("图4为"))})},
                          {}};
}

// Before each test, the pane is shown offscreen and loaded with the three findings. Its signals
// are counted so a test can check how often each one fired.
class FindingsPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every finding the pane reports is recorded. Tests then count how many times a click,
        // Enter or an arrow key chose one.
        QObject::connect(&pane, &FindingsPane::findingActivated, [this](const Finding& f) { activated.push_back(f); });
        QObject::connect(&pane, &FindingsPane::ignoredChanged, [this] { ++ignoredChanges; });
        QObject::connect(&pane, &FindingsPane::countsChanged, [this] { ++countChanges; });
        pane.resize(420, 300);
        pane.show();
        pane.setFindings(Three());
        // Lets the shown pane lay out its rows, so the visual rects used by click() are real
        // before any test runs.
        QApplication::processEvents();
        // Zeroed after the load in SetUp, so a test's count covers only the changes that the test
        // itself makes.
        countChanges = 0;
    }

    QString cell(int row, int column) const
    {
        return pane.model()->data(pane.model()->index(row, column), Qt::DisplayRole).toString();
    }
    QStringList kinds() const
    {
        QStringList out;
        for (int r = 0; r < pane.model()->rowCount(); ++r)
            out.append(cell(r, FindingsModel::KindColumn));
        return out;
    }
    // Gives the FindingKey of the n-th finding in the pane's list, the same form that
    // ignoredKeys() returns and setIgnoredKeys() takes.
    QString key(int finding) const { return FindingKey(pane.findings()[static_cast<size_t>(finding)]); }

    void click(int row)
    {
        // The row is scrolled into view and events are processed first. Otherwise visualRect could
        // point outside the viewport and the click would miss.
        pane.view->scrollTo(pane.model()->index(row, 0));
        QApplication::processEvents();
        // Aims at the centre of the row's kind cell. Press and release are then sent straight to
        // the viewport as a left click.
        const QPoint at = pane.view->visualRect(pane.model()->index(row, FindingsModel::KindColumn)).center();
        const QPointF global = pane.view->viewport()->mapToGlobal(QPointF(at));
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pane.view->viewport(), &press);
        QApplication::sendEvent(pane.view->viewport(), &release);
    }
    void press(Qt::Key k)
    {
        // Sends only a key press with no release. The pane's handling of Delete, Return and Down
        // is tested on the press alone.
        QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(pane.view, &down);
    }

    FindingsPane pane;
    std::vector<Finding> activated;
    int ignoredChanges = 0;
    int countChanges = 0;
};

TEST_F(FindingsPaneTest, ColumnsGiveKindFirstPlaceExcerptAndMessage)
{
    EXPECT_EQ(pane.model()->columnCount(), 4);
    const QStringList headers = {QStringLiteral("类型"), QStringLiteral("行:列"), QStringLiteral("内容"),
                                 QStringLiteral("说明")};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(pane.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), headers[c]);
    // Rows keep the order of Three(), one per finding, with the kind spelled out in words.
    EXPECT_EQ(kinds(), (QStringList{QStringLiteral("标号与名称不符"), QStringLiteral("一个名称两个标号"),
                                    QStringLiteral("附图未引用")}));
    EXPECT_EQ(cell(0, FindingsModel::PlaceColumn), QStringLiteral("1:5"));
    // A finding with two places shows its first place, followed by "等2处".
    EXPECT_EQ(cell(1, FindingsModel::PlaceColumn), QStringLiteral("2:3 等2处"));
    EXPECT_EQ(cell(1, FindingsModel::ExcerptColumn), QStringLiteral("储液箱21"));
    EXPECT_EQ(cell(2, FindingsModel::MessageColumn), QStringLiteral("说明：图44"));
}

// The short excerpt of the excerpts the core makes: the place always whole,
// wherever it stands in its line.
TEST(FindingsModelTest, ShortExcerptKeepsThePlaceWithALittleAroundIt)
{
    struct Case {
        const char16_t* line;
        const char16_t* place;
        const char16_t* shown;
    };
    // The cases cover a place mid-line (cut on both sides), at line start, at line end, a line
    // short enough to show whole, and surrogate pairs before the place that must not be split.
    const Case cases[] = {
        {u"如图1所示，装置包括底座1和支撑臂2，支撑臂2的下端通过转轴3铰接于底板1的上表面，使支撑臂2转动。", u"底板1",
         u"…3铰接于底板1的上表面…"},
        {u"底板1的上表面设有防滑垫7，防止平板电脑在桌面上滑动。", u"底板1", u"底板1的上表面…"},
        {u"防止平板电脑在桌面上滑动，夹持板5的内侧设有防滑垫8", u"防滑垫8", u"…内侧设有防滑垫8"},
        {u"短句底板1。", u"底板1", u"短句底板1。"},
        {u"前面有一个𠀀𠁀字底板1", u"底板1", u"…𠀀𠁀字底板1"},
    };
    for (const Case& c : cases) {
        const QString line = QString::fromUtf16(c.line);
        const QString place = QString::fromUtf16(c.place);
        const qsizetype at = line.indexOf(place);
        ASSERT_GE(at, 0);
        const std::vector<FindingPlace> places =
            findings::MakePlaces(QStringLiteral("第一行\r\n") + line, {{at + 5, place.size()}});
        ASSERT_EQ(places.size(), 1u);
        // On failure, prints the full excerpt the core made, so the cut can be compared with it.
        EXPECT_EQ(FindingShortExcerpt(places.front()), QString::fromUtf16(c.shown))
            << places.front().excerpt.toStdString();
    }
}

TEST(FindingsModelTest, ToolTipHoldsTheWholeMessageAndEveryPlaceEscaped)
{
    // The name carries markup, so the tooltip has to escape it in the message as well as in every
    // excerpt.
    Finding f = Make(FindingKind::Antecedent, QStringLiteral("3"), QStringLiteral("<b>连杆</b>"), {});
    for (int k = 1; k <= 25; ++k)
        f.places.push_back(Place(k, 2, QStringLiteral("所述<b>连杆&") + QString::number(k)));
    const QString tip = FindingToolTip(f, false);
    EXPECT_TRUE(tip.contains(QStringLiteral("说明：&lt;b&gt;连杆&lt;/b&gt;3")));
    EXPECT_FALSE(tip.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(tip.contains(QStringLiteral("第1行第2列：所述&lt;b&gt;连杆&amp;1")));
    // Only the first 20 of the 25 places are listed. The tooltip then gives the total as "共25处".
    EXPECT_TRUE(tip.contains(QStringLiteral("第20行第2列")));
    EXPECT_FALSE(tip.contains(QStringLiteral("第21行")));
    EXPECT_TRUE(tip.contains(QStringLiteral("共25处")));
    // With the second argument true, the tooltip also marks the finding as ignored.
    EXPECT_TRUE(FindingToolTip(f, true).contains(QStringLiteral("已忽略")));

    FindingsModel model;
    model.setFindings({f});
    // For a finding that is not ignored, the model's tooltip on the excerpt column is exactly
    // FindingToolTip(f, false).
    EXPECT_EQ(model.data(model.index(0, FindingsModel::ExcerptColumn), Qt::ToolTipRole).toString(), tip);
}

TEST_F(FindingsPaneTest, IgnoringHidesTheFindingAndShowingIgnoredBringsItBackGreyed)
{
    // Selecting the two-place finding is what enables the ignore action.
    click(1);
    ASSERT_TRUE(pane.ignoreAction->isEnabled());
    EXPECT_EQ(pane.ignoreAction->text(), QStringLiteral("忽略"));
    pane.ignoreAction->trigger();

    EXPECT_EQ(kinds(), (QStringList{QStringLiteral("标号与名称不符"), QStringLiteral("附图未引用")}));
    // Ignoring stores the finding's key, drops the open count from 3 to 2, and emits
    // ignoredChanged and countsChanged once each.
    EXPECT_EQ(pane.ignoredKeys(), QStringList{key(1)});
    EXPECT_EQ(pane.openCount(), 2);
    EXPECT_EQ(pane.ignoredCount(), 1);
    EXPECT_EQ(ignoredChanges, 1);
    EXPECT_EQ(countChanges, 1);

    // With ignored findings shown, the ignored row returns in its place. Only that row carries a
    // foreground colour, which is what greys it.
    pane.showIgnoredAction->trigger();
    ASSERT_EQ(pane.model()->rowCount(), 3);
    const QModelIndex back = pane.model()->index(1, FindingsModel::KindColumn);
    EXPECT_TRUE(back.data(FindingsModel::IgnoredRole).toBool());
    EXPECT_TRUE(back.data(Qt::ForegroundRole).isValid());
    EXPECT_FALSE(pane.model()->index(0, 0).data(Qt::ForegroundRole).isValid());

    // Unmarked from the list of ignored ones, it is an open finding again.
    pane.selectFinding(key(1));
    // When the selected finding is ignored, the same action reads "取消忽略" and lifts the mark.
    EXPECT_EQ(pane.ignoreAction->text(), QStringLiteral("取消忽略"));
    pane.ignoreAction->trigger();
    EXPECT_TRUE(pane.ignoredKeys().isEmpty());
    EXPECT_EQ(pane.openCount(), 3);
    // Turning show-ignored back off still leaves 3 rows, since no finding is marked any more.
    pane.showIgnoredAction->trigger();
    EXPECT_EQ(pane.model()->rowCount(), 3);
    EXPECT_EQ(ignoredChanges, 2);
}

TEST_F(FindingsPaneTest, DeleteMarksTheSelectedFindingAndMovesToTheNext)
{
    click(0);
    activated.clear();
    pane.view->setFocus();
    // Delete marks the current finding. The next one becomes current and is reported exactly once.
    press(Qt::Key_Delete);
    EXPECT_EQ(pane.ignoredKeys(), QStringList{key(0)});
    ASSERT_NE(pane.currentFinding(), nullptr);
    EXPECT_EQ(pane.currentFinding()->kind, FindingKind::NameTwoNumerals);
    EXPECT_EQ(activated.size(), 1u);
}

TEST_F(FindingsPaneTest, MarksOutliveTheListAndHoldForTheSameFindingFoundAgain)
{
    // Keys are kept even when they match no listed finding. ignoredCount counts only those that
    // match, giving 1 here, not 2.
    pane.setIgnoredKeys({key(2), QStringLiteral("wrong-name|9|别处|另一处")});
    EXPECT_EQ(pane.model()->rowCount(), 2);
    EXPECT_EQ(pane.ignoredCount(), 1);

    // Found again after an edit: other places, the same key.
    FindingsResult again = Three();
    // New places and a new message leave the finding's key unchanged, so it stays hidden after
    // setFindings.
    again.findings[2].places = {Place(8, 1, QStringLiteral("图4为"))};
    again.findings[2].message = QStringLiteral("另一说法");
    pane.setFindings(again);
    EXPECT_EQ(kinds(), (QStringList{QStringLiteral("标号与名称不符"), QStringLiteral("一个名称两个标号")}));
    EXPECT_EQ(pane.ignoredKeys().size(), 2);

    // An empty list keeps both marks. Only reset() clears them, and it also unchecks show-ignored.
    pane.setFindings({});
    EXPECT_EQ(pane.model()->rowCount(), 0);
    EXPECT_EQ(pane.ignoredKeys().size(), 2);

    pane.reset();
    EXPECT_TRUE(pane.ignoredKeys().isEmpty());
    EXPECT_FALSE(pane.showIgnoredAction->isChecked());
}

TEST_F(FindingsPaneTest, ClickEnterAndArrowKeysEachChooseAFindingOnce)
{
    activated.clear();
    click(1);
    ASSERT_EQ(activated.size(), 1u);
    EXPECT_EQ(activated.at(0).name, QStringLiteral("储液箱"));
    // Clicking the row that is already current reports it again, so the editor can show it once
    // more.
    click(1);  // again: shown again
    EXPECT_EQ(activated.size(), 2u);
    pane.view->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(activated.size(), 3u);
    // Down moves the selection to the next row and reports that finding, here the third one.
    press(Qt::Key_Down);
    ASSERT_EQ(activated.size(), 4u);
    EXPECT_EQ(activated.at(3).kind, FindingKind::FigureNotCited);
}

TEST_F(FindingsPaneTest, ANewListKeepsTheSelectedFindingQuietly)
{
    click(1);
    activated.clear();
    FindingsResult again = Three();
    again.findings.erase(again.findings.begin());
    again.findings[0].places.front().line = 7;
    pane.setFindings(again);
    ASSERT_NE(pane.currentFinding(), nullptr);
    EXPECT_EQ(pane.currentFinding()->places.front().line, 7);
    EXPECT_EQ(activated.size(), 0u);

    // Gone from the new list: nothing is selected.
    again.findings.erase(again.findings.begin());
    // Once the selected finding is missing from the new list, nothing is current and the ignore
    // action is disabled.
    pane.setFindings(again);
    EXPECT_EQ(pane.currentFinding(), nullptr);
    EXPECT_FALSE(pane.ignoreAction->isEnabled());
    EXPECT_EQ(activated.size(), 0u);
}

TEST_F(FindingsPaneTest, ATruncatedListSaysWhichKindsAreCut)
{
    // The note stays hidden while no kind is truncated. Otherwise it names the cut kinds, joined
    // by "、" in the order given.
    EXPECT_FALSE(pane.truncatedNote->isVisible());
    FindingsResult cut = Three();
    cut.truncated = {FindingKind::NumeralTwoNames, FindingKind::Antecedent};
    pane.setFindings(cut);
    EXPECT_TRUE(pane.truncatedNote->isVisible());
    EXPECT_TRUE(pane.truncatedNote->text().contains(QStringLiteral("一个标号两个名称、缺乏引用基础")));
}

}  // namespace
}  // namespace vorlane
