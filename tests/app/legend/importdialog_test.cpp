// The import dialog's editor, offscreen: Ctrl+Y redoes, a long legend
// scrolls, and its context menu speaks Chinese once the application is set up.
#include "app/legend/LegendImportDialog.h"
#include "app/shell/ApplicationSetup.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Qt::StringLiterals;

class ImportDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // Showing the window does not activate it at once, so the test waits; the ASSERT stops
        // SetUp, and gtest then skips the test body, when the dialog never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    void TearDown() override { dialog.hide(); }

    vorlane::LegendImportDialog dialog;
};

TEST_F(ImportDialog, CtrlYRedoesWhatCtrlZUndid)
{
    QPlainTextEdit* edit = dialog.textEdit;
    edit->setFocus();
    // Each character goes in as a key event with no key code and only its text, which is how the
    // Chinese characters get in, since they have no key of their own.
    for (const QChar c : u"1、底座"_s) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    // One Ctrl+Z empties the field, so all the typed characters form a single undo step; the
    // ASSERT keeps a failed undo from being reported as a failed redo.
    ASSERT_EQ(edit->toPlainText(), QString());
    QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(edit->toPlainText(), u"1、底座"_s);
}

TEST_F(ImportDialog, ALongLegendHasAScrollBar)
{
    QString legend;
    // Sixty lines such as "1、部件1；" are more than the editor shows at once, so the vertical bar
    // must appear with a maximum above zero.
    for (int row = 1; row <= 60; ++row)
        legend += u"%1、部件%1；\n"_s.arg(row);
    dialog.setLegendText(legend);
    // Lets the editor lay out the new text before the bar's visibility and range are read.
    QApplication::processEvents();
    QScrollBar* bar = dialog.textEdit->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);

    // A short one shows none.
    dialog.setLegendText(u"1、底座。"_s);
    QApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(ImportDialog, TheContextMenuIsChinese)
{
    // Runs before the menu is built, because the menu's captions are translated when it is
    // created.
    vorlane::SetUpApplication();
    ASSERT_TRUE(vorlane::QtChineseLoaded()) << "qt6-translations-l10n is not installed";
    dialog.setLegendText(u"1、底座。"_s);
    // Qt hands ownership of the standard context menu to the caller, and the unique_ptr deletes it
    // at the end of the test.
    const std::unique_ptr<QMenu> menu(dialog.textEdit->createStandardContextMenu());
    QStringList captions;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            captions.append(action->text().section(u'\t', 0, 0));
    }
    ASSERT_FALSE(captions.isEmpty());
    for (const QString& caption : captions) {
        for (const QString& english : {u"Undo"_s, u"Redo"_s, u"Cut"_s, u"Copy"_s, u"Paste"_s, u"Delete"_s, u"Select"_s})
            EXPECT_FALSE(caption.contains(english)) << caption.toStdString();
    }
    // Static, so the pattern is built once; \p{Han} matches any Chinese ideograph, and each
    // caption needs at least one.
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    for (const QString& caption : captions)
        EXPECT_TRUE(caption.contains(han)) << caption.toStdString();
}

}  // namespace
