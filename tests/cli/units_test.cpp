// The parts of vorlane-cli called directly: the argument parser, display
// widths and the report formats. The input decoding is tested with the
// documents library.
#include "cli/CheckReport.h"
#include "cli/CliError.h"
#include "cli/CommandLine.h"
#include "cli/DisplayWidth.h"

#include <gtest/gtest.h>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace Qt::StringLiterals;
using namespace vorlane;

// Each case runs one argument list through ParseCommandLine and compares every parsed field.
// Options may come before the command (--encoding) or after the file, and either as "--opt value"
// or "--opt=value". When neither --format nor --encoding is given, the parser fills in Table and
// UTF-8.
TEST(CliCommandLine, AcceptsEveryCommandAndOptionForm)
{
    // Holds one argument list and the fields the parser is expected to produce from it; an empty
    // legendFile means no --legend was given.
    struct Case {
        QStringList arguments;
        CliCommand command;
        QString textFile;
        QString legendFile;
        CheckFormat format;
        QString encoding;
    };
    // Traced cases: "--format json --format table" ends as Table, so a repeated option keeps its
    // last value. "--" stops option parsing, so "-odd-name.txt" becomes the text file. "-" is kept
    // as a literal file name.
    const Case cases[] = {
        {{"normalize", "a.txt"}, CliCommand::Normalize, "a.txt", "", CheckFormat::Table, "UTF-8"},
        {{"summary", "-"}, CliCommand::Summary, "-", "", CheckFormat::Table, "UTF-8"},
        {{"--encoding", "GB18030", "embodiment", "a.txt"},
         CliCommand::Embodiment,
         "a.txt",
         "",
         CheckFormat::Table,
         "GB18030"},
        {{"legend", "a.txt", "--encoding=GBK"}, CliCommand::Legend, "a.txt", "", CheckFormat::Table, "GBK"},
        {{"check", "--legend", "l.txt", "t.txt"}, CliCommand::Check, "t.txt", "l.txt", CheckFormat::Table, "UTF-8"},
        {{"check", "t.txt", "--legend=-", "--format=json"},
         CliCommand::Check,
         "t.txt",
         "-",
         CheckFormat::Json,
         "UTF-8"},
        {{"check", "--format", "json", "--format", "table", "--legend", "l", "-"},
         CliCommand::Check,
         "-",
         "l",
         CheckFormat::Table,
         "UTF-8"},
        {{"check", "--format=html", "--legend", "l", "t"}, CliCommand::Check, "t", "l", CheckFormat::Html, "UTF-8"},
        {{"normalize", "--", "-odd-name.txt"}, CliCommand::Normalize, "-odd-name.txt", "", CheckFormat::Table, "UTF-8"},
    };
    for (const Case& c : cases) {
        // The joined argument list is streamed into each expectation, so a failure names the case
        // that caused it.
        const std::string what = c.arguments.join(u' ').toStdString();
        const CommandLine line = ParseCommandLine(c.arguments);
        // None of these lists ask for help or version, so both flags must stay false.
        EXPECT_FALSE(line.help || line.version) << what;
        EXPECT_EQ(line.command, c.command) << what;
        EXPECT_EQ(line.textFile, c.textFile) << what;
        EXPECT_EQ(line.legendFile, c.legendFile) << what;
        EXPECT_EQ(line.format, c.format) << what;
        EXPECT_EQ(line.encoding, c.encoding) << what;
    }
}

// Help and version are reported even when the same list also has an unknown option or command.
// This means the parser must see them before it raises an error about the other arguments.
TEST(CliCommandLine, HelpAndVersionWinOverFaults)
{
    EXPECT_TRUE(ParseCommandLine({"--bogus", "--help"}).help);
    EXPECT_TRUE(ParseCommandLine({"-h"}).help);
    EXPECT_TRUE(ParseCommandLine({"nonsense", "--version"}).version);
    // After "--" they are file names.
    EXPECT_THROW(ParseCommandLine({"normalize", "--", "--help", "x"}), CliError);
    // With one file after "--", "--help" is that file name rather than a flag. Adding "x" gives a
    // second file, and the parser throws.
    EXPECT_EQ(ParseCommandLine({"normalize", "--", "--help"}).textFile, u"--help"_s);
}

