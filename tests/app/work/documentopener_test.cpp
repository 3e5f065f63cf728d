// Documents opened into the real window: 文件 › 打开… and files dropped on
// the window or the editor; Word documents and text files in each detected
// encoding, and files that cannot be read.
#include "app/editor/DocumentEditor.h"
#include "app/shell/StatusNotice.h"
#include "app/support/WindowFixture.h"
#include "app/window/EncodingDisplay.h"
#include "app/work/DocumentOpener.h"
#include "app/work/ReportExport.h"
#include "app/work/WorkKeeper.h"
#include "core/text/PastedText.h"
#include "documents/DocumentRead.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace Qt::StringLiterals;
using namespace vorlane;
using vorlane::windowtest::WindowFixture;

const QString Before = u"原来的内容，底座1"_s;

class OpenDocument : public WindowFixture {
protected:
    QTemporaryDir output;

    void SetUp() override { window.editor->replaceText(Before); }

    bool dropOn(QWidget* target, const QList<QUrl>& urls)
    {
        QMimeData data;
        data.setUrls(urls);
        data.setText(urls.isEmpty() ? QString() : urls.first().toLocalFile());
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
};

TEST_F(OpenDocument, WordAndTextFilesOpenAsAPaste)
{
    const QString description = u"如图1所示，底座1上设有支架2。\r\n支架2由螺栓3固定。\r\n"_s;
    struct Case {
        const char* file;
        QString text;  // as read from the file
        QString notice;
    };
    const Case cases[] = {
        // Deleted and moved-from text of tracked changes gone; table cells in order.
        {"table-and-changes.docx",
         u"1.一种夹具，包括底座（1）和支架（2）。\n"
         "2.根据权利要求1所述的夹具，其特征在于，所述支架（2）固定。\n"
         "标号\t名称\n"
         "1\t底座\n"
         "（铸铁）\n"
         "2\t\n"
         "附图说明结束"_s,
         u"已打开 table-and-changes.docx（Word 文档）"_s},
        {"runs-and-fields.docx",
         u"甲\t乙\n第一行\n第二行\n第三行\n见第7页9\n角度\uF0B0±5\na b\n框内文字\n\n外\t内1\t内2\n\n控件内容"_s,
         u"已打开 runs-and-fields.docx（Word 文档）"_s},
        // Big5 reads these bytes as well: detection could only guess.
        {"gb18030.txt", description, u"已打开 gb18030.txt（GB18030 编码，推测）"_s},
        {"utf8-bom.txt", description, u"已打开 utf8-bom.txt（UTF-8 编码）"_s},
        {"utf16le-bom.txt", description, u"已打开 utf16le-bom.txt（UTF-16LE 编码）"_s},
        {"utf16be-bom.txt", description, u"已打开 utf16be-bom.txt（UTF-16BE 编码）"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        window.editor->replaceText(Before);
        chosenFiles = {windowtest::TestDocument(c.file)};
        window.openAction->trigger();

        ASSERT_FALSE(fileRequests.empty());
        EXPECT_EQ(fileRequests.back().mode, FileRequest::Mode::OpenSeveral);
        EXPECT_TRUE(fileRequests.back().nameFilters.first().contains(u"*.docx"_s));
        EXPECT_EQ(window.editor->readText(), PastedText(c.text));
        EXPECT_EQ(window.notice->text(), c.notice);
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.file) + u" — Vorlane"_s);
        EXPECT_EQ(window.work->fileName(), QFileInfo(windowtest::TestDocument(c.file)).absoluteFilePath());
        EXPECT_EQ(window.workKeeper().gather().fileName, window.work->fileName());
        // One undo step, as a paste.
        window.editor->undoEdit();
        EXPECT_EQ(window.editor->readText(), Before);
        window.editor->redoEdit();
        EXPECT_EQ(window.editor->readText(), PastedText(c.text));
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(OpenDocument, FileThatCannotBeReadLeavesTheTextAloneAndSaysWhy)
{
    struct Case {
        const char* file;
        QString says;
    };
    const Case cases[] = {
        {"encrypted.docx", u"Word 文档“encrypted.docx”设有密码"_s},
        {"truncated.docx", u"Word 文档“truncated.docx”已损坏"_s},
        {"bad-xml.docx", u"Word 文档“bad-xml.docx”已损坏"_s},
        {"no-document-part.docx", u"Word 文档“no-document-part.docx”已损坏"_s},
        {"picture.docx", u"“picture.docx”不是 Word 文档"_s},
        {"word97.doc", u"“word97.doc”是旧版 Word 文档（.doc）"_s},
        {"invalid.txt", u"“invalid.txt”不是 UTF-8、带字节顺序标记的 UTF-16 或 GB18030 编码的文本"_s},
        {"utf16le-no-bom.txt", u"“utf16le-no-bom.txt”不是文本文件"_s},
        {"missing.txt", u"无法打开“missing.txt”"_s},
    };
    const QString title = window.windowTitle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        messages.clear();
        chosenFiles = {windowtest::TestDocument(c.file)};
        window.openAction->trigger();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].kind, MessageKind::Message);
        EXPECT_TRUE(messages[0].text.startsWith(c.says)) << messages[0].text.toStdString();
        EXPECT_TRUE(messages[0].text.endsWith(u"当前的内容没有改变。"_s));
        EXPECT_EQ(window.editor->readText(), Before);
        EXPECT_EQ(window.windowTitle(), title);
        EXPECT_TRUE(window.work->fileName().isEmpty());
    }
    DocumentRead tooLarge;
    tooLarge.status = ReadStatus::TooLarge;
    EXPECT_EQ(DocumentOpener::FailureText(tooLarge, u"大.txt"_s),
              u"“大.txt”太大（超过 256 MiB），没有打开。\n当前的内容没有改变。"_s);
}

