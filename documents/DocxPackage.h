#pragma once

#include "documents/DocumentRead.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vorlane {

inline constexpr char DocxDocumentPart[] = "word/document.xml";

// The failures every reader of a Word file gives alike.
DocumentRead DocxFailure(ReadStatus status, const QString& message);
DocumentRead DocxDamaged(const QString& what);

// True when `bytes` start as a zip archive or an OLE compound file does.
bool IsWordContainer(const QByteArray& bytes);

// What `bytes` are when they cannot be a .docx at all: an OLE file (a
// Word 97-2003 .doc, or an encrypted .docx), or no zip archive (a picture,
// a PDF, a text renamed .docx). Nothing when they start as a zip archive.
std::optional<DocumentRead> NotADocx(const QByteArray& bytes);

// One part of a package, by its name in the archive.
struct DocxPart final {
    QString part;
    QByteArray bytes;
};

// A copy of the zip archive `original` (empty: a new archive) with the
// `replaced` parts put in (added when it has none of that name), deflated;
// every other part's packed bytes are copied as they are. Nothing, and
// `error` set, when libzip fails.
std::optional<QByteArray> PackDocx(const QByteArray& original, const std::vector<DocxPart>& replaced, QString& error);

// The parts of a .docx held in memory (libzip behind one class).
class DocxPackage final {
public:
    // Opens the archive in `bytes`, which must outlive the package; a
    // damaged archive, or one without word/document.xml, gives the failure.
    static std::unique_ptr<DocxPackage> Open(const QByteArray& bytes, std::optional<DocumentRead>& failure);
    ~DocxPackage();
    DocxPackage(const DocxPackage&) = delete;
    DocxPackage& operator=(const DocxPackage&) = delete;

    // True when the archive holds the part (names compared in any case).
    bool has(const QString& part) const;
    // The part's bytes unpacked, in pieces to `take` (false: stop), and a
    // last call with `last` set. More than `maxSize` unpacked bytes give
    // TooLarge: the archive's claim of a size is checked, then the bytes
    // as they come. An encrypted part gives Encrypted, a broken one Damaged.
    std::optional<DocumentRead> stream(const QString& part, qint64 maxSize,
                                       const std::function<bool(const char*, qsizetype, bool last)>& take) const;
    // The part whole, with the same bound.
    std::optional<DocumentRead> read(const QString& part, qint64 maxSize, QByteArray& bytes) const;

private:
    struct Archive;
    DocxPackage();
    std::unique_ptr<Archive> m_archive;
};

}  // namespace vorlane
