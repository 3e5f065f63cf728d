// The check command in the real window, offscreen.
#include "app/legend/TableModels.h"
#include "app/support/WindowFixture.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QIcon>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using vorlane::LegendEntry;
using vorlane::LegendModel;
using vorlane::MessageKind;
using vorlane::StatusIcon;
using vorlane::SuspectEntry;
using vorlane::SuspectModel;
using vorlane::windowtest::Message;
using vorlane::windowtest::WindowFixture;

// Exact texts of the two boxes the check command can show; the tests compare them whole.
const QString BlankMessage = QStringLiteral("请先输入待检查的权利要求书或者具体实施方式！");
const QString EmptyLegendMessage = QStringLiteral("请先输入或者从剪切板导入图例说明！");

const QString Claims =
    QStringLiteral("1. 一种夹具，包括底座（1）和支架（2）。\r\n"
                   "2. 根据权利要求1所述的夹具，其特征在于，所述支架（2）通过螺栓（3）固定在所述底座（10）上。");

class CheckWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        // The suspect list is told of its rows one change at a time.
        for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            QObject::connect(window.suspectList->model(), signal, [this] { ++suspectChanges; });
        // Cell changes count as suspect changes too; legend changes count only as updates, since
        // rows are added before counting starts.
        QObject::connect(window.suspectList->model(), &QAbstractItemModel::dataChanged, [this] { ++suspectChanges; });
        QObject::connect(window.legendList->model(), &QAbstractItemModel::dataChanged, [this] { ++legendUpdates; });
    }
    void TearDown() override
    {
        // Hide before the window's tables go: closing a shown window lays
        // out its list views once more.
        window.hide();
    }

    void addLegendRow(const QString& numeral, const QString& name)
    {
        // Counts of 0 and no icon: a row as if never checked.
        vorlane::windowtest::AddLegendRow(window, LegendEntry{numeral, name, 0, 0, StatusIcon::None});
    }

    void addStaleSuspect()
    {
        vorlane::windowtest::AddSuspectRow(window, SuspectEntry{QStringLiteral("77"), 4, StatusIcon::Warning});
        // Counting restarts here, so only the command's own changes to the suspects are counted.
        suspectChanges = 0;
    }

    // Answers the import dialog as soon as it is shown: with `legendText`
    // and "导入" when given, otherwise by closing it.
    void answerImport(const QString& legendText = QString())
    {
        // A polling timer parented to the window answers the dialog once it is visible, however
        // late the command opens it. It stops after its first answer, and it keeps polling for the
        // whole test if the dialog never shows.
        auto* timer = new QTimer(&window);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [this, timer, legendText] {
            if (!importDialog.isVisible())
                return;
            timer->stop();
            // The number of boxes shown before the dialog: 1 in
            // EmptyLegendAsksForLegendThenOpensTheImport means the message came first.
            messagesWhenImportShown = static_cast<int>(messages.size());
            if (legendText.isEmpty()) {
                importDialog.reject();
            } else {
                importDialog.textEdit->setPlainText(legendText);
                importDialog.acceptImport();
            }
        });
        timer->start();
    }

    QVariant legendCell(int row, int column, int role = Qt::DisplayRole) const
    {
        const QAbstractItemModel* model = window.legendList->model();
        return model->data(model->index(row, column), role);
    }

    QVariant suspectCell(int row, int column, int role = Qt::DisplayRole) const
    {
        const QAbstractItemModel* model = window.suspectList->model();
        return model->data(model->index(row, column), role);
    }

    // Icons are compared by cacheKey, matching a cell's decoration against the image
    // StatusIconImage gives for a status without comparing pixels.
    static qint64 IconKey(const QVariant& decoration) { return qvariant_cast<QIcon>(decoration).cacheKey(); }
    static qint64 IconKey(StatusIcon status) { return vorlane::StatusIconImage(status).cacheKey(); }

    int messagesWhenImportShown = -1;  // -1: the dialog was never shown
    int suspectChanges = 0;
    int legendUpdates = 0;
};