// Each list must throw CliError, and its message must match word for word, because these messages
// are what the user sees.
TEST(CliCommandLine, RejectsFaultsWithAMessage)
{
    struct Case {
        QStringList arguments;
        QString message;
    };
    // An empty value after "=" gets a message specific to the option, while "--encoding" at the
    // very end gets the generic "needs a value". An unknown option is named without its "=auto"
    // part, and a command-less list gives the "no command" message.
    const Case cases[] = {
        {{"check", "--legend=", "t"}, u"option --legend needs a file name"_s},
        {{"normalize", "--encoding=", "t"}, u"option --encoding needs an encoding name"_s},
        {{"normalize", "--encoding"}, u"option --encoding needs a value"_s},
        {{"normalize", "--format=table", "t"},
         u"normalize: --format is an option of check, findings, find-legend and tidy-legend only"_s},
        {{"normalize", ""}, u"normalize: the file name is empty"_s},
        {{"--legend", "l"}, u"no command given (see vorlane-cli --help)"_s},
        {{"check", "--legend", "l", "--color", "t"}, u"unknown option: --color (see vorlane-cli --help)"_s},
        {{"check", "--legend", "l", "--color=auto", "t"}, u"unknown option: --color (see vorlane-cli --help)"_s},
    };
    for (const Case& c : cases) {
        try {
            ParseCommandLine(c.arguments);
            // Reached only if the parser returned normally. A different exception type is not
            // caught here and fails the test through gtest instead.
            ADD_FAILURE() << "accepted: " << c.arguments.join(u' ').toStdString();
        } catch (const CliError& e) {
            EXPECT_EQ(e.message(), c.message) << c.arguments.join(u' ').toStdString();
        }
    }
}

