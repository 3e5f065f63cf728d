// The two generator commands in the real window, offscreen.
#include "app/support/WindowFixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using vorlane::MessageKind;
using vorlane::windowtest::Message;
using vorlane::windowtest::WindowFixture;

// Three claims, each ending in "。" and separated by CRLF: claim 1 stands alone, claims 2 and 3
// each refer to the one before and carry their feature after "其特征在于，". The expected outputs of
// both generators below are traced from this text.
const QString Claims = QStringLiteral(
    "1.一种夹具，包括底座（1）和支架（2），其特征在于，所述支架（2）通过螺栓（3）固定在所述底座（1）上。\r\n"
    "2.根据权利要求1所述的夹具，其特征在于，所述螺栓（3）为不锈钢螺栓。\r\n"
    "3.根据权利要求2所述的夹具，其特征在于，它还包括垫片（4）。");

class GenerateWindowTest : public WindowFixture {
protected:
    // Seeds the clipboard with known text before each test, so an empty or new clipboard text
    // afterwards shows that the command really replaced it.
    void SetUp() override { QGuiApplication::clipboard()->setText(QStringLiteral("旧内容")); }

    // Offers the editor's menu for the current text and picks `action`, as
    // the user does.
    void choose(QAction* action)
    {
        // Recomputes the enabled state from the current editor text, as opening the menu does. If
        // the action is still disabled, the ASSERT returns from this helper and the trigger is
        // skipped, and the test fails.
        window.updateTextCommands();
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }
};

TEST_F(GenerateWindowTest, SummaryGoesToClipboardAndIsConfirmed)
{
    window.editor->replaceText(Claims);
    choose(window.summaryAction);

    // Traced from Claims: claim 1 loses its bracketed numerals and "其特征在于，". A fixed lead-in line
    // follows, then each dependent claim adds only its feature part. Every line ends in CRLF.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("一种夹具，包括底座和支架，所述支架通过螺栓固定在所述底座上。\r\n"
                             "作为上述技术方案的进一步改进：\r\n"
                             "所述螺栓为不锈钢螺栓。\r\n"
                             "它还包括垫片。\r\n"));
    const std::vector<Message> expected = {{MessageKind::Message, QStringLiteral("发明内容已经复制到剪切板！")}};
    EXPECT_EQ(messages, expected);
    // The generator reads the editor but must leave its text as it was.
    EXPECT_EQ(window.editor->readText(), Claims);
}

TEST_F(GenerateWindowTest, EmbodimentGoesToClipboardAndIsConfirmed)
{
    window.editor->replaceText(Claims);
    choose(window.embodimentAction);

    // The numerals stay but lose their brackets, and "所述" is dropped. The first line gets the
    // figure reference and the embodiment wording in front, and "它" of claim 3 becomes "本实施例".
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("如图1所示，本实施例的夹具，包括底座1和支架2，支架2通过螺栓3固定在底座1上。\r\n"
                             "螺栓3为不锈钢螺栓。\r\n"
                             "本实施例还包括垫片4。\r\n"));
    const std::vector<Message> expected = {{MessageKind::Message, QStringLiteral("具体实施方式已经复制到剪切板！")}};
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(window.editor->readText(), Claims);
}

// Text typed with half-width punctuation reaches the generators normalised.
TEST_F(GenerateWindowTest, GeneratorsReadTheNormalisedEditorText)
{
    // Comma, colon and brackets are made full-width on the way into the editor. The colon after
    // the keyword is then dropped just as the comma is in Claims.
    window.editor->replaceText(QStringLiteral("1.一种夹具,其特征在于:包括底座(1)。"));
    choose(window.summaryAction);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("一种夹具，包括底座。\r\n"));
    choose(window.embodimentAction);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("如图1所示，本实施例的夹具，包括底座1。\r\n"));
    const std::vector<Message> expected = {{MessageKind::Message, QStringLiteral("发明内容已经复制到剪切板！")},
                                           {MessageKind::Message, QStringLiteral("具体实施方式已经复制到剪切板！")}};
    EXPECT_EQ(messages, expected);
}

// Without a "。" there is no claim; the clipboard still gets the (empty or
// opening-only) text and the confirmation is shown.
TEST_F(GenerateWindowTest, NoClaimStillReplacesClipboardAndConfirms)
{
    window.editor->replaceText(QStringLiteral("1.一种夹具，其特征在于，包括底座（1）"));
    window.run(&vorlane::MainWindow::copySummary);
    // A text with no complete claim gives an empty summary, yet that empty text still overwrites
    // the seeded clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
    window.run(&vorlane::MainWindow::copyEmbodiment);
    // The embodiment's opening phrase is written even when there is no claim to follow it.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("如图1所示，"));
    const std::vector<Message> expected = {{MessageKind::Message, QStringLiteral("发明内容已经复制到剪切板！")},
                                           {MessageKind::Message, QStringLiteral("具体实施方式已经复制到剪切板！")}};
    EXPECT_EQ(messages, expected);
}

// Another owner takes the clipboard back the moment it changes, so the text
// does not stay there: the error reaches the error box and nothing is confirmed.
TEST_F(GenerateWindowTest, ClipboardThatKeepsOtherTextGivesErrorAndNoConfirmation)
{
    window.editor->replaceText(Claims);
    QClipboard* clipboard = QGuiApplication::clipboard();
    bool taking = false;
    // Acts as another program owning the clipboard by overwriting every change at once. setText
    // inside the handler emits dataChanged again, so `taking` stops the handler from reacting to
    // its own write and recursing.
    const QMetaObject::Connection thief = QObject::connect(clipboard, &QClipboard::dataChanged, [&] {
        if (taking)
            return;
        taking = true;
        clipboard->setText(QStringLiteral("别的程序"));
        taking = false;
    });

    window.run(&vorlane::MainWindow::copySummary);
    window.run(&vorlane::MainWindow::copyEmbodiment);
    // Disconnected before the checks, so later clipboard writes are not overwritten.
    QObject::disconnect(thief);

    // Each of the two commands gives exactly one error and no confirmation, because the written
    // text did not stay on the clipboard.
    ASSERT_EQ(messages.size(), 2u);
    for (const auto& [kind, text] : messages) {
        EXPECT_EQ(kind, MessageKind::Error);
        EXPECT_FALSE(text.isEmpty());
    }
    EXPECT_EQ(clipboard->text(), QStringLiteral("别的程序"));
}

}  // namespace
