#pragma once

#include "core/analysis/Analysis.h"
#include "core/text/DocumentText.h"
#include "documents/InputLimits.h"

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
    // check, findings and batch: the window's 选项 each switched off, one
    // switch each; see AnalysisOptionsOf.
    bool countParagraphNumbers = false;  // --count-paragraph-numbers: 不计段落编号 off
    bool wholeText = false;              // --whole-text: 从“具体实施方式”起检查 off
    bool noCompoundLabels = false;       // --no-compound-labels: 识别组合标号 off
    bool modeByKeyword = false;          // --mode-by-keyword: 按格式识别权利要求 off
    bool countEveryNumber = false;       // --count-every-number: 只计附图标记 off
    bool noFindings = false;             // --no-findings (check and batch): no findings looked for
    CheckFormat format = CheckFormat::Table;
    // check, findings and batch: the mode the text is read in (--mode),
    // instead of the one read from the text.
    std::optional<DocumentMode> mode;
    // check, findings and batch: one part of an application alone (--part).
    std::optional<DocumentPart> part;
    QString encoding = QStringLiteral("UTF-8");
    InputLimits limits;  // --max-input-size sets every size limit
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

// How check, findings and batch read the text: every option on (as the
// window starts), less those the switches turn off; --strict turns all off.
// The one place the command line's options become an AnalysisOptions.
AnalysisOptions AnalysisOptionsOf(const CommandLine& line);

// The text of --help and of --version, each ending with a line break.
QString HelpText();
QString VersionText();

}  // namespace vorlane
