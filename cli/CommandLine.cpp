/*
 * Turns the arguments after the program name into one CommandLine and rejects every combination a
 * command cannot use, each time by throwing CliError with a one-line message. ParseCommandLine
 * works in three passes: a scan for --help and --version, a loop that sorts arguments into options
 * and positionals, and per-command checks once the first positional has chosen the command. The
 * loop records which options were given explicitly, because a CommandLine field's default cannot
 * tell "not given" from "given with the default". AnalysisOptionsOf later maps the parsed switches
 * to the core's AnalysisOptions, and VersionText and HelpText supply the texts that RunCli prints
 * for --version and --help.
 */
#include "cli/CommandLine.h"

#include "cli/CliError.h"
#include "core/text/DocumentMode.h"
#include "documents/BoundedRead.h"
#include "documents/TextDecoding.h"

#include <optional>

#ifndef VORLANE_VERSION
// VersionText pastes this macro between two string literals, so any value given by the build must
// itself be a string literal.
#define VORLANE_VERSION "unknown"
#endif

namespace vorlane {

namespace {

// Matching is exact and case-sensitive: "Check" or "check " yields nullopt, which ParseCommandLine
// reports as an unknown command. CliCommand::None is never returned, so a parsed line always
// carries a real command.
std::optional<CliCommand> CommandNamed(const QString& name)
{
    if (name == u"check")
        return CliCommand::Check;
    if (name == u"legend")
        return CliCommand::Legend;
    if (name == u"summary")
        return CliCommand::Summary;
    if (name == u"embodiment")
        return CliCommand::Embodiment;
    if (name == u"normalize")
        return CliCommand::Normalize;
    if (name == u"find-legend")
        return CliCommand::FindLegend;
    if (name == u"tidy-legend")
        return CliCommand::TidyLegend;
    if (name == u"findings")
        return CliCommand::Findings;
    if (name == u"batch")
        return CliCommand::Batch;
    if (name == u"annotate")
        return CliCommand::Annotate;
    return std::nullopt;
}

// The options that take a value, in either form "--name VALUE" or "--name=VALUE".
bool TakesValue(const QString& name)
{
    // Only these names may take a value. Any other option that reaches this test is reported as
    // unknown, including a switch written with "=value" that no earlier branch accepted.
    return name == u"--legend" || name == u"--format" || name == u"--encoding" || name == u"--max-input-size"
           || name == u"-j" || name == u"--jobs" || name == u"--files-from" || name == u"-o" || name == u"--output"
           || name == u"--mode" || name == u"--part";
}

// The switch of how check, findings and batch read the text named `name`,
// null for any other option.
bool* ReadingSwitch(CommandLine& line, const QString& name)
{
    // Returns a pointer into `line`, so the caller can set the matching field to true without a
    // second list of names. A null result lets the option fall through to the value-taking
    // options.
    if (name == u"--count-paragraph-numbers")
        return &line.countParagraphNumbers;
    if (name == u"--whole-text")
        return &line.wholeText;
    if (name == u"--no-compound-labels")
        return &line.noCompoundLabels;
    if (name == u"--mode-by-keyword")
        return &line.modeByKeyword;
    if (name == u"--count-every-number")
        return &line.countEveryNumber;
    if (name == u"--no-findings")
        return &line.noFindings;
    // Null is also what an option of batch or annotate would get, but those are handled earlier in
    // the loop and never get here.
    return nullptr;
}

// The most threads -j accepts.
constexpr int MaxJobs = 1024;

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    // --help and --version win over everything, faults included.
    CommandLine line;
    // The scan stops at "--", so a file literally named "--help" can still be given after it. It
    // looks at every argument before any parsing, which is why an unknown option beside --help is
    // never reported.
    for (const QString& argument : arguments) {
        if (argument == u"--")
            break;
        if (argument == u"--help" || argument == u"-h")
            line.help = true;
        else if (argument == u"--version")
            line.version = true;
    }
    // Returning here leaves command as None and every other field at its default; RunCli tests
    // help and version before it looks at the command.
    if (line.help || line.version)
        return line;

