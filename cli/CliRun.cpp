#include "cli/CliRun.h"

#include "cli/Batch.h"
#include "cli/CheckReport.h"
#include "cli/CheckReportHtml.h"
#include "cli/CliError.h"
#include "cli/CommandLine.h"
#include "cli/InputFile.h"
#include "cli/LegendInput.h"
#include "core/analysis/Analysis.h"
#include "core/drafts/Generators.h"
#include "core/legend/LegendEditing.h"
#include "core/legend/LegendParagraph.h"
#include "core/legend/LegendRecognition.h"
#include "core/legend/LegendText.h"
#include "core/text/PastedText.h"
#include "core/text/TextOps.h"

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

// The legend of check and findings: from --legend (ReadGivenLegend), or
// found in the text; none for findings without either.
LegendTable ReadLegend(const CommandLine& line, const QString& text)
{
    if (line.legendFromText) {
        // A blank text gets the check's own message later.
        return TrimView(text).isEmpty() ? LegendTable() : FoundLegend(text).legend;
    }
    if (line.legendFile.isEmpty())
        return {};
    return ReadGivenLegend(ReadInputFile(line.legendFile, line), line.strict);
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
    out.analysis = Analyse(out.text, ReadLegend(line, out.text), AnalysisOptionsOf(line));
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
    const QString report = line.format == CheckFormat::Json
                               ? CheckReportJson(analysis.outcome, analysis.legend, analysis.suspects, shown)
                           : line.format == CheckFormat::Html
                               ? CheckReportHtml(line, read.text, analysis.outcome, analysis.legend, analysis.suspects,
                                                 analysis.findings.findings)
                               : CheckReportTable(analysis.outcome, analysis.legend, analysis.suspects, shown);
    const bool passed = CheckPassed(analysis.legend, analysis.suspects) && analysis.findings.findings.empty();
    return CliOutcome{passed ? ExitSuccess : ExitCheckFailed, report.toUtf8(), {}};
}

CliOutcome Findings(const CommandLine& line)
{
    const Analysis analysis = AnalyseDocument(line, false).analysis;
    const DocumentMode mode = analysis.outcome.mode;
    const FindingsResult& findings = analysis.findings;
    const QString report =
        line.format == CheckFormat::Json ? FindingsReportJson(mode, findings) : FindingsReportTable(mode, findings);
    return CliOutcome{findings.findings.empty() ? ExitSuccess : ExitCheckFailed, report.toUtf8(), {}};
}

CliOutcome Legend(const CommandLine& line)
{
    const LegendGeneration generation = GenerateLegend(ReadDocumentText(line));
    if (!generation.generated)
        throw CliError(generation.message);
    return CliOutcome{ExitSuccess, WriteLegendText(generation.legend).toUtf8(), {}};
}

CliOutcome FindLegend(const CommandLine& line)
{
    return CliOutcome{ExitSuccess, WriteRecognizedLegend(FoundLegend(ReadDocumentText(line)).legend).toUtf8(), {}};
}

CliOutcome TidyLegend(const CommandLine& line)
{
    // Read as the import dialog's memo holds it, like the legend of check.
    const QString text = EditorLineBreaks(ReadInputFile(line.textFile, line));
    return CliOutcome{ExitSuccess, TidyLegendText(text).toUtf8(), {}};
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
