#pragma once

#include "documents/DocumentRead.h"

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
BoundedBytes ReadBounded(QIODevice& device, qint64 limit);

// Opens and reads the file at `path` with ReadBounded. A regular file whose
// size is known to exceed the limit is refused before it is read.
BoundedBytes ReadFileBounded(const QString& path, qint64 limit);

// "256 MiB", "3 KiB", "100 bytes": a size for messages.
QString ByteSizeText(qint64 bytes);

// Parses a size given by a person: plain bytes ("1048576") or a number with
// the binary suffix K, M or G (also KB/KiB, ..., any case): "512K", "256M".
// Nothing for anything else, zero, or past the largest signed 64-bit value.
std::optional<qint64> ParseByteSize(const QString& text);

}  // namespace vorlane