    // Collects the command name and the file names in order. Options may stand before, between or
    // after them, so the command is only known once the loop has finished.
    QStringList positional;
    // These flags record what was typed, as opposed to a field's value: --format table leaves
    // line.format at its default value but still sets formatGiven, so commands without --format
    // can reject it.
    bool legendGiven = false;
    bool formatGiven = false;
    bool strictGiven = false;
    bool fromTextGiven = false;
    // Set by both --mode and --part, since both are options of check, findings and batch only.
    bool modeGiven = false;
    // Only the last such switch is kept, so the error names a single option even when several were
    // given.
    QString readingOption;   // the last switch of how the text is read, for the message when a command has none
    QString batchOption;     // the last option of batch only, for the message when another command has it
    QString annotateOption;  // the same for annotate
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" names standard input and is a positional, not an option. After "--" every
        // argument is positional, including a later "--".
        if (optionsEnded || argument == u"-" || !argument.startsWith(u'-')) {
            positional.append(argument);
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        // A plain switch with no value. It is recorded in batchOption so that any command other
        // than batch can reject it after the loop.
        if (argument == u"--files") {
            line.batchFiles = true;
            batchOption = argument;
            continue;
        }
        // The conditional expression yields a reference to one of the three fields, which is then
        // set to true. These switches are compared whole, so a form with "=value" does not match
        // here.
        if (argument == u"--highlight" || argument == u"--comment-suspects" || argument == u"--comment-rows") {
            (argument == u"--highlight"          ? line.highlight
             : argument == u"--comment-suspects" ? line.commentSuspects
                                                 : line.commentRows) = true;
            annotateOption = argument;
            continue;
        }
        QString name = argument;
        std::optional<QString> value;
        // Only long options split at '=': "--format=json" gives name "--format" and value "json",
        // and "--legend=" gives an empty value that the --legend branch rejects. "-j8" gives name
        // "-j" and value "8"; other short options are never split, so "-o=x" is looked up as the
        // name "-o=x".
        if (const qsizetype equals = argument.indexOf(u'='); argument.startsWith(u"--") && equals > 0) {
            name = argument.left(equals);
            value = argument.mid(equals + 1);
        } else if (argument.startsWith(u"-j") && argument.size() > 2) {
            name = QStringLiteral("-j");
            value = argument.mid(2);
        }
        // Both are plain switches, so an attached "=value" is an error. The paired conditional
        // expressions set the field and its "given" flag together.
        if (name == u"--legend-from-text" || name == u"--strict") {
            if (value)
                throw CliError(QStringLiteral("option %1 takes no value").arg(name));
            (name == u"--strict" ? line.strict : line.legendFromText) = true;
            (name == u"--strict" ? strictGiven : fromTextGiven) = true;
            continue;
        }
        // A reading switch is accepted here for every command; whether the command can use one is
        // decided after the loop, from readingOption.
        if (bool* reading = ReadingSwitch(line, name)) {
            if (value)
                throw CliError(QStringLiteral("option %1 takes no value").arg(name));
            *reading = true;
            readingOption = name;
            continue;
        }
        if (!TakesValue(name))
            throw CliError(QStringLiteral("unknown option: %1 (see vorlane-cli --help)").arg(name));
        // Without an attached value the next argument is taken whatever it looks like, so in
        // "--legend --strict" the legend file is named "--strict". A value-taking option as the
        // last argument is an error.
        if (!value) {
            if (i + 1 >= arguments.size())
                throw CliError(QStringLiteral("option %1 needs a value").arg(name));
            value = arguments[++i];
        }
        // An empty name is rejected here because later code treats an empty legendFile as "no
        // --legend" (ReadLegend in CliRun.cpp).
        if (name == u"--legend") {
            if (value->isEmpty())
                throw CliError(QStringLiteral("option --legend needs a file name"));
            line.legendFile = *value;
            legendGiven = true;
        } else if (name == u"--format") {
            // Only these three lower-case words are accepted. Which commands may use html is
            // checked after the loop, since the command is not known yet.
            if (*value == u"table")
                line.format = CheckFormat::Table;
            else if (*value == u"json")
                line.format = CheckFormat::Json;
            else if (*value == u"html")
                line.format = CheckFormat::Html;
            else
                throw CliError(QStringLiteral("unknown format: %1 (use table, json or html)").arg(*value));
            formatGiven = true;
        } else if (name == u"--mode") {
            // ModeOfWord gives an empty result for a word it does not know, and that empty result
            // is the test for the error.
            line.mode = ModeOfWord(*value);
            if (!line.mode)
                throw CliError(QStringLiteral("unknown mode: %1 (use claims or description)").arg(*value));
            modeGiven = true;
        } else if (name == u"--part") {
            // PartOfWord may give other parts, but only claims, description and abstract may be
            // checked alone, so any other result is refused.
            line.part = PartOfWord(*value);
            if (line.part != DocumentPart::Claims && line.part != DocumentPart::Description
                && line.part != DocumentPart::Abstract)
                throw CliError(QStringLiteral("unknown part: %1 (use claims, description or abstract)").arg(*value));
            // Sharing modeGiven with --mode means one later test covers both; its message says
            // --part whenever line.part is set.
            modeGiven = true;
        } else if (name == u"-j" || name == u"--jobs") {
            bool ok = false;
            // toInt fails on anything that is not a whole number, so "-j 4x" and "-j ''" are
            // refused. With MaxJobs 1024, "-j 0" and "--jobs=2000" are out of range, while "-j
            // 1024" is accepted.
            const int jobs = value->toInt(&ok);
            if (!ok || jobs < 1 || jobs > MaxJobs)
                throw CliError(QStringLiteral("option %1 needs a number of threads from 1 to %2: %3")
                                   .arg(name)
                                   .arg(MaxJobs)
                                   .arg(*value));
            line.jobs = jobs;
            batchOption = name;
        } else if (name == u"-o" || name == u"--output") {
            if (value->isEmpty())
                throw CliError(QStringLiteral("option %1 needs a file name").arg(name));
            line.outputFile = *value;
            // Recorded as an annotate-only option; the output name itself is used only by
            // Annotate.
            annotateOption = name;
        } else if (name == u"--files-from") {
            if (value->isEmpty())
                throw CliError(QStringLiteral("option --files-from needs a file name"));
            line.filesFrom = *value;
            batchOption = name;
        } else if (name == u"--max-input-size") {
            // ParseByteSize reads plain bytes or a number with K, M or G. The single size becomes
            // every input limit through InputLimits::AllAt, as the help describes it for files and
            // batch lines alike.
            const std::optional<qint64> size = ParseByteSize(*value);
            if (!size)
                throw CliError(
                    QStringLiteral("option --max-input-size needs a size in bytes, or with K, M or G: %1").arg(*value));
            line.limits = InputLimits::AllAt(*size);
        } else {
            if (value->isEmpty())
                throw CliError(QStringLiteral("option --encoding needs an encoding name"));
            // The name is checked now, so an unknown encoding fails before any file is opened.
            if (!IsKnownEncoding(*value))
                throw CliError(QStringLiteral("unknown encoding: %1").arg(*value));
            line.encoding = *value;
        }
    }

