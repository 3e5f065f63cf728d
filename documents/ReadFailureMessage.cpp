/*
 * Turns a failed DocumentRead into one Chinese sentence for the user. Each status selects a
 * template, with Word wording where the format is Docx. The file name goes into the template's %1
 * last of all.
 */
#include "documents/ReadFailureMessage.h"

#include "documents/BoundedRead.h"

namespace vorlane {

QString ReadFailureMessage(const DocumentRead& read, const QString& fileName)
{
    const bool word = read.format == DocumentFormat::Docx;
    QString text;
    switch (read.status) {
    // Returns at once, so a successful read never reaches the final arg().
    case ReadStatus::Ok: return {};
    case ReadStatus::CannotOpen: text = QStringLiteral("无法打开“%1”：文件不存在、不可读或是一个文件夹。"); break;
    case ReadStatus::TooLarge:
        text = read.markupLimit
                   ? QStringLiteral("“%1”太大（其中的 XML 嵌套过深或标记过长，超过 %2 的读取上限），没有打开。")
                   : QStringLiteral("“%1”太大（超过 %2），没有打开。");
        // The two-argument arg() fills the lowest placeholders in order: %1 gets "%1" back and %2
        // gets the limit. This keeps %1 free for the file name. A limit of zero or less shows
        // DefaultMaxInputSize instead.
        text = text.arg(QStringLiteral("%1"), ByteSizeText(read.limit > 0 ? read.limit : DefaultMaxInputSize));
        break;
    case ReadStatus::UnknownEncoding:
    case ReadStatus::InvalidBytes:
        text = word ? QStringLiteral("Word 文档“%1”中有不符合 UTF-8 编码的字节，已损坏，无法读取。")
                    : QStringLiteral("“%1”不是 UTF-8、带字节顺序标记的 UTF-16 或 GB18030 编码的文本，没有打开。");
        break;
    case ReadStatus::NotText:
        text = word ? QStringLiteral("Word 文档“%1”的正文中有空字符，已损坏，无法读取。")
                    : QStringLiteral(
                        "“%1”不是文本文件（其中有空字符），没有打开。只能打开 .txt 文本和 Word 文档（.docx）。");
        break;
    case ReadStatus::UnmarkedUtf16:
        text = QStringLiteral(
                   "“%1”像是没有字节顺序标记的 %2 文本，按 GB18030 读会是乱码，没有打开。请另存为 UTF-8 后再打开。")
                   .arg(QStringLiteral("%1"), read.encoding);
        break;
    case ReadStatus::Damaged: text = QStringLiteral("Word 文档“%1”已损坏，无法读取。"); break;
    case ReadStatus::NotWordDocument:
        text = QStringLiteral("“%1”不是 Word 文档，无法读取。只能打开 .txt 文本和 Word 文档（.docx）。");
        break;
    case ReadStatus::Encrypted:
        text = QStringLiteral("Word 文档“%1”设有密码，无法读取。请在 Word 中取消密码后再打开。");
        break;
    case ReadStatus::Unsupported:
        text = word ? QStringLiteral("“%1”是旧版 Word 文档（.doc），无法读取。请在 Word 中另存为 .docx 后再打开。")
                    : QStringLiteral("“%1”的编码（UTF-32）不受支持。请另存为 UTF-8 后再打开。");
        break;
    }
    return text.arg(fileName);
}

}  // namespace vorlane
