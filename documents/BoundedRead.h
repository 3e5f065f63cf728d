#pragma once

#include "documents/DocumentRead.h"
#include "documents/InputLimits.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace vorlane {

// The bytes of a file or stream, read with a bound.
struct BoundedBytes final {
    ReadStatus status = ReadStatus::Ok;  // Ok, CannotOpen or TooLarge
    QString message;                     // without the file name; empty when Ok
    QByteArray bytes;
};

// Reads all of `device` (open for reading) but never more than `limit` + 1
// bytes: one byte past the limit is enough to refuse the input, so an
// endless stream (/dev/zero, a pipe) costs at most the limit in memory.
// `admit`, when set, is told the bytes as they are read, a piece at a time;
// given `expectedSize` (a regular file's), which also sizes the buffer once,
// it is told that size before anything is read.
BoundedBytes ReadBounded(QIODevice& device, qint64 limit, const InputAdmission& admit = {}, qint64 expectedSize = -1);

// Opens the file at `path` without waiting (a named pipe without a writer
// does not hold the caller) and reads it with ReadBounded. A directory, and
// with FileKinds::Regular anything but a regular file, is refused as
// CannotOpen; a regular file whose size exceeds the limit is refused before
// it is read.
BoundedBytes ReadFileBounded(const QString& path, qint64 limit, FileKinds kinds = FileKinds::Regular,
                             const InputAdmission& admit = {});

// "256 MiB", "3 KiB", "100 bytes": a size for messages.
QString ByteSizeText(qint64 bytes);

// Parses a size given by a person: plain bytes ("1048576") or a number with
// the binary suffix K, M or G (also KB/KiB, ..., any case): "512K", "256M".
// Nothing for anything else, zero, or past the largest signed 64-bit value.
std::optional<qint64> ParseByteSize(const QString& text);

}  // namespace vorlane