// Covers find-legend, tidy-legend and findings, the check flags --legend-from-text and --strict,
// and the --mode and --format values each command takes.
TEST(CliCommandLine, LegendCommandsAndCheckFlags)
{
    const CommandLine find = ParseCommandLine({"find-legend", "d.txt"});
    EXPECT_EQ(find.command, CliCommand::FindLegend);
    EXPECT_EQ(find.textFile, u"d.txt"_s);
    EXPECT_EQ(ParseCommandLine({"tidy-legend", "-"}).command, CliCommand::TidyLegend);

    // --legend-from-text sets its flag and leaves legendFile empty; the two ways of giving a
    // legend are exclusive.
    const CommandLine fromText = ParseCommandLine({"check", "--legend-from-text", "d.txt"});
    EXPECT_TRUE(fromText.legendFromText);
    EXPECT_FALSE(fromText.strict);
    EXPECT_TRUE(fromText.legendFile.isEmpty());
    // Flags may follow the text file, and --strict still needs an explicit --legend.
    const CommandLine strict = ParseCommandLine({"check", "d.txt", "--strict", "--legend", "l.txt"});
    EXPECT_TRUE(strict.strict);
    EXPECT_FALSE(strict.legendFromText);
    EXPECT_EQ(strict.legendFile, u"l.txt"_s);
    // Standard input once: the text, with the legend taken from it.
    EXPECT_EQ(ParseCommandLine({"check", "--legend-from-text", "-"}).textFile, u"-"_s);

    // findings takes a legend or none, and a format.
    const CommandLine findings = ParseCommandLine({"findings", "--format=json", "d.txt"});
    // findings, unlike check, accepts no legend at all.
    EXPECT_EQ(findings.command, CliCommand::Findings);
    EXPECT_TRUE(findings.legendFile.isEmpty());
    EXPECT_FALSE(findings.legendFromText);
    EXPECT_EQ(findings.format, CheckFormat::Json);
    EXPECT_EQ(ParseCommandLine({"findings", "--legend", "l.txt", "d.txt"}).legendFile, u"l.txt"_s);
    EXPECT_TRUE(ParseCommandLine({"findings", "--legend-from-text", "d.txt"}).legendFromText);

    // The mode chosen, and the legend commands' JSON.
    EXPECT_EQ(ParseCommandLine({"findings", "--mode=claims", "d.txt"}).mode, DocumentMode::Claims);
    // --mode takes its value as a separate word here, and as "--mode=claims" above.
    EXPECT_EQ(ParseCommandLine({"check", "--mode", "description", "--legend", "l", "d.txt"}).mode,
              DocumentMode::Description);
    // batch parses with no text file.
    EXPECT_EQ(ParseCommandLine({"batch", "--mode", "claims"}).mode, DocumentMode::Claims);
    // An absent --mode stays nullopt, not Description, so later code can tell "not given" apart
    // from an explicit choice.
    EXPECT_EQ(ParseCommandLine({"check", "--legend", "l", "d.txt"}).mode, std::nullopt);
    // find-legend and tidy-legend accept json; the faults below show that html is refused for
    // them.
    EXPECT_EQ(ParseCommandLine({"find-legend", "--format", "json", "d.txt"}).format, CheckFormat::Json);
    EXPECT_EQ(ParseCommandLine({"tidy-legend", "--format=json", "-"}).format, CheckFormat::Json);

    struct Case {
        QStringList arguments;
        QString message;
    };
    // Each message names the commands that do accept the option. If an option's set of commands
    // changes, these texts must change with it.
    const Case faults[] = {
        {{"check", "--legend-from-text", "--legend", "l", "t"},
         u"check: give either --legend or --legend-from-text, not both"_s},
        {{"check", "--legend-from-text", "--strict", "t"},
         u"check: --strict reads the legend with the program's reader only; give --legend instead of --legend-from-text"_s},
        {{"check", "--strict", "t"}, u"check: missing --legend LEGEND_FILE"_s},
        {{"check", "--strict=yes", "--legend", "l", "t"}, u"option --strict takes no value"_s},
        {{"find-legend", "--strict", "t"}, u"find-legend: --strict is an option of check and batch only"_s},
        {{"tidy-legend", "t", "--legend-from-text"},
         u"tidy-legend: --legend-from-text is an option of check, findings and batch only"_s},
        {{"findings", "--strict", "t"}, u"findings: --strict is an option of check and batch only"_s},
        {{"findings", "--legend-from-text", "--legend", "l", "t"},
         u"findings: give either --legend or --legend-from-text, not both"_s},
        {{"find-legend"}, u"find-legend: missing TEXT_FILE (use - for standard input)"_s},
        {{"find-legend", "--format=html", "t"}, u"find-legend: --format html is a format of check only"_s},
        {{"check", "--mode=claim", "--legend", "l", "t"}, u"unknown mode: claim (use claims or description)"_s},
        {{"tidy-legend", "--mode", "claims", "t"},
         u"tidy-legend: --mode is an option of check, findings and batch only"_s},
        {{"summary", "--mode", "claims", "t"}, u"summary: --mode is an option of check, findings and batch only"_s},
        {{"findings", "--no-findings", "t"}, u"findings: --no-findings is an option of check and batch only"_s},
        {{"summary", "--whole-text", "t"}, u"summary: --whole-text is an option of check, findings and batch only"_s},
        {{"legend", "--no-findings", "t"}, u"legend: --no-findings is an option of check and batch only"_s},
        {{"check", "--no-compound-labels=1", "--legend", "l", "t"}, u"option --no-compound-labels takes no value"_s},
    };
    // Same pattern as above: ADD_FAILURE if nothing is thrown, otherwise an exact comparison of
    // the message.
    for (const Case& c : faults) {
        try {
            ParseCommandLine(c.arguments);
            ADD_FAILURE() << "accepted: " << c.arguments.join(u' ').toStdString();
        } catch (const CliError& e) {
            EXPECT_EQ(e.message(), c.message) << c.arguments.join(u' ').toStdString();
        }
    }
}

