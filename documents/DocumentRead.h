#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vorlane {

// Why a document could not be read. Every reader returns one of these as a
// value; none throws.
enum class ReadStatus {
    Ok,
    CannotOpen,       // missing, not permitted, a directory, a read error
    TooLarge,         // past the size limit (of the file, or of the text inside a .docx)
    UnknownEncoding,  // an encoding name that iconv does not know by exactly that name
    InvalidBytes,     // bytes not valid in the encoding (or in none of those tried)
    NotText,          // holds NUL characters: a binary file, or UTF-16 without a byte-order mark
    UnmarkedUtf16,    // valid GB18030 that reads far better as UTF-16 without a byte-order mark (CJK only)
    Damaged,          // a .docx cut short, without word/document.xml or with bad XML in it
    NotWordDocument,  // named .docx but no zip archive at all: a picture, a PDF, a text
    Encrypted,        // a password-protected Word document
    Unsupported,      // a Word 97-2003 .doc, UTF-32 text
};

enum class DocumentFormat { Text, Docx };

// The outcome of reading one document.
struct DocumentRead final {
    ReadStatus status = ReadStatus::Ok;
    // One English line without the file name, for the command line and the
    // log; empty when status is Ok. The window words its own message from status.
    QString message;
    DocumentFormat format = DocumentFormat::Text;
    // The text as read, line breaks as in the file (a .docx gives LF); empty
    // unless status is Ok.
    QString text;
    // Text files: the encoding used, as a canonical name ("UTF-8", "UTF-16LE",
    // "UTF-16BE", "GB18030") or as the caller named it; UnmarkedUtf16: the
    // byte order it seems to be in ("UTF-16LE" or "UTF-16BE"). Empty for a .docx.
    QString encoding;
    // True when a leading byte-order mark chose the encoding (and was dropped).
    bool byteOrderMark = false;
    // InvalidBytes and NotText: the byte offset of the first offending
    // sequence, when it is known (in a .docx: in word/document.xml).
    std::optional<qint64> byteOffset;
    // TooLarge: the limit that was passed, in bytes (0: the default input
    // size limit): of the file or its unpacked text, or, with `markupLimit`,
    // of the memory the XML reader may use (deep nesting, huge tags).
    qint64 limit = 0;
    bool markupLimit = false;
    // A text file whose encoding was detected without a byte-order mark:
    // the other encodings its bytes are valid in as well ("Big5" for one read
    // as GB18030). Not empty: the encoding is only a guess.
    QStringList alsoValidIn = {};

    bool ok() const { return status == ReadStatus::Ok; }
    bool encodingGuessed() const { return !alsoValidIn.isEmpty(); }
};

// Documents larger than this are refused unless the caller sets another
// limit: far above any real patent text (the check handles 50 MB easily),
// far below what would exhaust memory.
inline constexpr qint64 DefaultMaxInputSize = qint64(256) * 1024 * 1024;

}  // namespace vorlane
