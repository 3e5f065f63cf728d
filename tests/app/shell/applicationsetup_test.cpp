// The application's setup as the program's entry point makes it.
#include "app/shell/ApplicationSetup.h"

#include "app/legend/LegendImportDialog.h"

#include "core/system/SystemErrorText.h"
#include "report/ReportFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ApplicationSetup, NamesTheApplicationWithoutPinningADisplayName)
{
    vorlane::SetUpApplication();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Vorlane"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("vorlane"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    // Message boxes take the display name as their caption.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Vorlane"));

    // A display name set explicitly would be appended by the platform to
    // every window title ("导入图例说明 — Vorlane"); unset, it follows the
    // application name.
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
    QCoreApplication::setApplicationName(QStringLiteral("Vorlane"));

    const vorlane::LegendImportDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("导入图例说明"));
}

// Qt's own texts in Chinese: the standard buttons of every box, the file
// dialog, and the system's reasons in our messages.
TEST(ApplicationSetup, LoadsQtsChineseTexts)
{
    vorlane::SetUpApplication();
    ASSERT_TRUE(vorlane::QtChineseLoaded()) << "qt6-translations-l10n is not installed";
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);

    QMessageBox box(QMessageBox::Question, QStringLiteral("Vorlane"), QStringLiteral("是否新建？"),
                    QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.show();
    const QString english[] = {QStringLiteral("OK"), QStringLiteral("&Yes"), QStringLiteral("&No"),
                               QStringLiteral("Cancel")};
    int i = 0;
    for (const QMessageBox::StandardButton which :
         {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
        const QString text = box.button(which)->text();
        EXPECT_NE(text, english[i++]);
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\p{Han}")))) << text.toStdString();
    }
    box.hide();

    QFileDialog dialog(nullptr, QStringLiteral("打开"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels.append(label->text());
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        labels.append(button->text());
    dialog.hide();
    for (const QString& label : labels) {
        for (const QString& word : {QStringLiteral("Look in"), QStringLiteral("File name"),
                                    QStringLiteral("Files of type"), QStringLiteral("Open"), QStringLiteral("Cancel")})
            EXPECT_FALSE(label.contains(word)) << label.toStdString();
    }

    // 无法写入文件“…”：No such file or directory, in Chinese throughout.
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("no/such/报告.pdf"));
    EXPECT_EQ(vorlane::WriteReportFile(path, "x"),
              QStringLiteral("无法写入文件“%1”：文件或文件夹不存在").arg(QDir::toNativeSeparators(path)));
}

}  // namespace
