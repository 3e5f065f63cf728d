// vorlane-cli: the command-line front end over the core. See HelpText().
#include "cli/CliRun.h"

#include <QString>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QStringList arguments;
    // Arguments after the program name are decoded from the local 8-bit encoding.
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    const vorlane::CliOutcome outcome = vorlane::RunCli(arguments);
    // On an error, only the error line is written, to standard error, and no output at all.
    if (!outcome.error.isEmpty()) {
        const QByteArray line = outcome.error.toUtf8() + '\n';
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        return outcome.exitStatus;
    }
    const size_t size = static_cast<size_t>(outcome.output.size());
    // Output is flushed and checked before any notes are written, so a failed write turns the
    // outcome into ExitError.
    if (std::fwrite(outcome.output.constData(), 1, size, stdout) != size || std::fflush(stdout) != 0) {
        std::fputs("cannot write to standard output\n", stderr);
        return vorlane::ExitError;
    }
    if (!outcome.notes.isEmpty()) {
        const QByteArray notes = outcome.notes.toUtf8();
        std::fwrite(notes.constData(), 1, static_cast<size_t>(notes.size()), stderr);
    }
    return outcome.exitStatus;
}
