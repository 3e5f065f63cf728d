// The operating system's reasons told in Chinese.
#include "core/system/SystemErrorText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

TEST(SystemErrorText, TellsTheCommonCausesInChinese)
{
    // Each expected text is compared with the C library's own strerror wording, read through the
    // local 8-bit codec. This checks the translation of whatever wording this platform prints, not
    // a fixed English sentence.
    const struct {
        int code;
        const char16_t* expected;
    } cases[] = {
        {ENOENT, u"文件或文件夹不存在"}, {EACCES, u"没有访问权限"},   {EROFS, u"文件系统是只读的"},
        {ENOSPC, u"磁盘空间不足"},       {EISDIR, u"这是一个文件夹"}, {ENOTDIR, u"路径中的某一部分不是文件夹"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vorlane::SystemErrorText(QString::fromLocal8Bit(std::strerror(c.code))),
                  QString::fromUtf16(c.expected))
            << std::strerror(c.code);
}

TEST(SystemErrorText, KeepsOtherTextsAndNamesAnEmptyOne)
{
    EXPECT_EQ(vorlane::SystemErrorText(QStringLiteral("文件已被锁定")), QStringLiteral("文件已被锁定"));
    EXPECT_EQ(vorlane::SystemErrorText(QStringLiteral("Something unusual")), QStringLiteral("Something unusual"));
    // A null QString gives the unknown-error text rather than coming back empty.
    EXPECT_EQ(vorlane::SystemErrorText(QString()), QStringLiteral("未知错误"));
}

TEST(SystemErrorText, ReadsTheReasonOfAFailedOpen)
{
    const QTemporaryDir folder;
    QFile missing(folder.filePath(QStringLiteral("no/such/folder.txt")));
    // QFile does not create the missing folders "no/such", so the open fails. The QFile overload
    // must then give the same text as ENOENT.
    ASSERT_FALSE(missing.open(QIODevice::WriteOnly));
    EXPECT_EQ(vorlane::SystemErrorText(missing), QStringLiteral("文件或文件夹不存在"));
}

}  // namespace