    // The command is the first positional, wherever options stand: "--format json check --legend
    // l.txt t.txt" is check.
    if (positional.isEmpty())
        throw CliError(QStringLiteral("no command given (see vorlane-cli --help)"));
    const std::optional<CliCommand> command = CommandNamed(positional.first());
    if (!command)
        throw CliError(QStringLiteral("unknown command: %1 (see vorlane-cli --help)").arg(positional.first()));
    line.command = *command;
    // Batch is validated on its own and returns early: it has no TEXT_FILE, and its documents come
    // from standard input or from --files or --files-from.
    if (line.command == CliCommand::Batch) {
        if (formatGiven)
            throw CliError(
                QStringLiteral("batch: --format is an option of check and findings only (batch writes JSON Lines)"));
        if (line.batchFiles && !line.filesFrom.isEmpty())
            throw CliError(QStringLiteral("batch: give either --files or --files-from"));
        if (line.legendFromText && legendGiven)
            throw CliError(QStringLiteral("batch: give either --legend or --legend-from-text, not both"));
        // --strict needs a legend read by the program's own reader. That rules out
        // --legend-from-text, and also --files or --files-from without --legend, because those
        // documents would then take their legend from their own text.
        if (line.strict && (line.legendFromText || ((line.batchFiles || !line.filesFrom.isEmpty()) && !legendGiven)))
            throw CliError(QStringLiteral("batch: --strict reads legends with the program's reader only; "
                                          "give --legend instead of taking the legend from the text"));
        // With --files every positional after the command is a document, so "batch --files a.txt
        // b.txt" gives files a.txt and b.txt.
        if (line.batchFiles) {
            line.files = positional.mid(1);
            if (line.files.isEmpty())
                throw CliError(QStringLiteral("batch: --files needs at least one file"));
            // An empty argument ("") among the files is refused here rather than failing later as
            // an unreadable file.
            if (line.files.contains(QString()))
                throw CliError(QStringLiteral("batch: a file name is empty"));
        } else if (positional.size() > 1) {
            // Without --files, only the word batch may stand as a positional; the first extra
            // argument is named in the message.
            throw CliError(QStringLiteral("batch: unexpected argument: %1 (documents come as JSON Lines on standard "
                                          "input; --files names files)")
                               .arg(positional[1]));
        }
        return line;
    }
    // Batch returned above, so any option recorded in batchOption is now misplaced. The message
    // names the last batch option given.
    if (!batchOption.isEmpty())
        throw CliError(QStringLiteral("%1: %2 is an option of batch only").arg(positional.first(), batchOption));
    if (!annotateOption.isEmpty() && line.command != CliCommand::Annotate)
        throw CliError(QStringLiteral("%1: %2 is an option of annotate only").arg(positional.first(), annotateOption));
    // Every remaining command takes exactly one file. The first extra argument is the one named in
    // the error.
    if (positional.size() < 2)
        throw CliError(QStringLiteral("%1: missing TEXT_FILE (use - for standard input)").arg(positional.first()));
    if (positional.size() > 2)
        throw CliError(QStringLiteral("%1: too many arguments: %2").arg(positional.first(), positional[2]));
    line.textFile = positional[1];
    // An empty name is refused now instead of later as a file that cannot be opened.
    if (line.textFile.isEmpty())
        throw CliError(QStringLiteral("%1: the file name is empty").arg(positional.first()));

