#pragma once

#include "documents/InputLimits.h"

#include <QByteArray>
#include <QString>

namespace vorlane {

struct CommandLine;

// The text of an input file ("-": standard input) of `line`'s command,
// through the documents library: a Word document (.docx by name, or by its
// zip signature) or a text file in line.encoding, with one leading
// byte-order mark dropped; never more than line.limits.maxInputSize bytes
// are read. Named pipes and devices are read as files are. `admit` is told
// the input of a file as it is read.
// Throws CliError, naming the file, when it cannot be read, is too large,
// damaged, encrypted, holds bytes not valid in the encoding or NUL bytes.
QString ReadInputFile(const QString& file, const CommandLine& line, const InputAdmission& admit = {});

// An input file read as ReadInputFile reads it, with its bytes: a Word
// document's text is that of `bytes` as ReadDocx gives it.
struct InputDocument final {
    QByteArray bytes;
    QString text;
    bool word = false;
};
InputDocument ReadInputDocument(const QString& file, const CommandLine& line, const InputAdmission& admit = {});

}  // namespace vorlane
