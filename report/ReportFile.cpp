/*
 * Writes a report file all at once and turns any failure into a message for the user.
 */
#include "report/ReportFile.h"

#include "core/system/SystemErrorText.h"

#include <QDir>
#include <QSaveFile>

namespace vorlane {

QString WriteReportFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    const auto failed = [&] {
        return QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(path), SystemErrorText(file));
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed();
    if (file.write(bytes) != bytes.size()) {
        // The message is built before cancelWriting, while the file still carries the error of the
        // write.
        const QString message = failed();
        file.cancelWriting();
        return message;
    }
    if (!file.commit())
        return failed();
    return {};
}

}  // namespace vorlane
