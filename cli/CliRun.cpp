#include "cli/CliRun.h"

#include "cli/Batch.h"
#include "cli/CheckReport.h"
#include "cli/CheckReportHtml.h"
#include "cli/CliError.h"
#include "cli/CommandLine.h"
#include "cli/DisplayWidth.h"
#include "cli/InputFile.h"
#include "cli/LegendInput.h"
#include "core/analysis/Analysis.h"
#include "core/drafts/Generators.h"
#include "core/findings/FindingPlaces.h"
#include "core/legend/LegendEditing.h"
#include "core/legend/LegendParagraph.h"
#include "core/legend/LegendRecognition.h"
#include "core/legend/LegendText.h"
#include "core/text/DocumentMode.h"
#include "core/text/PastedText.h"
#include "core/text/TextOps.h"
#include "report/ReportFile.h"
#include "report/WordComments.h"

#include <algorithm>
#include <exception>
#include <new>
#include <optional>

namespace vorlane {

namespace {

// The document text of TEXT_FILE: the file's text as if pasted into the editor.
QString ReadDocumentText(const CommandLine& line)
{
    return PastedText(ReadInputFile(line.textFile, line));
}

// The legend paragraph of the document; CliError when there is none.
LegendParagraph FoundLegend(const QString& text)
{
    LegendParagraph found = FindLegendParagraph(text);
    if (!found.found)
        throw CliError(NoLegendParagraphMessage);
    return found;
}

// The legend of check and findings, and its doubts when it is the text's
// own legend paragraph.
struct LegendInput {
    LegendTable rows;
    std::vector<LegendDoubt> doubts;  // places in the document text
};

// The legend of check and findings: from --legend (ReadGivenLegend), or
// found in the text; none for findings without either.
LegendInput ReadLegend(const CommandLine& line, const QString& text)
{
    if (line.legendFromText) {
        // A blank text gets the check's own message later.
        if (TrimView(text).isEmpty())
            return {};
        LegendParagraph found = FoundLegend(text);
        return {std::move(found.legend), std::move(found.doubts)};
    }
    if (line.legendFile.isEmpty())
        return {};
    return {ReadGivenLegend(ReadInputFile(line.legendFile, line), line.strict), {}};
}

struct AnalysedText {
    QString text;
    Analysis analysis;
};

// The analysis of TEXT_FILE against the legend of `line`, read as the
// command line says; CliError for a text that cannot be checked (and, for
// check, one without a legend) and for a legend name that stopped the run.
AnalysedText AnalyseDocument(const CommandLine& line, bool legendRequired)
{
    AnalysedText out;
    out.text = ReadDocumentText(line);
    const LegendInput legend = ReadLegend(line, out.text);
    out.analysis = Analyse(out.text, legend.rows, AnalysisOptionsOf(line), {}, legend.doubts);
    const CheckResult result = out.analysis.outcome.result;
    if (result == CheckResult::BlankText || result == CheckResult::InvalidName || result == CheckResult::MatchLimit
        || (result == CheckResult::EmptyLegend && legendRequired))
        throw CliError(out.analysis.outcome.message);
    return out;
}

CliOutcome Check(const CommandLine& line)
{
    const AnalysedText read = AnalyseDocument(line, true);
    const Analysis& analysis = read.analysis;
    // --strict and --no-findings look for none, and list none.
    const FindingsResult* shown = analysis.findingsLookedFor ? &analysis.findings : nullptr;
    const QString report =
        line.format == CheckFormat::Json
            ? CheckReportJson(analysis.outcome, analysis.legend, analysis.suspects, shown, analysis.parts)
        : line.format == CheckFormat::Html
            ? CheckReportHtml(line, read.text, analysis.outcome, analysis.legend, analysis.suspects,
                              analysis.findings.findings)
            : CheckReportTable(analysis.outcome, analysis.legend, analysis.suspects, shown, analysis.parts);
    const bool passed = CheckPassed(analysis.legend, analysis.suspects) && analysis.findings.findings.empty();
    return CliOutcome{passed ? ExitSuccess : ExitCheckFailed, report.toUtf8(), {}};
}

CliOutcome Findings(const CommandLine& line)
{
    const Analysis analysis = AnalyseDocument(line, false).analysis;
    const DocumentMode mode = analysis.outcome.mode;
    const FindingsResult& findings = analysis.findings;
    const QString report = line.format == CheckFormat::Json ? FindingsReportJson(mode, findings, analysis.parts)
                                                            : FindingsReportTable(mode, findings, analysis.parts);
    return CliOutcome{findings.findings.empty() ? ExitSuccess : ExitCheckFailed, report.toUtf8(), {}};
}

// The copy of a Word document (or a new one of a text file) with the
// findings as comments, checked as check checks it.
CliOutcome Annotate(const CommandLine& line)
{
    const InputDocument input = ReadInputDocument(line.textFile, line);
    const QString text = PastedText(input.text);
    if (TrimView(text).isEmpty())
        throw CliError(CheckBlankTextMessage);
    const LegendInput legend = ReadLegend(line, text);
    const Analysis analysis = Analyse(text, legend.rows, AnalysisOptionsOf(line), {}, legend.doubts);
    if (analysis.outcome.result == CheckResult::InvalidName || analysis.outcome.result == CheckResult::MatchLimit)
        throw CliError(analysis.outcome.message);
    WordCommentChoice choice;
    choice.suspects = line.commentSuspects;
    choice.rows = line.commentRows;
    choice.highlight = line.highlight;
    const DocxAnnotated copy = input.word ? AnnotatedWordCopy(input.bytes, input.text, analysis, choice)
                                          : AnnotatedNewWordDocument(text, analysis, choice);
    if (!copy.ok())
        throw CliError(QStringLiteral("\"%1\": %2").arg(line.textFile, copy.failure.message));
    if (line.outputFile == u"-")
        return CliOutcome{ExitSuccess, copy.bytes, {}};
    const QString path = line.outputFile.isEmpty() ? AnnotatedCopyPath(line.textFile) : line.outputFile;
    if (const QString error = WriteReportFile(path, copy.bytes); !error.isEmpty())
        throw CliError(error);
    QString said = QStringLiteral("wrote \"%1\": %2 comment(s) on their places").arg(path).arg(copy.marked);
    if (copy.unplaced > 0)
        said += QStringLiteral(", %1 listed in a comment at the start (no place to mark)").arg(copy.unplaced);
    if (copy.replaced > 0)
        said += QStringLiteral(", %1 earlier comment(s) of Vorlane replaced").arg(copy.replaced);
    return CliOutcome{ExitSuccess, (said + u'\n').toUtf8(), {}};
}

CliOutcome Legend(const CommandLine& line)
{
    const LegendGeneration generation = GenerateLegend(ReadDocumentText(line));
    if (!generation.generated)
        throw CliError(generation.message);
    return CliOutcome{ExitSuccess, WriteLegendText(generation.legend).toUtf8(), {}};
}

// A recognised legend as find-legend and tidy-legend give it: the legend in
// the program's form on standard output and a line for each doubt on
// standard error (legend-doubt, line:column of `read`, the message), or
// with --format json one object with the legend, its rows and its doubts.
CliOutcome RecognizedOutput(const CommandLine& line, QStringView read, const LegendTable& rows,
                            const std::vector<LegendDoubt>& doubts)
{
    const QString legend = WriteRecognizedLegend(rows);
    // Places are made in text order.
    std::vector<size_t> order(doubts.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return doubts[a].offset < doubts[b].offset; });
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    for (const size_t k : order)
        spans.emplace_back(doubts[k].offset, doubts[k].length);
    const std::vector<FindingPlace> sorted = findings::MakePlaces(read, spans);
    std::vector<FindingPlace> places(doubts.size());
    for (size_t k = 0; k < order.size(); ++k)
        places[order[k]] = sorted[k];

