#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vorlane {

// Exit statuses of vorlane-cli.
enum CliExit : int {
    ExitSuccess = 0,      // done; for check: every legend row Ok, no suspect, no finding
    ExitCheckFailed = 1,  // check: a row not Ok, a suspect or a finding; findings: a finding
    ExitError = 2,        // error: one line on standard error, no output
};

// Everything one run produces; the caller writes it out.
struct CliOutcome final {
    int exitStatus = ExitSuccess;
    QByteArray output;          // standard output, exactly these bytes
    QString error;              // one line for standard error (no line break); empty when none
    QString notes = QString();  // when there is no error: lines for standard error, each ended by a line break
};

// Runs vorlane-cli with the arguments after the program name. Standard
// input is read only for a file named "-". Never throws.
CliOutcome RunCli(const QStringList& arguments);

}  // namespace vorlane
