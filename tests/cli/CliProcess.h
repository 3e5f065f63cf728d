#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace vorlane::test {

// One run of the built vorlane-cli (VORLANE_CLI).
struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs vorlane-cli with `arguments`, `input` on its standard input.
inline CliRun RunCli(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.setProgram(QStringLiteral(VORLANE_CLI));
    process.setArguments(arguments);
    process.start();
    EXPECT_TRUE(process.waitForStarted(30000)) << "cannot start " VORLANE_CLI;
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return CliRun{process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

}  // namespace vorlane::test
