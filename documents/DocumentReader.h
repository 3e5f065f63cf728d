#pragma once

#include "documents/DocumentRead.h"
#include "documents/InputLimits.h"

#include <QByteArray>
#include <QString>

namespace vorlane {

struct ReadOptions final {
    // Larger files are refused, and so is a .docx whose text part unpacks to more.
    InputLimits limits;
    // The encoding of a text file; empty: detected (DetectAndDecodeText).
    // Has no effect on a Word document, whose XML declares its own.
    QString encoding;
    // ReadDocumentFile: what it opens besides regular files.
    FileKinds files = FileKinds::Regular;
    // Told the input as it is taken in (see InputAdmission).
    InputAdmission admit;
};

// Reads a document from its bytes. It is a Word document when `fileName`
// ends in ".docx" (any case) or the bytes start as a zip archive or an OLE
// compound file do, which no text file can (their first bytes are control
// characters); anything else is a text file. `fileName` may be empty (standard
// input): then the bytes alone decide.
DocumentRead ReadDocumentBytes(const QByteArray& bytes, const QString& fileName, const ReadOptions& options = {});

// Reads the file at `path` (ReadFileBounded: at most
// options.limits.maxInputSize + 1 bytes of it, options.files) and then its
// document as ReadDocumentBytes does. Never throws.
DocumentRead ReadDocumentFile(const QString& path, const ReadOptions& options = {});

}  // namespace vorlane
