/*
 * Turns bytes or a file path into a DocumentRead. Word documents go to the .docx reader with the
 * unpacked-size limit; everything else is decoded as text, by the named encoding or by detection.
 * Memory exhaustion while reading becomes TooLarge.
 */
#include "documents/DocumentReader.h"

#include "documents/BoundedRead.h"
#include "documents/DocxReader.h"
#include "documents/TextDecoding.h"

#include <new>

namespace vorlane {

DocumentRead ReadDocumentBytes(const QByteArray& bytes, const QString& fileName, const ReadOptions& options)
{
    try {
        if (fileName.endsWith(u".docx", Qt::CaseInsensitive) || LooksLikeWordFile(bytes))
            return ReadDocx(bytes, options.limits.maxUnpackedSize, options.admit);
        DocumentRead read =
            options.encoding.isEmpty() ? DetectAndDecodeText(bytes) : DecodeText(bytes, options.encoding);
        read.format = DocumentFormat::Text;
        return read;
    } catch (const std::bad_alloc&) {
        DocumentRead read;
        read.status = ReadStatus::TooLarge;
        read.message = QStringLiteral("not enough memory to read it");
        return read;
    }
}

DocumentRead ReadDocumentFile(const QString& path, const ReadOptions& options)
{
    BoundedBytes file = ReadFileBounded(path, options.limits.maxInputSize, options.files, options.admit);
    // Only the status and message carry over; the path then serves as the file name, so its
    // extension can choose the .docx reader.
    if (file.status != ReadStatus::Ok) {
        DocumentRead read;
        read.status = file.status;
        read.message = file.message;
        return read;
    }
    return ReadDocumentBytes(file.bytes, path, options);
}

}  // namespace vorlane