    const QString commandName = positional.first();
    // Batch also takes --mode and --part but has already returned, which is why it is named in the
    // message without being tested here.
    if (modeGiven && line.command != CliCommand::Check && line.command != CliCommand::Findings)
        throw CliError(QStringLiteral("%1: %2 is an option of check, findings and batch only")
                           .arg(commandName, line.part ? QStringLiteral("--part") : QStringLiteral("--mode")));
    // find-legend and tidy-legend read no legend of their own. --legend wins the message over
    // --strict, and --strict over --legend-from-text, when several were given.
    if (line.command == CliCommand::FindLegend || line.command == CliCommand::TidyLegend) {
        if (legendGiven || strictGiven || fromTextGiven) {
            const QString option = legendGiven   ? QStringLiteral("--legend")
                                   : strictGiven ? QStringLiteral("--strict")
                                                 : QStringLiteral("--legend-from-text");
            const QString of =
                option == u"--strict" ? QStringLiteral("check and batch") : QStringLiteral("check, findings and batch");
            throw CliError(QStringLiteral("%1: %2 is an option of %3 only").arg(commandName, option, of));
        }
        // table and json stay allowed here; RecognizedOutput in CliRun.cpp writes plain text for
        // any format other than json.
        if (line.format == CheckFormat::Html)
            throw CliError(QStringLiteral("%1: --format html is a format of check only").arg(commandName));
        return line;
    }
    // Annotate checks its document like check does, and it allows --strict and the reading
    // switches, but not --no-findings or --format.
    if (line.command == CliCommand::Annotate) {
        if (line.legendFromText && legendGiven)
            throw CliError(QStringLiteral("annotate: give either --legend or --legend-from-text, not both"));
        if (line.legendFromText && line.strict)
            throw CliError(QStringLiteral("annotate: --strict reads the legend with the program's reader only; "
                                          "give --legend instead of --legend-from-text"));
        if (line.noFindings)
            throw CliError(QStringLiteral("annotate: --no-findings is an option of check and batch only"));
        if (formatGiven)
            throw CliError(
                QStringLiteral("annotate: --format is an option of check, findings, find-legend and tidy-legend only"));
        // Both files would be read from the same stream, so the second read would find nothing.
        if (legendGiven && line.legendFile == u"-" && line.textFile == u"-")
            throw CliError(QStringLiteral(
                "annotate: standard input can be read only once; give the legend or the document as a file"));
        // Without -o the copy's path is derived from the document's name, and standard input has
        // no name to derive it from.
        if (line.textFile == u"-" && line.outputFile.isEmpty())
            throw CliError(QStringLiteral("annotate: give -o OUTPUT.docx (or -o - for standard output) when the "
                                          "document comes on standard input"));
    } else if (line.command == CliCommand::Check || line.command == CliCommand::Findings) {
        if (line.legendFromText && legendGiven)
            throw CliError(QStringLiteral("%1: give either --legend or --legend-from-text, not both").arg(commandName));
        if (line.command == CliCommand::Findings && strictGiven)
            throw CliError(QStringLiteral("findings: --strict is an option of check and batch only"));
        if (line.command == CliCommand::Findings && line.noFindings)
            throw CliError(QStringLiteral("findings: --no-findings is an option of check and batch only"));
        if (line.command == CliCommand::Findings && line.format == CheckFormat::Html)
            throw CliError(QStringLiteral("findings: --format html is a format of check only"));
        if (line.legendFromText && line.strict)
            throw CliError(QStringLiteral("check: --strict reads the legend with the program's reader only; "
                                          "give --legend instead of --legend-from-text"));
        // Findings may run without any legend; check needs either --legend or --legend-from-text.
        if (line.command == CliCommand::Check && !legendGiven && !line.legendFromText)
            throw CliError(QStringLiteral("check: missing --legend LEGEND_FILE"));
        if (legendGiven && line.legendFile == u"-" && line.textFile == u"-")
            throw CliError(
                QStringLiteral("%1: standard input can be read only once; give the legend or the text as a file")
                    .arg(commandName));
    } else if (legendGiven || formatGiven || strictGiven || fromTextGiven || !readingOption.isEmpty()) {
        const QString option = legendGiven     ? QStringLiteral("--legend")
                               : formatGiven   ? QStringLiteral("--format")
                               : fromTextGiven ? QStringLiteral("--legend-from-text")
                               : strictGiven   ? QStringLiteral("--strict")
                                               : readingOption;
        const QString of = option == u"--strict" || option == u"--no-findings" ? QStringLiteral("check and batch")
                           : option == u"--format" ? QStringLiteral("check, findings, find-legend and tidy-legend")
                                                   : QStringLiteral("check, findings and batch");
        throw CliError(QStringLiteral("%1: %2 is an option of %3 only").arg(commandName, option, of));
    }
    return line;
}

AnalysisOptions AnalysisOptionsOf(const CommandLine& line)
{
    // Strict starts from the core's own strict options; mode and part still apply to it, because
    // they choose what is read, not how it is read.
    AnalysisOptions options = line.strict ? AnalysisOptions::Strict() : AnalysisOptions{};
    options.mode = line.mode;
    options.part = line.part;
    // Returning here means any reading switch given together with --strict has no effect.
    if (line.strict)
        return options;
    // Each command-line switch turns a reading off, while each option field turns it on, hence the
    // negations: --count-paragraph-numbers makes skipParagraphNumbers false, and a run without it
    // leaves it true.
    options.check.skipParagraphNumbers = !line.countParagraphNumbers;
    options.check.scopeToEmbodiment = !line.wholeText;
    options.check.compoundLabels = !line.noCompoundLabels;
    options.check.claimsByForm = !line.modeByKeyword;
    options.check.countAsWritten = !line.countEveryNumber;
    // A false value here is what leaves Analysis.findingsLookedFor unset, which check then reports
    // by listing no findings.
    options.findings = !line.noFindings;
    return options;
}

QString VersionText()
{
    // Without a build-time version this yields "vorlane-cli unknown" followed by a line break.
    return QStringLiteral("vorlane-cli " VORLANE_VERSION "\n");
}

QString HelpText()
{
    // One string literal made of adjacent pieces, each ending with its own line break. RunCli
    // returns it as standard output with exit status 0 whenever --help or -h appears before any
    // "--".
    return QStringLiteral(
        "Usage: vorlane-cli COMMAND [OPTIONS] FILE\n"
        "       vorlane-cli batch [OPTIONS] [--files FILE... | --files-from LIST]\n"
        "\n"
        "Checks and drafts Chinese patent texts with the rules of the Vorlane desktop\n"
        "program, for scripts and batch work.\n"
        "\n"
        "Commands:\n"
        "  check --legend LEGEND_FILE [--format table|json|html] TEXT_FILE\n"
        "  check --legend-from-text [--format table|json|html] TEXT_FILE\n"
        "      Checks the reference numerals (标号) of a claims text or a description\n"
        "      against a legend (图例说明, written as 「1、底座；2、支架。」) and prints\n"
        "      every legend row with its numeral count, name count and status, and the\n"
        "      suspect numerals: numerals of the text that no legend row holds.\n"
        "      A text is checked as claims when it contains \"其特征在于\" or is made of\n"
        "      numbered claims (「1.一种…」, 「2.根据权利要求1所述的…」), unless it has the\n"
        "      headings of a description (技术领域, 具体实施方式 …); any other as a\n"
        "      description; --mode claims|description chooses. Legend names are\n"
        "      regular expressions (Perl syntax); a scan with one name may take a\n"
        "      second, with all names ten seconds.\n"
        "      The check reads real descriptions as they are: in a description,\n"
        "      paragraph numbers such as [0024] or 【0024】 are no numerals; when the\n"
        "      text holds the heading 具体实施方式 on a line of its own, only the text\n"
        "      from that heading on is checked; compound labels of the legend (2-1,\n"
        "      21a, 10', E12) count as whole labels, not as the digits inside them, and\n"
        "      a letter label (A) counts only directly after its row's name (原轮廓A).\n"
        "      Numbers that are no reference signs (0.5L, 1.5倍, 30度, M8, the 6 of\n"
        "      「如图5和6所示」, and in claims the claim numbers and references) are\n"
        "      neither counted nor suspects, claims count their numerals in whole\n"
        "      lines, names count through line-wrap blanks (「底 座」), and a name\n"
        "      inside a longer legend name (底座 in 底座板) does not count there.\n"
        "      A list of findings follows, as the findings command gives it; a run\n"
        "      with findings exits 1. The READING switches below turn these\n"
        "      readings off one by one and stand among the other options;\n"
        "      --strict turns all of them off and reads the mode by 其特征在于\n"
        "      alone.\n"
        "  findings [--legend LEGEND_FILE | --legend-from-text] [--format table|json]\n"
        "           TEXT_FILE\n"
        "      Prints the findings alone: each error with its places (line:column)\n"
        "      and a message for the drafter. Kinds: wrong-name (「底板2」 where the\n"
        "      legend gives 2 to 支架), wrong-numeral (a legend name before a numeral\n"
        "      no row holds), numeral-two-names and name-two-numerals (for numerals\n"
        "      no row holds, or without a legend), figure-not-described and\n"
        "      figure-not-cited (against the 附图说明 section), and in claims\n"
        "      claim-numbering, claim-reference (to itself, a later or a missing\n"
        "      claim), multiple-dependency, antecedent (「所述X」, 「该X」, 「上述X」\n"
        "      without X before it on every path through the claims it depends on,\n"
        "      X any term the claims introduce) and antecedent-wording (「所述安装座」\n"
        "      where the claims introduce 安装架), and with\n"
        "      --legend-from-text legend-doubt (a row of the legend paragraph that\n"
        "      looks misread, at its place). The legend is optional. At most 1000\n"
        "      findings of each kind are listed. The text is read as check reads it,\n"
        "      with the same READING switches, and the findings are exactly those\n"
        "      check lists.\n"
        "  annotate [--legend LEGEND_FILE | --legend-from-text] [--strict] [--highlight]\n"
        "           [--comment-suspects] [--comment-rows] [-o OUTPUT.docx] DOCUMENT\n"
        "      Writes a copy of a Word document with each finding as a Word comment\n"
        "      (author Vorlane) on its places, checked as check does; by default\n"
        "      beside the document as NAME-批注.docx, never over it unless -o names\n"
        "      it (-o - writes to standard output). Runs are split where a place\n"
        "      starts or ends inside them, their formatting kept; every other part\n"
        "      of the file is copied as it is, and comments of an earlier annotated\n"
        "      copy are replaced. --comment-suspects adds a comment on each place of\n"
        "      a suspect numeral, --comment-rows one on each legend row whose status\n"
        "      is a warning or an error, --highlight colours the legend numerals,\n"
        "      names and suspects as the window does. A place inside a field\n"
        "      result or a text box is listed in a comment at the start of the\n"
        "      document. A text file gives a new Word document, one paragraph a line.\n"
        "      Prints one line saying what was written.\n"
        "  find-legend [--format json] TEXT_FILE\n"
        "      Prints the legend paragraph of a document (such as 「图中：1-筒体；2-侧门」\n"
        "      or 「附图标记说明：[0024] 1：保护罩，2- 1：传感部件」) in the written form\n"
        "      「1、筒体；2、侧门。」; exit status 2 when the text holds none. Each row\n"
        "      that looks misread gets a line on standard error: \"legend-doubt\",\n"
        "      line:column and why (a name that holds another entry, a piece without\n"
        "      a numeral, a numeral given twice, a legend that ends while the next\n"
        "      paragraph goes on with entries). With --format json one object:\n"
        "      {\"legend\": \"1、筒体；…。\", \"rows\": [{\"numeral\", \"name\"}, ...],\n"
        "      \"doubts\": [{\"row\", \"kind\", \"message\", \"index\", \"line\", \"column\",\n"
        "      \"length\", \"excerpt\"}, ...]}.\n"
        "  tidy-legend [--format json] LEGEND_FILE\n"
        "      Prints a legend written in any of the forms real documents use\n"
        "      (a heading, paragraph numbers, 1-筒体, 1：筒体, 1 筒体 or 1筒体, entries\n"
        "      separated by ；，。 or line breaks, compound labels, table bars) in\n"
        "      the written form. A piece without a numeral becomes a row without one;\n"
        "      shared entries (「21，22、连杆」) become a row per numeral. Doubts as for\n"
        "      find-legend.\n"
        "  legend TEXT_FILE\n"
        "      Prints the legend generated from the numerals that stand in full-width\n"
        "      brackets in a claims text, in the written form 「1、；10、；2、。」.\n"
        "  summary TEXT_FILE\n"
        "      Prints the draft \"发明内容\" paragraphs made from a set of claims.\n"
        "  embodiment TEXT_FILE\n"
        "      Prints the draft \"具体实施方式\" paragraphs made from a set of claims.\n"
        "  normalize TEXT_FILE\n"
        "      Prints the text as the editor holds it: trimmed, \",():;~\" made\n"
        "      full-width, runs of \"，\" made one, every line break CR LF.\n"
        "  batch [-j N] [--legend LEGEND_FILE | --legend-from-text] [--strict] [--mode M]\n"
        "        [--files FILE... | --files-from LIST]\n"
        "      Checks many documents as check does (READING switches included)\n"
        "      and writes one JSON line per document, in input order. The\n"
        "      documents are the JSON Lines of\n"
        "      standard input, one a line: {\"id\": \"a\", \"text\": \"...\", \"legend\":\n"
        "      \"...\", \"legendFromText\": true, \"mode\": \"claims\"}; all but \"text\" may be\n"
        "      left out (\"mode\" chooses the mode as --mode does), \"id\" is a string\n"
        "      or a number (written back as given), other keys are ignored, and a\n"
        "      byte-order mark before the first line is skipped. A document's\n"
        "      legend is its \"legend\" (in the written form or any form tidy-legend\n"
        "      reads), or with \"legendFromText\": true the one found in its text;\n"
        "      without either, --legend or --legend-from-text apply. With --files\n"
        "      the documents are the files named, with --files-from the files listed\n"
        "      in LIST, one path a line (\"-\": standard input); the id is then the\n"
        "      path, and the legend that of --legend, else the one found in each text.\n"
        "      A line of LIST may name the parts of one application, tab between:\n"
        "      claims.docx<TAB>description.docx<TAB>abstract.docx, checked as one.\n"
        "      Each result: {\"id\": \"a\", \"mode\": \"claims\", \"legend\": [...],\n"
        "      \"suspects\": [...], \"findings\": [...], \"error\": null}, with \"legend\",\n"
        "      \"suspects\" and \"findings\" as in check's JSON (\"findingsTruncated\"\n"
        "      after \"findings\" when a kind was cut short; \"findings\": null with\n"
        "      --strict or --no-findings). A document that cannot be checked\n"
        "      (not JSON, no \"text\", a blank text, no legend, no legend paragraph\n"
        "      in the text, a name that is no valid pattern or exceeds a matching\n"
        "      limit, a line or file over --max-input-size, a file that cannot be\n"
        "      read) gets its message in \"error\", null for the rest, and the run\n"
        "      goes on. Messages name no line number: the n-th result is that of\n"
        "      the n-th line. While standard error is a terminal, a progress line\n"
        "      counts the documents done.\n"
        "\n"
        "Options:\n"
        "  --legend FILE       the legend of check and findings; for batch, the legend\n"
        "                      of every document that brings none. Read the same way\n"
        "                      by all three: in the written form 「1、底座；2、支架。」\n"
        "                      (names as patterns) by the program's reader, in any\n"
        "                      other form that tidy-legend reads (「图中：1-筒体；2-侧门」)\n"
        "                      as tidy-legend reads it; with --strict always by the\n"
        "                      program's reader\n"
        "  --legend-from-text  check, findings: use the legend found in TEXT_FILE, as\n"
        "                      find-legend finds it, instead of --legend; batch: the\n"
        "                      same for every document that brings no legend\n"
        "  --strict            check and batch: exactly the program's own check, as\n"
        "                      before real documents were read: paragraph numbers\n"
        "                      counted, the whole text checked, labels as digit runs\n"
        "                      only, legends read by the program's reader only, no\n"
        "                      findings (with legends given only)\n"
        "READING (check, findings and batch; each turns one reading off, as the\n"
        "window's 选项 menu does; --strict is all of them with the program's\n"
        "legend reader):\n"
        "  --count-paragraph-numbers\n"
        "                      paragraph numbers such as [0024] count as numerals\n"
        "                      (不计段落编号 off)\n"
        "  --whole-text        check the whole text, not only from the heading\n"
        "                      具体实施方式 on (从“具体实施方式”起检查 off)\n"
        "  --no-compound-labels\n"
        "                      labels are digit runs only: 2-1, 21a and 10' count as\n"
        "                      the digits in them, letter labels count nothing\n"
        "                      (识别组合标号 off)\n"
        "  --mode-by-keyword   the mode by 其特征在于 alone: numbered claims without it\n"
        "                      are read as a description (按格式识别权利要求 off)\n"
        "  --count-every-number\n"
        "                      every number counts, as a numeral or a suspect: 0.5L,\n"
        "                      30度, M8, figure numbers and claim numbers too; claims\n"
        "                      count in their line bodies, names only as written\n"
        "                      whole (只计附图标记 off)\n"
        "  --no-findings       check and batch: look for no findings (\"findings\"\n"
        "                      absent from check's JSON, null in batch's)\n"
        "  --format FORMAT     the output of check and findings: table (the default)\n"
        "                      or json; check also html (the check report, one\n"
        "                      self-contained HTML file); find-legend and\n"
        "                      tidy-legend: json\n"
        "  --mode MODE         check, findings and batch: read the text as claims or\n"
        "                      as a description, whatever it holds\n"
        "  --part PART         check, findings and batch: of a whole application\n"
        "                      (权利要求书, 说明书, 说明书摘要 under their headings),\n"
        "                      check claims, description or abstract alone; the\n"
        "                      legend is still the description's\n"
        "  --encoding NAME     the encoding of the input text files: UTF-8 (the\n"
        "                      default), GB18030 (which covers GBK and GB2312), or\n"
        "                      any other encoding name that iconv knows as written\n"
        "  --max-input-size SIZE\n"
        "                      refuse any input file or batch line larger than SIZE:\n"
        "                      bytes, or a number with K, M or G (1K = 1024 bytes);\n"
        "                      default 256M\n"
        "  -j, --jobs N        batch: check on N threads (default: one per processor)\n"
        "  --files             batch: the documents are the files named after the\n"
        "                      options\n"
        "  --files-from LIST   batch: the documents are the files listed in LIST\n"
        "  -h, --help          print this help and exit\n"
        "  --version           print the version and exit\n"
        "Options may stand before or after the command, \"--opt=VALUE\" works too,\n"
        "and \"--\" ends the options (for a file name that starts with \"-\").\n"
        "\n"
        "Input:\n"
        "  A FILE of \"-\" is standard input (for one of the two files of check).\n"
        "  A FILE whose name ends in .docx, or that starts as a zip archive does, is\n"
        "  read as a Word document: each paragraph a line, each table row a line\n"
        "  with its cells split by tabs, tracked changes as if accepted (deleted text\n"
        "  left out). --encoding applies to text files only.\n"
        "  A leading byte-order mark is dropped. TEXT_FILE is taken exactly as if it\n"
        "  had been pasted into the editor: every line break (CR LF, CR, LF, U+2028,\n"
        "  U+2029) becomes CR LF, then the editor's normalisation runs.\n"
        "\n"
        "Output:\n"
        "  legend, find-legend, tidy-legend, summary, embodiment and normalize print\n"
        "  their text exactly as the program would put it on the clipboard: UTF-8,\n"
        "  CR LF line breaks where the text has them, no line break added at the end.\n"
        "  check prints two tables for a person (status as a word; wide characters\n"
        "  take two columns) after the mode and the scope, then the findings, or\n"
        "  with --format json one object on one line:\n"
        "    {\"mode\": \"claims\"|\"description\",\n"
        "     \"legend\": [{\"numeral\": \"1\", \"name\": \"底座\", \"numeralCount\": 2,\n"
        "                 \"nameCount\": 2, \"status\": \"ok\"}, ...],\n"
        "     \"suspects\": [{\"numeral\": \"5\", \"occurrences\": 1, \"status\": \"warning\"}, ...],\n"
        "     \"scope\": {\"start\": {\"index\": 1, \"line\": 1},\n"
        "               \"end\": {\"index\": 812, \"line\": 20}, \"fromHeading\": false},\n"
        "     \"ignored\": {\"paragraphNumbers\": 0},\n"
        "     \"findings\": [{\"kind\": \"wrong-name\", \"message\": \"…\", \"numeral\": \"2\",\n"
        "                   \"name\": \"底板\", \"expected\": \"支架\", \"places\": [{\"index\": 40,\n"
        "                   \"line\": 3, \"column\": 12, \"length\": 3, \"excerpt\": \"…\"}],\n"
        "                   \"placeCount\": 1}, ...]}\n"
        "  A finding lists its first 500 places; \"placeCount\" counts them all.\n"
        "  Rows stand in table order; a status is one of none, warning, ok, error.\n"
        "  \"scope\" is the part of the text that was checked: its first and last\n"
        "  character as a 1-based index in UTF-16 code units of the text as the\n"
        "  editor holds it (see normalize; a CR LF counts two) and its 1-based line;\n"
        "  \"fromHeading\" tells whether it starts at the 具体实施方式 heading line.\n"
        "  \"ignored\" counts the paragraph numbers inside the scope that were not\n"
        "  taken as numerals. \"findings\" (absent with --strict and --no-findings)\n"
        "  lists the findings; a place's index and length count as the scope's,\n"
        "  line and column are 1-based (the column in UTF-16 code units).\n"
        "  \"findingsTruncated\" names the kinds that had more than 1000.\n"
        "  findings --format json prints {\"mode\": …, \"findings\": […]}.\n"
        "  A whole application is checked part by part: the JSON gains \"parts\":\n"
        "  [{\"part\": \"claims\", \"start\": 1, \"end\": 812, \"line\": 1,\n"
        "  \"mode\": \"claims\"}, ...] after \"mode\", each finding a \"part\", and\n"
        "  the table a column 部分; the legend's counts and the suspects are the\n"
        "  description's.\n"
        "  With --format html, check prints the check report (检查报告) as one\n"
        "  self-contained HTML file: UTF-8, styles inline, ready to print; every text\n"
        "  of the input is escaped.\n"
        "\n"
        "Exit status:\n"
        "  0  success; for check: every legend row is ok and there is no suspect and\n"
        "     no finding; for findings: no finding; for annotate: the copy written\n"
        "  1  check: some legend row is not ok, or there is a suspect numeral or a\n"
        "     finding; findings: there is a finding\n"
        "  2  error (an unreadable, too large, damaged or password-protected file,\n"
        "     a file that is no Word document, a copy that cannot be written,\n"
        "     bytes not valid in the encoding, told by their byte offset, NUL bytes,\n"
        "     an unknown encoding, a blank text, an empty legend, a text without\n"
        "     \"其特征在于\" for legend, a text without a legend paragraph for\n"
        "     find-legend and --legend-from-text, a legend name that is no valid\n"
        "     pattern or whose scan runs past its time or memory limit, a wrong\n"
        "     argument): one line on standard error, nothing on standard output\n"
        "  batch exits 0 once every document has its result line, whatever the\n"
        "  results say, and 2 when its input or list cannot be read or standard\n"
        "  output cannot be written (the results before it are written). A reader\n"
        "  that stops reading ends it quietly.\n");
}

}  // namespace vorlane