// Each switch turns one option of the window's 选项 off; --strict turns all
// off, whatever else is given.
TEST(CliCommandLine, ReadingSwitchesMakeTheAnalysisOptions)
{
    // Starts from default AnalysisOptions and applies one edit, so each expected value differs
    // from the default only in the field its switch controls.
    const auto with = [](auto change) {
        AnalysisOptions options;
        change(options);
        return options;
    };
    // The reading switches leave the parts of an application read (a text of
    // one part reads the same either way); --strict does not read them.
    AnalysisOptions allOff = AnalysisOptions::Strict();
    // Strict() clears findings and parts as well, but the five reading switches do not touch them,
    // so both are set back before the combined case is compared.
    allOff.findings = true;
    allOff.parts = true;
    // The last two cases show that --strict yields exactly Strict(), and that a --whole-text given
    // alongside it changes nothing.
    const struct {
        QStringList switches;
        AnalysisOptions options;
    } cases[] = {
        {{}, AnalysisOptions{}},
        {{"--count-paragraph-numbers"}, with([](AnalysisOptions& o) { o.check.skipParagraphNumbers = false; })},
        {{"--whole-text"}, with([](AnalysisOptions& o) { o.check.scopeToEmbodiment = false; })},
        {{"--no-compound-labels"}, with([](AnalysisOptions& o) { o.check.compoundLabels = false; })},
        {{"--mode-by-keyword"}, with([](AnalysisOptions& o) { o.check.claimsByForm = false; })},
        {{"--count-every-number"}, with([](AnalysisOptions& o) { o.check.countAsWritten = false; })},
        {{"--no-findings"}, with([](AnalysisOptions& o) { o.findings = false; })},
        {{"--count-paragraph-numbers", "--whole-text", "--no-compound-labels", "--mode-by-keyword",
          "--count-every-number"},
         allOff},
        {{"--strict"}, AnalysisOptions::Strict()},
        {{"--strict", "--whole-text"}, AnalysisOptions::Strict()},
    };
    for (const auto& c : cases) {
        // Each case is checked under both check and batch. Only check needs a text file, so
        // "t.txt" is appended for it alone.
        for (const char* command : {"check", "batch"}) {
            QStringList arguments{command, "--legend", "l.txt"};
            arguments += c.switches;
            if (arguments.first() == u"check")
                arguments.append("t.txt");
            // AnalysisOptionsOf turns the parsed line into options, and EXPECT_EQ compares them
            // whole with operator==.
            EXPECT_EQ(AnalysisOptionsOf(ParseCommandLine(arguments)), c.options) << arguments.join(u' ').toStdString();
        }
    }
    // findings also maps --whole-text into the check options. The aggregate lists five values in
    // declaration order, and only one of them is false.
    EXPECT_EQ(AnalysisOptionsOf(ParseCommandLine({"findings", "--whole-text", "t.txt"})).check,
              (CheckOptions{true, false, true, true, true}));
}

TEST(CliCommandLine, MaxInputSizeTakesBytesOrBinarySuffixes)
{
    // The default limit is 256 << 20 = 268435456 bytes.
    EXPECT_EQ(ParseCommandLine({"normalize", "a.txt"}).limits.maxInputSize, qint64(256) << 20);
    EXPECT_EQ(ParseCommandLine({"normalize", "--max-input-size", "4096", "a.txt"}).limits.maxInputSize, 4096);
    // A suffix multiplies by 1024 per step: 3K = 3072. The option also works placed before the
    // command.
    EXPECT_EQ(ParseCommandLine({"--max-input-size=3K", "summary", "a.txt"}).limits.maxInputSize, 3 * 1024);
    // Suffixes are case-insensitive: "1g" is 1 << 30 = 1073741824.
    EXPECT_EQ(ParseCommandLine({"check", "--legend", "l", "--max-input-size", "1g", "t"}).limits.maxInputSize,
              qint64(1) << 30);
    // Refused: zero, a negative value, a suffix beyond G, a fraction, and the empty string. The
    // message ends with the raw text exactly as given.
    for (const QString& size : {u"0"_s, u"-5"_s, u"5T"_s, u"1.5M"_s, u""_s}) {
        try {
            ParseCommandLine({u"normalize"_s, u"--max-input-size"_s, size, u"a.txt"_s});
            ADD_FAILURE() << "accepted: " << size.toStdString();
        } catch (const CliError& e) {
            EXPECT_EQ(e.message(), u"option --max-input-size needs a size in bytes, or with K, M or G: "_s + size);
        }
    }
}

