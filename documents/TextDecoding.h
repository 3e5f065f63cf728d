#pragma once

#include "documents/DocumentRead.h"

#include <QByteArray>
#include <QString>

namespace vorlane {

// True for the names of UTF-8 ("UTF-8", "utf8", ...), which is decoded here;
// every other named encoding goes through iconv.
bool IsUtf8Name(const QString& encoding);

// True when DecodeText takes `encoding`: a UTF-8 name, or a name that iconv
// knows exactly as given (see DecodeText).
bool IsKnownEncoding(const QString& encoding);

// Decodes the bytes of a text file in the named `encoding` (UTF-8, GB18030
// or any name iconv knows by exactly that name: no spaces, no "//" suffix,
// nothing iconv would strip to fall back on the locale's encoding) and drops
// one leading byte-order mark. Bytes are never replaced: the first invalid or
// incomplete sequence is reported as InvalidBytes with its offset. A NUL
// character gives NotText.
DocumentRead DecodeText(const QByteArray& bytes, const QString& encoding);

// Decodes the bytes of a text file whose encoding is not named: a byte-order
// mark decides (UTF-8, UTF-16LE, UTF-16BE; UTF-32 is refused); without one
// the bytes are tried as strict UTF-8, then as GB18030, which also reads GBK
// and GB2312 files. `encoding` of the result says which one was used. NUL
// bytes without a byte-order mark give NotText: a binary file, or UTF-16
// saved without its mark. UTF-16 without a mark that holds no NUL byte
// (Chinese only) may be valid GB18030 too; when its bytes read as UTF-16
// are nearly all Chinese it gives UnmarkedUtf16, not GB18030 garbage.
// GB18030 without its mark is a guess: `alsoValidIn` of the result names
// Big5 when the bytes are valid in it too (Chinese in GB2312 nearly always
// is, so a Big5 file reads as GB18030 garbage).
DocumentRead DetectAndDecodeText(const QByteArray& bytes);

}  // namespace vorlane