TEST_F(CheckWindowTest, BlankTextAsksForTextAndFocusesEditor)
{
    window.show();
    // A legend row already counted and a stale suspect, so the test can see that a blank text
    // leaves both tables as they were.
    vorlane::windowtest::AddLegendRow(window, LegendEntry{QStringLiteral("1"), QStringLiteral("底座"), 3, 0});
    addStaleSuspect();
    const vorlane::LegendTable legendBefore = window.work->legend();
    const vorlane::SuspectTable suspectsBefore = window.work->suspects();
    // Only spaces and a line break: the text counts as blank.
    window.editor->replaceText(QStringLiteral(" \r\n "));
    // Focus is moved off the editor first, so the test can see the command move it back.
    window.legendList->setFocus();
    ASSERT_EQ(window.focusWidget(), window.legendList);

    window.checkButton->click();

    const std::vector<Message> expected = {{MessageKind::Message, BlankMessage}};
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(window.focusWidget(), window.editor);
    EXPECT_EQ(window.work->legend(), legendBefore);
    EXPECT_EQ(window.work->suspects(), suspectsBefore);
    EXPECT_EQ(messagesWhenImportShown, -1);
}

// With both inputs missing, the blank text is reported and the command stops: the import dialog is
// never shown.
TEST_F(CheckWindowTest, BlankTextWithEmptyLegendShowsOnlyTheFirstMessage)
{
    answerImport();
    window.checkButton->click();

    const std::vector<Message> expected = {{MessageKind::Message, BlankMessage}};
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(messagesWhenImportShown, -1);
}

// Text but no legend: the legend box, then the import dialog, which answerImport() closes, so the
// legend stays empty and the suspects get no change signal.
TEST_F(CheckWindowTest, EmptyLegendAsksForLegendThenOpensTheImport)
{
    window.editor->replaceText(QStringLiteral("底座1和支架2"));
    addStaleSuspect();
    const vorlane::SuspectTable suspectsBefore = window.work->suspects();
    answerImport();

    window.checkAction->trigger();

    const std::vector<Message> expected = {{MessageKind::Message, EmptyLegendMessage}};
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(messagesWhenImportShown, 1) << "the import dialog follows the message";
    EXPECT_TRUE(window.work->legend().isEmpty());
    EXPECT_EQ(window.work->suspects(), suspectsBefore);
    EXPECT_EQ(suspectChanges, 0);
}

// After an import, the rows keep counts of 0 and no icon: the check does not go on with the legend
// it just imported.
TEST_F(CheckWindowTest, ImportedLegendIsNotCheckedByItself)
{
    window.editor->replaceText(QStringLiteral("底座1和支架2"));
    addStaleSuspect();
    const vorlane::SuspectTable suspectsBefore = window.work->suspects();
    answerImport(QStringLiteral("1、底座；2、支架。"));

    window.checkButton->click();

    ASSERT_EQ(messagesWhenImportShown, 1);
    ASSERT_EQ(window.work->legend().rowCount(), 2);
    for (const LegendEntry& row : window.work->legend()) {
        EXPECT_EQ(row.numeralCount, 0);
        EXPECT_EQ(row.nameCount, 0);
        EXPECT_EQ(row.status, StatusIcon::None);
    }
    EXPECT_EQ(window.work->suspects(), suspectsBefore);
}

