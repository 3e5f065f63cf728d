/*
 * Reads one command input, from the named file or from standard input when the name is "-", with
 * at most the input size limit read. The bytes are then decoded as a document, and each failure
 * status becomes a CliError that names the source. ReadInputFile keeps only the text of what
 * ReadInputDocument returns.
 */
#include "cli/InputFile.h"

#include "cli/CliError.h"
#include "cli/CommandLine.h"
#include "documents/BoundedRead.h"
#include "documents/DocumentReader.h"

#include <QFile>

#include <cstdio>

namespace vorlane {

InputDocument ReadInputDocument(const QString& file, const CommandLine& line, const InputAdmission& admit)
{
    const ReadOptions options{line.limits, line.encoding, FileKinds::AlsoStreams, admit};
    const bool standardInput = file == u"-";
    const QString shownName = standardInput ? QStringLiteral("standard input") : QStringLiteral("\"%1\"").arg(file);
    BoundedBytes bytes;
    if (standardInput) {
        QFile input;
        // Standard input is opened by its descriptor and unbuffered, so the bounded read takes the
        // stream as it arrives. If opening fails, a CannotOpen status goes down the same path as a
        // file that cannot be opened.
        if (input.open(fileno(stdin), QIODevice::ReadOnly | QIODevice::Unbuffered))
            bytes = ReadBounded(input, options.limits.maxInputSize, admit);
        else
            bytes = BoundedBytes{ReadStatus::CannotOpen, input.errorString(), {}};
    } else {
        bytes = ReadFileBounded(file, options.limits.maxInputSize, options.files, admit);
    }
    DocumentRead read;
    if (bytes.status == ReadStatus::Ok)
        read = ReadDocumentBytes(bytes.bytes, standardInput ? QString() : file, options);
    else
        read = DocumentRead{bytes.status, bytes.message, {}, {}, {}, false, {}};
    switch (read.status) {
    case ReadStatus::Ok: return {std::move(bytes.bytes), std::move(read.text), read.format == DocumentFormat::Docx};
    case ReadStatus::CannotOpen: throw CliError(QStringLiteral("cannot read %1: %2").arg(shownName, read.message));
    case ReadStatus::TooLarge:
        // A size failure flagged as a markup limit is not the input-size limit, so it falls
        // through to the plain message without the --max-input-size hint.
        if (read.markupLimit)
            break;
        throw CliError(QStringLiteral("%1: %2 (see --max-input-size)").arg(shownName, read.message));
    default: break;
    }
    throw CliError(QStringLiteral("%1: %2").arg(shownName, read.message));
}

QString ReadInputFile(const QString& file, const CommandLine& line, const InputAdmission& admit)
{
    return ReadInputDocument(file, line, admit).text;
}

}  // namespace vorlane
