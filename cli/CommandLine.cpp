#include "cli/CommandLine.h"

#include "cli/CliError.h"

#include <optional>

#ifndef VORLANE_VERSION
#define VORLANE_VERSION "unknown"
#endif

namespace vorlane {

namespace {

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
    return std::nullopt;
}

// The options that take a value, in either form "--name VALUE" or "--name=VALUE".
bool TakesValue(const QString& name)
{
    return name == u"--legend" || name == u"--format" || name == u"--encoding";
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    // --help and --version win over everything, faults included.
    CommandLine line;
    for (const QString& argument : arguments) {
        if (argument == u"--")
            break;
        if (argument == u"--help" || argument == u"-h")
            line.help = true;
        else if (argument == u"--version")
            line.version = true;
    }
    if (line.help || line.version)
        return line;

    QStringList positional;
    bool legendGiven = false;
    bool formatGiven = false;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || argument == u"-" || !argument.startsWith(u'-')) {
            positional.append(argument);
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        QString name = argument;
        std::optional<QString> value;
        if (const qsizetype equals = argument.indexOf(u'='); argument.startsWith(u"--") && equals > 0) {
            name = argument.left(equals);
            value = argument.mid(equals + 1);
        }
        if (!TakesValue(name))
            throw CliError(QStringLiteral("unknown option: %1 (see vorlane-cli --help)").arg(name));
        if (!value) {
            if (i + 1 >= arguments.size())
                throw CliError(QStringLiteral("option %1 needs a value").arg(name));
            value = arguments[++i];
        }
        if (name == u"--legend") {
            if (value->isEmpty())
                throw CliError(QStringLiteral("option --legend needs a file name"));
            line.legendFile = *value;
            legendGiven = true;
        } else if (name == u"--format") {
            if (*value == u"table")
                line.format = CheckFormat::Table;
            else if (*value == u"json")
                line.format = CheckFormat::Json;
            else
                throw CliError(QStringLiteral("unknown format: %1 (use table or json)").arg(*value));
            formatGiven = true;
        } else {
            if (value->isEmpty())
                throw CliError(QStringLiteral("option --encoding needs an encoding name"));
            line.encoding = *value;
        }
    }

    if (positional.isEmpty())
        throw CliError(QStringLiteral("no command given (see vorlane-cli --help)"));
    const std::optional<CliCommand> command = CommandNamed(positional.first());
    if (!command)
        throw CliError(QStringLiteral("unknown command: %1 (see vorlane-cli --help)").arg(positional.first()));
    line.command = *command;
    if (positional.size() < 2)
        throw CliError(QStringLiteral("%1: missing TEXT_FILE (use - for standard input)").arg(positional.first()));
    if (positional.size() > 2)
        throw CliError(QStringLiteral("%1: too many arguments: %2").arg(positional.first(), positional[2]));
    line.textFile = positional[1];
    if (line.textFile.isEmpty())
        throw CliError(QStringLiteral("%1: the file name is empty").arg(positional.first()));

    if (line.command == CliCommand::Check) {
        if (!legendGiven)
            throw CliError(QStringLiteral("check: missing --legend LEGEND_FILE"));
        if (line.legendFile == u"-" && line.textFile == u"-")
            throw CliError(QStringLiteral("check: standard input can be read only once; give the legend or the text as a file"));
    } else if (legendGiven || formatGiven) {
        throw CliError(QStringLiteral("%1: %2 is an option of check only")
                           .arg(positional.first(), legendGiven ? QStringLiteral("--legend") : QStringLiteral("--format")));
    }
    return line;
}

QString VersionText()
{
    return QStringLiteral("vorlane-cli " VORLANE_VERSION "\n");
}

QString HelpText()
{
    return QStringLiteral(
        "Usage: vorlane-cli COMMAND [OPTIONS] FILE\n"
        "\n"
        "Checks and drafts Chinese patent texts with the rules of the Vorlane desktop\n"
        "program, for scripts and batch work.\n"
        "\n"
        "Commands:\n"
        "  check --legend LEGEND_FILE [--format table|json] TEXT_FILE\n"
        "      Checks the reference numerals (标号) of a claims text or a description\n"
        "      against a legend (图例说明, written as 「1、底座；2、支架。」) and prints\n"
        "      every legend row with its numeral count, name count and status, and the\n"
        "      suspect numerals: numerals of the text that no legend row holds.\n"
        "      A text that contains \"其特征在于\" is checked as claims, any other as a\n"
        "      description. Legend names are regular expressions (Perl syntax); a\n"
        "      scan with one name may take a second, with all names ten seconds.\n"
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
        "\n"
        "Options:\n"
        "  --legend FILE     the legend of check, read as the import dialog reads it:\n"
        "                    entries split at \"；\", spaces and line breaks\n"
        "  --format FORMAT   the output of check: table (the default) or json\n"
        "  --encoding NAME   the encoding of the input files: UTF-8 (the default),\n"
        "                    GB18030 (which covers GBK and GB2312), or any other\n"
        "                    encoding name that iconv knows\n"
        "  -h, --help        print this help and exit\n"
        "  --version         print the version and exit\n"
        "Options may stand before or after the command, \"--opt=VALUE\" works too,\n"
        "and \"--\" ends the options (for a file name that starts with \"-\").\n"
        "\n"
        "Input:\n"
        "  A FILE of \"-\" is standard input (for one of the two files of check).\n"
        "  A leading byte-order mark is dropped. TEXT_FILE is taken exactly as if it\n"
        "  had been pasted into the editor: every line break (CR LF, CR, LF, U+2028,\n"
        "  U+2029) becomes CR LF, then the editor's normalisation runs.\n"
        "\n"
        "Output:\n"
        "  legend, summary, embodiment and normalize print their text exactly as the\n"
        "  program would put it on the clipboard: UTF-8, CR LF line breaks where the\n"
        "  text has them, no line break added at the end.\n"
        "  check prints two tables for a person (status as a word; wide characters\n"
        "  take two columns), or with --format json one object on one line:\n"
        "    {\"mode\": \"claims\"|\"description\",\n"
        "     \"legend\": [{\"numeral\": \"1\", \"name\": \"底座\", \"numeralCount\": 2,\n"
        "                 \"nameCount\": 2, \"status\": \"ok\"}, ...],\n"
        "     \"suspects\": [{\"numeral\": \"5\", \"occurrences\": 1, \"status\": \"warning\"}, ...]}\n"
        "  Rows stand in table order; a status is one of none, warning, ok, error.\n"
        "\n"
        "Exit status:\n"
        "  0  success; for check: every legend row is ok and there is no suspect\n"
        "  1  check: some legend row is not ok, or there is a suspect numeral\n"
        "  2  error (an unreadable file, bytes not valid in the encoding, told by\n"
        "     their byte offset, a blank text, an empty legend, a text without\n"
        "     \"其特征在于\" for legend, a legend name that is no valid pattern or\n"
        "     whose scan runs past its time or memory limit, a wrong argument): one\n"
        "     line on standard error, nothing on standard output\n");
}

}  // namespace vorlane