TEST_F(CheckWindowTest, FullRunShowsCountsAndIcons)
{
    window.editor->replaceText(Claims);
    addLegendRow(QStringLiteral("2"), QStringLiteral("支架"));
    addLegendRow(QStringLiteral("3"), QStringLiteral("螺栓"));
    // A numeral without a name. Its numeral is counted, its name count is 0, and its icon is a
    // warning.
    addLegendRow(QStringLiteral("1"), QString());
    addStaleSuspect();

    window.checkButton->click();

    EXPECT_TRUE(messages.empty());
    // At least one signal, not an exact number: only that the lists were told of the change is
    // checked.
    EXPECT_GE(legendUpdates, 1);
    EXPECT_GE(suspectChanges, 1);
    // 支架: (2) in both line bodies, the name twice.
    EXPECT_EQ(legendCell(0, LegendModel::NumeralCountColumn).toString(), QStringLiteral("2"));
    EXPECT_EQ(legendCell(0, LegendModel::NameCountColumn).toString(), QStringLiteral("2"));
    EXPECT_EQ(IconKey(legendCell(0, LegendModel::NumeralColumn, Qt::DecorationRole)), IconKey(StatusIcon::Ok));
    // 螺栓: numeral once, name once.
    EXPECT_EQ(legendCell(1, LegendModel::NumeralCountColumn).toString(), QStringLiteral("1"));
    EXPECT_EQ(IconKey(legendCell(1, LegendModel::NumeralColumn, Qt::DecorationRole)), IconKey(StatusIcon::Ok));
    // 1 with no name: counted in line 1's body only, a warning in claims.
    EXPECT_EQ(legendCell(2, LegendModel::NumeralCountColumn).toString(), QStringLiteral("1"));
    EXPECT_EQ(legendCell(2, LegendModel::NameCountColumn).toString(), QStringLiteral("0"));
    EXPECT_EQ(IconKey(legendCell(2, LegendModel::NumeralColumn, Qt::DecorationRole)), IconKey(StatusIcon::Warning));

    ASSERT_EQ(window.suspectList->model()->rowCount(), 1);
    // The stale 77 is gone. 10, from 底座（10）, is the only suspect, found once, with a warning.
    EXPECT_EQ(suspectCell(0, SuspectModel::NumeralColumn).toString(), QStringLiteral("10"));
    EXPECT_EQ(suspectCell(0, SuspectModel::OccurrencesColumn).toString(), QStringLiteral("1"));
    EXPECT_EQ(IconKey(suspectCell(0, SuspectModel::NumeralColumn, Qt::DecorationRole)), IconKey(StatusIcon::Warning));
    EXPECT_EQ(window.editor->readText(), Claims);
}

// A legend name that is not a valid regular expression stops the check with an error box. The
// counts already made stay in the lists, and no icon is set.
TEST_F(CheckWindowTest, InvalidNameShowsErrorAndKeepsThePartialState)
{
    window.editor->replaceText(Claims);
    addLegendRow(QStringLiteral("2"), QStringLiteral("支架"));
    // The unbalanced parenthesis in this name is what makes the regular expression fail.
    addLegendRow(QStringLiteral("3"), QStringLiteral("螺栓(左"));
    addLegendRow(QStringLiteral("1"), QStringLiteral("底座"));

    window.checkAction->trigger();

    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Error in regular expression at offset ")))
        << messages[0].text.toStdString();
    EXPECT_GE(legendUpdates, 1);
    EXPECT_GE(suspectChanges, 1);
    EXPECT_EQ(legendCell(0, LegendModel::NameCountColumn).toString(), QStringLiteral("2"));
    EXPECT_EQ(legendCell(1, LegendModel::NumeralCountColumn).toString(), QStringLiteral("1"));
    EXPECT_EQ(legendCell(1, LegendModel::NameCountColumn).toString(), QStringLiteral("0"));
    // The row after the failing one has its numeral counted but a name count of 0, although 底座
    // occurs twice in the text.
    EXPECT_EQ(legendCell(2, LegendModel::NumeralCountColumn).toString(), QStringLiteral("1"));
    EXPECT_EQ(legendCell(2, LegendModel::NameCountColumn).toString(), QStringLiteral("0"));
    // No row gets a status icon when the check stops on the error.
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(qvariant_cast<QIcon>(legendCell(r, LegendModel::NumeralColumn, Qt::DecorationRole)).isNull());
    // The suspects were already replaced before the error: 10 is listed, and the rows are not
    // reverted.
    ASSERT_EQ(window.suspectList->model()->rowCount(), 1);
    EXPECT_EQ(suspectCell(0, SuspectModel::NumeralColumn).toString(), QStringLiteral("10"));
}

}  // namespace