    if (line.format != CheckFormat::Json) {
        CliOutcome outcome{ExitSuccess, legend.toUtf8(), {}, {}};
        for (size_t k = 0; k < doubts.size(); ++k)
            outcome.notes += QStringLiteral("legend-doubt %1:%2 %3\n")
                                 .arg(places[k].line)
                                 .arg(places[k].column)
                                 .arg(CellText(doubts[k].message));
        return outcome;
    }
    QString json = QStringLiteral("{\"legend\": ") + JsonString(legend) + QStringLiteral(", \"rows\": [");
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (r > 0)
            json += QStringLiteral(", ");
        json += QStringLiteral("{\"numeral\": ") + JsonString(rows.row(r).numeral) + QStringLiteral(", \"name\": ")
                + JsonString(rows.row(r).name) + u'}';
    }
    json += QStringLiteral("], \"doubts\": [");
    for (size_t k = 0; k < doubts.size(); ++k) {
        const FindingPlace& p = places[k];
        if (k > 0)
            json += QStringLiteral(", ");
        json += QStringLiteral("{\"row\": %1, \"kind\": %2, \"message\": %3, \"index\": %4, \"line\": %5, "
                               "\"column\": %6, \"length\": %7, \"excerpt\": %8}")
                    .arg(QString::number(doubts[k].row), JsonString(LegendDoubtKindName(doubts[k].kind)),
                         JsonString(doubts[k].message), QString::number(p.index), QString::number(p.line),
                         QString::number(p.column), QString::number(p.length), JsonString(p.excerpt));
    }
    json += QStringLiteral("]}\n");
    return CliOutcome{ExitSuccess, json.toUtf8(), {}, {}};
}

