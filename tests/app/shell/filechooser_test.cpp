// The file dialog itself: the open dialog's 编码 list, offered only when asked.
#include "app/shell/FileChooser.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Qt::StringLiterals;
using namespace vorlane;

// Runs `answer` on the file dialog once it is up, then asks for `request`.
FileChoice AnswerDialog(const FileRequest& request, const std::function<void(QFileDialog&)>& answer)
{
    // ChooseFileWithDialog blocks in the modal dialog's own event loop, so a timer running in that
    // loop is how the test reaches the dialog.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Until the dialog is up, activeModalWidget is not a QFileDialog and polling goes on.
        // Stopping first makes answer run only once.
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            poll.stop();
            answer(*dialog);
        }
    });
    poll.start();
    // poll stays alive on the stack for the whole blocking call.
    return ChooseFileWithDialog(nullptr, request);
}

// Types the file's name as a user does. selectFile() leaves the name box
// alone while it has the focus, which a shown dialog may or may not have
// given it yet.
void TypeFileName(QFileDialog& dialog, const QString& path)
{
    // The name box is found by its object name. On failure, ASSERT_NE returns from this void
    // function and the answer goes on without the typed name.
    auto* name = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s);
    ASSERT_NE(name, nullptr);
    name->setText(QFileInfo(path).fileName());
}

class FileDialog : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // folder is declared first, so it is created before path is built from it.
    QString path = folder.filePath(u"繁體.txt"_s);

    void SetUp() override
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Two fixed bytes, so the file exists and is not empty when the dialog accepts it.
        file.write("\xA6\x70");
    }
};

TEST_F(FileDialog, OpenDialogOffersTheEncodingsDetectionFirst)
{
    // The first encoding has an empty code, and choosing it means detection. The dialog shows only
    // the second string of each pair.
    const FileRequest request{.mode = FileRequest::Mode::OpenSeveral,
                              .caption = u"打开"_s,
                              .nameFilters = {u"文本文件 (*.txt)"_s},
                              .suggestedName = {},
                              .folder = folder.path(),
                              .encodings = {{{}, u"自动检测"_s},
                                            {u"UTF-8"_s, u"UTF-8"_s},
                                            {u"Big5"_s, u"Big5（繁体中文）"_s}}};
    QStringList shown;
    QString label;
    int first = -1;
    const FileChoice choice = AnswerDialog(request, [&](QFileDialog& dialog) {
        auto* list = dialog.findChild<QComboBox*>(u"encodingList"_s);
        // Without the list, rejecting closes the dialog so the expectations fail instead of the
        // test hanging.
        if (list == nullptr) {
            static_cast<QDialog&>(dialog).reject();
            return;
        }
        for (int k = 0; k < list->count(); ++k)
            shown.append(list->itemText(k));
        first = list->currentIndex();
        for (const QLabel* each : dialog.findChildren<QLabel*>()) {
            if (each->buddy() == list)
                label = each->text();
        }
        // Index 2 is the Big5 entry, so the choice must carry the code "Big5".
        list->setCurrentIndex(2);
        TypeFileName(dialog, path);
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(shown, (QStringList{u"自动检测"_s, u"UTF-8"_s, u"Big5（繁体中文）"_s}));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(label, u"编码(&E)："_s);
    EXPECT_EQ(choice.path, path);
    EXPECT_EQ(choice.encoding, u"Big5"_s);

    // Left as it is, the list asks for detection.
    const FileChoice detected = AnswerDialog(request, [&](QFileDialog& dialog) {
        TypeFileName(dialog, path);
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(detected.path, path);
    // Leaving the list on its first entry gives an empty encoding.
    EXPECT_EQ(detected.encoding, QString());
}

TEST_F(FileDialog, NoEncodingListUnlessAskedFor)
{
    const FileRequest request{.mode = FileRequest::Mode::Save,
                              .caption = u"导出图例说明"_s,
                              .nameFilters = {u"CSV 文件 (*.csv)"_s},
                              .suggestedName = u"图例说明.csv"_s,
                              .folder = folder.path()};
    // Starts as true so the check also fails if the callback never runs.
    bool listed = true;
    const FileChoice choice = AnswerDialog(request, [&](QFileDialog& dialog) {
        listed = dialog.findChild<QComboBox*>(u"encodingList"_s) != nullptr;
        static_cast<QDialog&>(dialog).reject();
    });
    EXPECT_FALSE(listed);
    // A rejected dialog returns an empty path.
    EXPECT_TRUE(choice.path.isEmpty());
}

}  // namespace
