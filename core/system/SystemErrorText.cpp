#include "core/system/SystemErrorText.h"

#include <QCoreApplication>
#include <QFileDevice>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace vorlane {

namespace {

// Qt words a file error with the C library's text of errno, and translates a
// few of them itself when its translations are loaded (in other words than
// ours, which the command line shows too); these are the causes
// a user meets with documents, reports and the kept work.
const std::vector<std::pair<int, const char16_t*>>& ChineseReasons()
{
    static const std::vector<std::pair<int, const char16_t*>> reasons = {
        {ENOENT, u"文件或文件夹不存在"}, {EACCES, u"没有访问权限"},
        {EPERM, u"不允许该操作"},        {EROFS, u"文件系统是只读的"},
        {ENOSPC, u"磁盘空间不足"},
#ifdef EDQUOT
        {EDQUOT, u"超出磁盘配额"},
#endif
        {EISDIR, u"这是一个文件夹"},     {ENOTDIR, u"路径中的某一部分不是文件夹"},
        {ENAMETOOLONG, u"文件名太长"},   {EEXIST, u"文件已存在"},
        {EBUSY, u"文件正被占用"},        {ETXTBSY, u"文件正被占用"},
        {EMFILE, u"打开的文件太多"},     {ENFILE, u"系统打开的文件太多"},
        {EIO, u"输入输出错误"},          {EFBIG, u"文件太大"},
        {ENXIO, u"设备不存在"},          {ENODEV, u"设备不存在"},
        {ELOOP, u"符号链接层数太多"},    {EINVAL, u"参数无效"},
        {EAGAIN, u"资源暂时不可用"},     {EINTR, u"操作被中断"},
        {ENOMEM, u"内存不足"},           {EXDEV, u"不能跨文件系统移动"},
        {ESTALE, u"网络文件句柄已失效"}, {ETIMEDOUT, u"连接超时"},
    };
    return reasons;
}

}  // namespace

QString SystemErrorText(const QString& errorText)
{
    const QString text = errorText.trimmed();
    if (text.isEmpty())
        return QStringLiteral("未知错误");
    for (const auto& [code, reason] : ChineseReasons()) {
        const char* english = std::strerror(code);
        if (text.compare(QString::fromLocal8Bit(english), Qt::CaseInsensitive) == 0
            || text == QCoreApplication::translate("QIODevice", english))
            return QString::fromUtf16(reason);
    }
    if (text.compare(u"Unknown error", Qt::CaseInsensitive) == 0)
        return QStringLiteral("未知错误");
    return text;
}

QString SystemErrorText(const QFileDevice& file)
{
    return SystemErrorText(file.errorString());
}

}  // namespace vorlane