CliOutcome FindLegend(const CommandLine& line)
{
    const QString text = ReadDocumentText(line);
    const LegendParagraph found = FoundLegend(text);
    return RecognizedOutput(line, text, found.legend, found.doubts);
}

CliOutcome TidyLegend(const CommandLine& line)
{
    // Read as the import dialog's memo holds it, like the legend of check.
    const QString text = EditorLineBreaks(ReadInputFile(line.textFile, line));
    const RecognizedLegend recognized = RecognizeLegendWithDoubts(text);
    return RecognizedOutput(line, text, recognized.rows, recognized.doubts);
}

CliOutcome Text(const QString& text)
{
    return CliOutcome{ExitSuccess, text.toUtf8(), {}};
}

CliOutcome Run(const CommandLine& line)
{
    switch (line.command) {
    case CliCommand::Check: return Check(line);
    case CliCommand::Legend: return Legend(line);
    case CliCommand::Summary: return Text(GenerateSummary(ReadDocumentText(line)));
    case CliCommand::Embodiment: return Text(GenerateEmbodiment(ReadDocumentText(line)));
    case CliCommand::Normalize: return Text(ReadDocumentText(line));
    case CliCommand::FindLegend: return FindLegend(line);
    case CliCommand::TidyLegend: return TidyLegend(line);
    case CliCommand::Findings: return Findings(line);
    case CliCommand::Batch: return RunBatch(line);
    case CliCommand::Annotate: return Annotate(line);
    case CliCommand::None: break;
    }
    throw CliError(QStringLiteral("no command given (see vorlane-cli --help)"));
}

// One line: any line break inside a message becomes a space.
QString OneLine(QString message)
{
    for (QChar& c : message) {
        if (c == u'\n' || c == u'\r')
            c = u' ';
    }
    return message;
}

// What a run was doing, for errors that carry no message of their own.
QString RunDescription(const CommandLine& line)
{
    const auto shown = [](const QString& file) {
        return file == u"-" ? QStringLiteral("standard input") : QStringLiteral("\"%1\"").arg(file);
    };
    const QString command = line.command == CliCommand::Check        ? QStringLiteral("check")
                            : line.command == CliCommand::Legend     ? QStringLiteral("legend")
                            : line.command == CliCommand::Summary    ? QStringLiteral("summary")
                            : line.command == CliCommand::Embodiment ? QStringLiteral("embodiment")
                            : line.command == CliCommand::Normalize  ? QStringLiteral("normalize")
                            : line.command == CliCommand::Findings   ? QStringLiteral("findings")
                            : line.command == CliCommand::FindLegend ? QStringLiteral("find-legend")
                            : line.command == CliCommand::TidyLegend ? QStringLiteral("tidy-legend")
                            : line.command == CliCommand::Annotate   ? QStringLiteral("annotate")
                                                                     : QStringLiteral("vorlane-cli");
    if (line.command == CliCommand::Batch)
        return QStringLiteral("while running batch");
    QString description = QStringLiteral("while running %1 on %2").arg(command, shown(line.textFile));
    if (!line.legendFile.isEmpty())
        description += QStringLiteral(" with the legend %1").arg(shown(line.legendFile));
    return description;
}

}  // namespace

CliOutcome RunCli(const QStringList& arguments)
{
    QString running = QStringLiteral("while reading the arguments");
    try {
        const CommandLine line = ParseCommandLine(arguments);
        if (line.help)
            return CliOutcome{ExitSuccess, HelpText().toUtf8(), {}};
        if (line.version)
            return CliOutcome{ExitSuccess, VersionText().toUtf8(), {}};
        running = RunDescription(line);
        return Run(line);
    } catch (const CliError& e) {
        return CliOutcome{ExitError, {}, OneLine(e.message())};
    } catch (const std::bad_alloc&) {
        // Its what() is only the exception's name.
        return CliOutcome{ExitError, {}, QStringLiteral("out of memory %1").arg(running)};
    } catch (const std::exception& e) {
        // A pattern error of the core and anything unforeseen.
        return CliOutcome{ExitError, {}, OneLine(QString::fromUtf8(e.what()))};
    } catch (...) {
        return CliOutcome{ExitError, {}, QStringLiteral("unexpected error %1").arg(running)};
    }
}

}  // namespace vorlane
