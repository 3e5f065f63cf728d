#pragma once

#include <QString>

class QFileDevice;

namespace vorlane {

// The operating system's reason for a failed file operation, in Chinese:
// `file`'s error text with the C library's English wording of the common
// causes (no such file, no permission, disk full, read-only file system, …)
// told in our own words. A text of another kind is kept as it is.
QString SystemErrorText(const QFileDevice& file);
QString SystemErrorText(const QString& errorText);

}  // namespace vorlane