// The open dialog offers the encoding; detection stays the default and
// says when it could only guess, and the file can be read again in another.
TEST_F(OpenDocument, EncodingChosenOrGuessedAndTheFileReadAgain)
{
    const QString traditional = PastedText(u"如圖1所示，底座1上設有支架2。\r\n支架2由螺栓3固定。"_s);
    const QString big5 = windowtest::TestDocument("big5.txt");
    const auto shown = [&] { return window.encodingLabel->isHidden() ? QString() : window.encodingLabel->text(); };

    chosenFiles = {big5};
    chosenEncodings = {u"Big5"_s};
    window.openAction->trigger();
    ASSERT_FALSE(fileRequests.empty());
    const QList<EncodingChoice>& offered = fileRequests.back().encodings;
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_EQ(offered.first().name, QString());
    EXPECT_EQ(offered.first().caption, u"自动检测"_s);
    EXPECT_TRUE(std::any_of(offered.begin(), offered.end(), [](const EncodingChoice& c) { return c.name == u"Big5"; }));
    EXPECT_EQ(window.editor->readText(), traditional);
    EXPECT_EQ(window.notice->text(), u"已打开 big5.txt（Big5 编码）"_s);
    EXPECT_EQ(shown(), u"Big5 编码"_s);

    // Detected, the same bytes are GB18030 garbage, and the window says it guessed.
    chosenFiles = {big5};
    window.openAction->trigger();
    const QString garbled = window.editor->readText();
    EXPECT_NE(garbled, traditional);
    EXPECT_EQ(window.notice->text(), u"已打开 big5.txt（GB18030 编码，推测）"_s);
    EXPECT_EQ(shown(), u"GB18030 编码（推测）"_s);
    EXPECT_TRUE(window.encodingLabel->toolTip().contains(u"Big5"_s));
    EXPECT_TRUE(window.encodingLabel->toolTip().contains(u"以其他编码重新打开"_s));

    // 以其他编码重新打开 › Big5: read right, as one undo step.
    ASSERT_TRUE(window.reopenMenu->isEnabled());
    ASSERT_EQ(window.encodingLabel->menu(), window.reopenMenu);
    QAction* reopenBig5 = nullptr;
    for (QAction* action : window.reopenMenu->actions()) {
        if (action->text() == u"Big5（繁体中文）"_s)
            reopenBig5 = action;
    }
    ASSERT_NE(reopenBig5, nullptr);
    reopenBig5->trigger();
    EXPECT_EQ(window.editor->readText(), traditional);
    EXPECT_EQ(shown(), u"Big5 编码"_s);
    EXPECT_EQ(window.work->fileName(), QFileInfo(big5).absoluteFilePath());
    window.editor->undoEdit();
    EXPECT_EQ(window.editor->readText(), garbled);
    // The text before it is not Big5: no encoding is claimed for it.
    EXPECT_EQ(shown(), QString());

    // A mark or valid UTF-8 decides: no guess.
    const QString utf8 = output.filePath(u"utf8.txt"_s);
    QFile file(utf8);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(u"如圖1所示"_s.toUtf8());
    file.close();
    for (const QString& path : {windowtest::TestDocument("utf8-bom.txt"), utf8}) {
        chosenFiles = {path};
        window.openAction->trigger();
        EXPECT_EQ(shown(), u"UTF-8 编码"_s) << path.toStdString();
        EXPECT_FALSE(window.notice->text().contains(u"推测"_s));
        EXPECT_FALSE(window.encodingLabel->toolTip().contains(u"推测"_s));
    }
    EXPECT_TRUE(messages.empty());

    // Bytes the chosen encoding does not take: refused, and said so.
    chosenFiles = {big5};
    chosenEncodings = {u"UTF-8"_s};
    window.openAction->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(u"“big5.txt”中有不符合 UTF-8 编码的字节，没有打开。"_s))
        << messages[0].text.toStdString();
    EXPECT_EQ(shown(), u"UTF-8 编码"_s);
    // Detection that fails points at the list.
    chosenFiles = {windowtest::TestDocument("invalid.txt")};
    window.openAction->trigger();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].text.contains(u"可在“打开”对话框的“编码”中选择"_s)) << messages[1].text.toStdString();

    // A Word document and a pasted text have no encoding to show or change.
    chosenFiles = {windowtest::TestDocument("other-prefix.docx")};
    window.openAction->trigger();
    EXPECT_EQ(shown(), QString());
    EXPECT_FALSE(window.reopenMenu->isEnabled());
    chosenFiles = {big5};
    window.openAction->trigger();
    EXPECT_EQ(shown(), u"GB18030 编码（推测）"_s);
    window.clearTextAction->trigger();
    EXPECT_EQ(shown(), QString());
    EXPECT_FALSE(window.reopenMenu->isEnabled());
}

