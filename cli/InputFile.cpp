#include "cli/InputFile.h"

#include "cli/CliError.h"
#include "cli/CommandLine.h"
#include "documents/BoundedRead.h"
#include "documents/DocumentReader.h"

#include <QFile>

#include <cstdio>

namespace vorlane {

QString ReadInputFile(const QString& file, const CommandLine& line, const InputAdmission& admit)
{
    const ReadOptions options{line.limits, line.encoding, FileKinds::AlsoStreams, admit};
    const bool standardInput = file == u"-";
    const QString shownName = standardInput ? QStringLiteral("standard input") : QStringLiteral("\"%1\"").arg(file);
    DocumentRead read;
    if (standardInput) {
        QFile input;
        BoundedBytes bytes;
        if (input.open(fileno(stdin), QIODevice::ReadOnly | QIODevice::Unbuffered))
            bytes = ReadBounded(input, options.limits.maxInputSize);
        else
            bytes = BoundedBytes{ReadStatus::CannotOpen, input.errorString(), {}};
        if (bytes.status == ReadStatus::Ok)
            read = ReadDocumentBytes(bytes.bytes, {}, options);
        else
            read = DocumentRead{bytes.status, bytes.message, {}, {}, {}, false, {}};
    } else {
        read = ReadDocumentFile(file, options);
    }
    switch (read.status) {
    case ReadStatus::Ok: return read.text;
    case ReadStatus::CannotOpen: throw CliError(QStringLiteral("cannot read %1: %2").arg(shownName, read.message));
    case ReadStatus::TooLarge:
        throw CliError(QStringLiteral("%1: %2 (see --max-input-size)").arg(shownName, read.message));
    default: break;
    }
    throw CliError(QStringLiteral("%1: %2").arg(shownName, read.message));
}

}  // namespace vorlane
