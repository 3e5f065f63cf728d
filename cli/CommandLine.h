#pragma once

#include "core/text/DocumentText.h"
#include "documents/DocumentRead.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vorlane {

enum class CliCommand {
    None,
    Check,
    Legend,
    Summary,
    Embodiment,
    Normalize,
    FindLegend,
    TidyLegend,
    Findings,
    Batch,
    Annotate
};
enum class CheckFormat { Table, Json, Html };

// The parsed arguments of vorlane-cli. A file name "-" stands for standard input.
struct CommandLine final {
    bool help = false;
    bool version = false;
    CliCommand command = CliCommand::None;
    QString textFile;
    QString legendFile;  // check, findings; batch: the legend of every document that brings none
    // check, findings: the legend is the one found in the text (no --legend);
    // batch: the same for every document that brings no legend.
    bool legendFromText = false;
    // check and batch: exactly the program's own check: the legend read by
    // the program's reader, paragraph numbers counted, the whole text
    // checked, labels as digit runs only; no findings.
    bool strict = false;
    CheckFormat format = CheckFormat::Table;
    // check, findings and batch: the mode the text is read in (--mode),
    // instead of the one read from the text.
    std::optional<DocumentMode> mode;
    QString encoding = QStringLiteral("UTF-8");
    qint64 maxInputSize = DefaultMaxInputSize;  // bytes; larger input files are refused
    // batch only: threads (0: one per core); the documents are the files
    // `files` (--files) or listed in `filesFrom`, else the lines of standard input.
    int jobs = 0;
    bool batchFiles = false;
    QStringList files;
    QString filesFrom;
    // annotate only: the copy's path (-o; "-": standard output; empty: beside
    // the input), and what it holds besides the findings.
    QString outputFile;
    bool highlight = false;
    bool commentSuspects = false;
    bool commentRows = false;
};

// Parses the arguments after the program name. "--help" or "--version"
// anywhere wins over every other argument; otherwise any fault (unknown
// option or command, a missing or surplus argument, an option of another
// command) throws CliError.
CommandLine ParseCommandLine(const QStringList& arguments);

// The text of --help and of --version, each ending with a line break.
QString HelpText();
QString VersionText();

}  // namespace vorlane