TEST_F(OpenDocument, CancelledDialogOpensNothing)
{
    window.openAction->trigger();
    EXPECT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(window.editor->readText(), Before);
    EXPECT_TRUE(messages.empty());
}

TEST_F(OpenDocument, FileDroppedOnTheEditorOrTheWindowOpens)
{
    ASSERT_TRUE(dropOn(window.editor->viewport(), {QUrl::fromLocalFile(windowtest::TestDocument("gb18030.txt"))}));
    EXPECT_EQ(window.editor->readText(), PastedText(u"如图1所示，底座1上设有支架2。\r\n支架2由螺栓3固定。"_s));
    EXPECT_EQ(window.windowTitle(), u"gb18030.txt — Vorlane"_s);

    ASSERT_TRUE(dropOn(&window, {QUrl::fromLocalFile(windowtest::TestDocument("other-prefix.docx"))}));
    EXPECT_EQ(window.editor->readText(), u"前缀\r\n不同"_s);
    EXPECT_EQ(window.windowTitle(), u"other-prefix.docx — Vorlane"_s);

    // A remote file is no document to open: the window refuses it, the
    // editor takes such a drop as text as it always did.
    EXPECT_FALSE(dropOn(&window, {QUrl(u"https://example.com/a.docx"_s)}));
    EXPECT_EQ(window.editor->readText(), u"前缀\r\n不同"_s);
    EXPECT_TRUE(messages.empty());
}

