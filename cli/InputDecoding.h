#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vorlane {

// The outcome of decoding the bytes of an input file.
struct DecodedText final {
    QString text;
    // Set when the bytes are not valid in the encoding: the 0-based offset of
    // the first byte of the first invalid (or incomplete) sequence.
    std::optional<qsizetype> invalidAt;
};

// True for the names of UTF-8 ("UTF-8", "utf8", ...), which is decoded here;
// every other encoding goes through iconv.
bool IsUtf8Name(const QString& encoding);

// Decodes `bytes` in `encoding` (UTF-8, GB18030, or any name iconv knows) and
// drops a leading byte-order mark (U+FEFF). Bytes are never replaced: the
// first invalid sequence stops the decoding and is reported. Throws CliError
// when the encoding is unknown.
DecodedText DecodeBytes(const QByteArray& bytes, const QString& encoding);

// The bytes of `file` ("-": standard input) decoded by DecodeBytes. Throws
// CliError, naming the file, when it cannot be read or holds invalid bytes.
QString ReadInputFile(const QString& file, const QString& encoding);

}  // namespace vorlane
