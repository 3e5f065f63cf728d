#pragma once

#include <QByteArray>
#include <QString>

namespace vorlane {

// Writes `bytes` to `path` through QSaveFile: the file is replaced whole or
// not at all. Returns an empty string on success, otherwise a message for
// the user naming the file and the reason.
QString WriteReportFile(const QString& path, const QByteArray& bytes);

}  // namespace vorlane