// Several files at once are the parts of one application: joined in the
// order 权利要求书, 说明书, 说明书摘要 under their headings, with no file name.
TEST_F(OpenDocument, SeveralFilesOpenAsOneApplication)
{
    const auto write = [&](const char* name, const QString& text) {
        QFile file(output.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return file.fileName();
    };
    const QString description = write("description.txt", u"技术领域\n夹具。\n具体实施方式\n底座1。"_s);
    const QString claims = write("claims.txt", u"1.一种夹具，包括底座（1）。"_s);
    ASSERT_TRUE(dropOn(&window, {QUrl::fromLocalFile(description), QUrl::fromLocalFile(claims)}));
    EXPECT_EQ(
        window.editor->readText(),
        u"权利要求书\r\n1.一种夹具，包括底座（1）。\r\n说明书\r\n技术领域\r\n夹具。\r\n具体实施方式\r\n底座1。"_s);
    EXPECT_TRUE(window.work->fileName().isEmpty());
    EXPECT_TRUE(window.notice->text().startsWith(u"已将 2 个文件合为一份申请打开"_s));

    chosenFiles = {claims + FileRequest::PathSeparator + description};
    window.editor->replaceText(Before);
    window.openAction->trigger();
    EXPECT_TRUE(window.editor->readText().startsWith(u"权利要求书\r\n1.一种夹具"_s));
    EXPECT_TRUE(messages.empty());
}

TEST_F(OpenDocument, PastingOrClearingTheWholeTextDropsTheFileName)
{
    ASSERT_TRUE(window.documentOpener().open(windowtest::TestDocument("gb18030.txt")));
    window.clearTextAction->trigger();
    EXPECT_TRUE(window.work->fileName().isEmpty());
    EXPECT_EQ(window.windowTitle(), u"Vorlane"_s);
    EXPECT_TRUE(window.workKeeper().gather().fileName.isEmpty());
}

// The file name belongs to the text it came with: the title, the stored work
// and the report name the file while the text is that file's, and nothing
// once the whole text is replaced; undo and redo bring the name back with
// the text.
TEST_F(OpenDocument, TheFileNameFollowsTheTextThroughPasteUndoAndNew)
{
    window.show();
    QApplication::setActiveWindow(&window);
    windowtest::SetLegend(window, {{u"1"_s, u"底座"_s}, {u"2"_s, u"支架"_s}});
    const QString a = QFileInfo(windowtest::TestDocument("gb18030.txt")).absoluteFilePath();
    const QString b = QFileInfo(windowtest::TestDocument("other-prefix.docx")).absoluteFilePath();
    const auto named = [&](const QString& path) {
        const QString title = path.isEmpty() ? u"Vorlane"_s : QFileInfo(path).fileName() + u" — Vorlane"_s;
        EXPECT_EQ(window.windowTitle(), title);
        EXPECT_EQ(window.work->fileName(), path);
        EXPECT_EQ(window.workKeeper().gather().fileName, path);
        // The report is headed with the same name (未命名 without one);
        // there is none of an empty text.
        if (window.work->isTextEmpty())
            return;
        const QString report = output.filePath(u"report.html"_s);
        QSignalSpy finished(&window.reportExport(), &ReportExport::reportFinished);
        chosenFiles = {report};
        window.exportReportAction->trigger();
        if (!finished.wait(30'000) || !finished.first().at(1).toString().isEmpty()) {
            ADD_FAILURE() << "no report";
            return;
        }
        QFile file(report);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(html.contains(path.isEmpty() ? u"未命名"_s : QFileInfo(path).fileName().toHtmlEscaped()));
        EXPECT_EQ(html.contains(u"gb18030.txt"_s), path == a);
    };
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        window.editor->setFocus();
        QTest::keyClick(window.editor, k, modifiers);
    };

    {
        SCOPED_TRACE("opened, then typed into");
        ASSERT_TRUE(window.documentOpener().open(a));
        window.editor->placeCaret(window.editor->readText().size());
        QTest::keyClicks(window.editor, u"x"_s);
        named(a);
    }
    {
        SCOPED_TRACE("another opened, then undone step by step");
        ASSERT_TRUE(window.documentOpener().open(b));
        named(b);
        key(Qt::Key_Z);  // the open of b
        named(a);
        key(Qt::Key_Z);  // the typing
        named(a);
        key(Qt::Key_Z);  // the open of a
        EXPECT_EQ(window.editor->readText(), Before);
        named({});
        key(Qt::Key_Y);
        named(a);
    }
    {
        SCOPED_TRACE("pasted over all, then undone");
        QGuiApplication::clipboard()->setText(u"如图1所示，底座1上设有支架2。"_s);
        key(Qt::Key_A);
        key(Qt::Key_V);
        named({});
        key(Qt::Key_Z);
        named(a);
    }
    {
        SCOPED_TRACE("新建");
        answers = {QMessageBox::Yes};
        window.newAction->trigger();
        named({});
    }
}

}  // namespace