// Names that iconv would strip to nothing, and so read as the locale's
// encoding, are refused by the parser, before any file is read.
TEST(CliCommandLine, UnknownEncodingNamesAreRefused)
{
    // Non-ASCII names, punctuation, a lone space, a name with a "//" suffix and a made-up name all
    // produce the same message.
    for (const QString& name : {u"编码"_s, u"??"_s, u" "_s, u"UTF-8//IGNORE"_s, u"NO-SUCH-CODE"_s}) {
        try {
            ParseCommandLine({u"normalize"_s, u"--encoding"_s, name, u"a.txt"_s});
            ADD_FAILURE() << "accepted: " << name.toStdString();
        } catch (const CliError& e) {
            EXPECT_EQ(e.message(), u"unknown encoding: "_s + name);
        }
    }
    // An accepted name is stored as typed, in lower case, without normalising.
    EXPECT_EQ(ParseCommandLine({"normalize", "--encoding=gbk", "a.txt"}).encoding, u"gbk"_s);
}

// DisplayWidth counts terminal columns, not UTF-16 units.
TEST(CliDisplayWidth, WideCharactersTakeTwoColumns)
{
    struct Case {
        QString text;
        int width;
    };
    // Worked cases: five full-width punctuation marks give 5 × 2 = 10. The ideographic space plus
    // "x" gives 2 + 1 = 3. The combining accent and the zero-width space add 0. Two astral
    // characters and "x" give 2 + 2 + 1 = 5, even though each astral character is two UTF-16
    // units.
    const Case cases[] = {
        {u""_s, 0},
        {u"Motor 12"_s, 8},
        {u"底座"_s, 4},
        {u"、；。（）"_s, 10},                             // ideographic and full-width punctuation
        {u"１２ＡＢ"_s, 8},                                // full-width forms
        {u"ｱｲ"_s, 2},                                      // half-width katakana
        {u"\u3000x"_s, 3},                                 // ideographic space
        {u"e\u0301"_s, 1},                                 // combining accent
        {u"a\u200Bb"_s, 2},                                // zero-width space
        {u"“引号”"_s, 6},                                  // ambiguous quotation marks count one
        {QString::fromUcs4(U"\U00020000\U0001F600x"), 5},  // outside the BMP
        {u"한글"_s, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text.toStdString();
}

TEST(CliDisplayWidth, CellTextShowsControlCharacters)
{
    // Tab, CR, LF and DEL are each replaced by a single control-picture character, so a cell never
    // breaks a line or jumps to a tab stop.
    EXPECT_EQ(CellText(u"a\tb\r\nc\x7F"_s), u"a\u2409b\u240D\u240Ac\u2421"_s);
    // The picture counts as one column, so "a\tb" becomes width 3 and the table columns stay
    // aligned.
    EXPECT_EQ(DisplayWidth(CellText(u"a\tb"_s)), 3);
}

TEST(CliCheckReport, StatusWords)
{
    // These lowercase words appear both in the table's status column and in the JSON "status"
    // field.
    EXPECT_EQ(StatusWord(StatusIcon::None), u"none"_s);
    EXPECT_EQ(StatusWord(StatusIcon::Warning), u"warning"_s);
    EXPECT_EQ(StatusWord(StatusIcon::Ok), u"ok"_s);
    EXPECT_EQ(StatusWord(StatusIcon::Error), u"error"_s);
}

// CheckPassed is true only when every legend row is Ok and the suspect table is empty.
TEST(CliCheckReport, PassesOnlyWithEveryRowOkAndNoSuspect)
{
    // A single Ok row with no suspects is the passing baseline.
    LegendTable legend;
    legend.addRow(LegendEntry{u"1"_s, u"底座"_s, 1, 1, StatusIcon::Ok});
    SuspectTable suspects;
    EXPECT_TRUE(CheckPassed(legend, suspects));
    for (const StatusIcon status : {StatusIcon::None, StatusIcon::Warning, StatusIcon::Error}) {
        // A copy is taken so the one-row legend stays unchanged for the suspect check at the end.
        LegendTable other = legend;
        other.addRow(LegendEntry{u"2"_s, u"支架"_s, 0, 0, status});
        EXPECT_FALSE(CheckPassed(other, suspects)) << StatusWord(status).toStdString();
    }
    // One suspect is enough to fail, even though every legend row is Ok.
    suspects.addRow(SuspectEntry{u"7"_s, 1, StatusIcon::Warning});
    EXPECT_FALSE(CheckPassed(legend, suspects));
}

TEST(CliCheckReport, TableAlignsMixedWidthsAndShowsControlCharacters)
{
    LegendTable legend;
    legend.addRow(LegendEntry{u"1"_s, u"底座组件"_s, 12, 3, StatusIcon::Warning});
    legend.addRow(LegendEntry{u"100"_s, u"M8\t螺栓"_s, 0, 0, StatusIcon::None});
    legend.addRow(LegendEntry{u"2"_s, u""_s, 5, 0, StatusIcon::Error});
    SuspectTable suspects;
    suspects.addRow(SuspectEntry{u"10"_s, 123, StatusIcon::Warning});
    CheckOutcome outcome;
    outcome.mode = DocumentMode::Description;
    // The scope is fromHeading, then start and end, each given as {index, line}; the JSON test
    // below shows that order.
    outcome.scope = CheckScope{false, {1, 1}, {40, 2}};
    // Each column is as wide as its widest cell measured by DisplayWidth, plus two spaces. Counts
    // are right-aligned under their header. For example, the name column is 8 columns ("底座组件") + 2
    // = 10, and "M8␉螺栓" (7 columns) is padded with 9 spaces before its 0. The scope line shows
    // lines only, not indexes.
    EXPECT_EQ(CheckReportTable(outcome, legend, suspects), u"mode: description\n"
                                                           "scope: the whole text, line 1 to line 2\n"
                                                           "\n"
                                                           "legend (图例说明):\n"
                                                           "状态     标号  名称      标号数  名称数\n"
                                                           "warning  1     底座组件      12       3\n"
                                                           "none     100   M8\u2409螺栓        0       0\n"
                                                           "error    2                    5       0\n"
                                                           "\n"
                                                           "suspects (可疑数字):\n"
                                                           "状态     标号  出现次数\n"
                                                           "warning  10         123\n"_s);
}

TEST(CliCheckReport, JsonKeepsKeyOrderAndEscapes)
{
    LegendTable legend;
    legend.addRow(LegendEntry{u"1"_s, u"a\"b\\c\u0001"_s, 1, 2, StatusIcon::Error});
    CheckOutcome outcome;
    outcome.mode = DocumentMode::Claims;
    outcome.scope = CheckScope{false, {1, 1}, {7, 1}};
    EXPECT_EQ(CheckReportJson(outcome, legend, SuspectTable{}),
              u"{\"mode\": \"claims\", \"legend\": [{\"numeral\": \"1\", \"name\": \"a\\\"b\\\\c\\u0001\", "
              "\"numeralCount\": 1, \"nameCount\": 2, \"status\": \"error\"}], \"suspects\": [], "
              "\"scope\": {\"start\": {\"index\": 1, \"line\": 1}, \"end\": {\"index\": 7, \"line\": 1}, "
              "\"fromHeading\": false}, \"ignored\": {\"paragraphNumbers\": 0}}\n"_s);
}

// outcome.mode is left unset here, and the report still says "description", so that is
// CheckOutcome's default mode.
TEST(CliCheckReport, ScopeFromTheHeadingAndParagraphNumbersLeftOut)
{
    LegendTable legend;
    legend.addRow(LegendEntry{u"1"_s, u"底座"_s, 1, 1, StatusIcon::Ok});
    CheckOutcome outcome;
    // With fromHeading true, the table names the heading and adds the count of left-out paragraph
    // numbers in parentheses. JSON carries the same facts as fromHeading and
    // ignored.paragraphNumbers.
    outcome.scope = CheckScope{true, {120, 9}, {400, 20}};
    outcome.ignoredParagraphNumbers = 12;
    EXPECT_TRUE(CheckReportTable(outcome, legend, SuspectTable{})
                    .startsWith(u"mode: description\nscope: line 9 to line 20, from the heading 具体实施方式 "
                                "(12 paragraph numbers left out)\n\nlegend"_s));
    EXPECT_TRUE(CheckReportJson(outcome, legend, SuspectTable{})
                    .endsWith(u"\"scope\": {\"start\": {\"index\": 120, \"line\": 9}, \"end\": {\"index\": 400, "
                              "\"line\": 20}, \"fromHeading\": true}, \"ignored\": {\"paragraphNumbers\": 12}}\n"_s));
}

}  // namespace
