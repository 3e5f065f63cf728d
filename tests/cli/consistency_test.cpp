// Every command-line front end shows the same analysis of the same text:
// check (JSON and HTML), findings and batch against Analyse itself, on the
// documents and options of ConsistencyCases.h.
#include "CliProcess.h"
#include "cli/LegendInput.h"
#include "core/analysis/Analysis.h"
#include "core/legend/LegendParagraph.h"
#include "core/text/PastedText.h"
#include "support/AnalysisSummary.h"
#include "support/ConsistencyCases.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace vorlane;
using namespace vorlane::test;

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// VORLANE_TEST_DATA is a string literal joined with "/" at compile time.
QString Path(const QString& relative)
{
    return QStringLiteral(VORLANE_TEST_DATA "/") + relative;
}

// A file that cannot be opened is recorded as a failure and read as empty text.
QString ReadUtf8(const QString& relative)
{
    QFile file(Path(relative));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return QString::fromUtf8(file.readAll());
}

// What the analysis of the document is, done in this process.
Analysis Expected(const ConsistencyDocument& document, const ConsistencyOptions& options)
{
    // PastedText gives the text as the editor holds it after pasting. With no legend file, the
    // legend is found in the text, as --legend-from-text does. Otherwise ReadGivenLegend reads it,
    // strictly only under options.strict. LegendArguments below must make the same choice.
    const QString text = PastedText(ReadUtf8(document.textFile));
    const LegendTable legend = document.legendFile.isEmpty()
                                   ? FindLegendParagraph(text).legend
                                   : ReadGivenLegend(ReadUtf8(document.legendFile), options.strict);
    return Analyse(text, legend, options.options);
}

QStringList LegendArguments(const ConsistencyDocument& document)
{
    // An empty legendFile means the legend comes from the text, mirroring Expected.
    if (document.legendFile.isEmpty())
        return {QStringLiteral("--legend-from-text")};
    return {QStringLiteral("--legend"), Path(document.legendFile)};
}

QString Label(const ConsistencyDocument& document, const ConsistencyOptions& options)
{
    return QString::fromUtf8(document.name) + QStringLiteral(" with [") + options.switches.join(u' ') + u']';
}

// For each option set, every document is analysed in this process and compared with check (JSON
// and HTML) and with findings, each run once per document. All documents of the set then go
// through one batch run, whose k-th output line must match the k-th document.
TEST(Consistency, CheckFindingsBatchAndTheReportShowTheSameAnalysis)
{
    int compared = 0;
    for (const ConsistencyOptions& options : ConsistencyOptionSets()) {
        QByteArray batchInput;
        std::vector<AnalysisSummary> batchExpected;
        std::vector<QString> batchLabels;
        for (const ConsistencyDocument& document : ConsistencyDocuments()) {
            // --strict reads no legend from the text.
            if (options.strict && document.legendFile.isEmpty())
                continue;
            const QString label = Label(document, options);
            SCOPED_TRACE(label.toStdString());
            const Analysis analysis = Expected(document, options);
            ASSERT_TRUE(analysis.checked());
            const AnalysisSummary expected = SummaryOf(analysis);
            // A non-empty legend keeps the comparisons from passing on two empty summaries.
            ASSERT_FALSE(expected.legend.isEmpty());
            // check exits 0 only when every legend row is Ok, there are no suspects and there are
            // no findings; passed mirrors that rule.
            const bool passed = std::all_of(analysis.legend.begin(), analysis.legend.end(),
                                            [](const LegendEntry& row) { return row.status == StatusIcon::Ok; })
                                && analysis.suspects.isEmpty() && analysis.findings.findings.empty();

            const QStringList common = LegendArguments(document) + options.switches;
            const CliRun json = RunCli(QStringList{QStringLiteral("check"), QStringLiteral("--format=json")} + common
                                       + QStringList{Path(document.textFile)});
            ASSERT_TRUE(json.err.isEmpty()) << json.err.toStdString();
            EXPECT_EQ(json.exitCode, passed ? 0 : 1);
            EXPECT_EQ(SummaryOfJson(QJsonDocument::fromJson(json.out).object()), expected) << "check --format json";

            const CliRun html = RunCli(QStringList{QStringLiteral("check"), QStringLiteral("--format=html")} + common
                                       + QStringList{Path(document.textFile)});
            EXPECT_EQ(html.exitCode, json.exitCode);
            QString error;
            AnalysisSummary report = SummaryOfReportHtml(QString::fromUtf8(html.out), &error);
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            // The summary read from the HTML always has a findings list, so an expected summary
            // without one is given an empty list.
            AnalysisSummary shown = expected;
            if (!shown.findings)
                shown.findings.emplace();  // the report lists none
            EXPECT_EQ(report, shown) << "check --format html";

            // findings is compared only where the analysis looked for findings, and its exit
            // status depends on the findings alone.
            if (analysis.findingsLookedFor) {
                const CliRun findings = RunCli(QStringList{QStringLiteral("findings"), QStringLiteral("--format=json")}
                                               + common + QStringList{Path(document.textFile)});
                ASSERT_TRUE(findings.err.isEmpty()) << findings.err.toStdString();
                EXPECT_EQ(findings.exitCode, analysis.findings.findings.empty() ? 0 : 1);
                const AnalysisSummary alone = SummaryOfJson(QJsonDocument::fromJson(findings.out).object());
                EXPECT_EQ(alone.mode, expected.mode);
                EXPECT_EQ(alone.findings, expected.findings) << "findings --format json";
            }

            // The raw file text goes into the line, not the PastedText form, so batch converts it
            // as check converts a file. The label serves as the id.
            QJsonObject line{{QStringLiteral("id"), label}, {QStringLiteral("text"), ReadUtf8(document.textFile)}};
            if (document.legendFile.isEmpty())
                line.insert(QStringLiteral("legendFromText"), true);
            else
                line.insert(QStringLiteral("legend"), ReadUtf8(document.legendFile));
            batchInput += QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
            batchExpected.push_back(expected);
            batchLabels.push_back(label);
            ++compared;
        }
        // Two workers exercise the ordered output. batch must exit 0 here even for documents where
        // check exited 1.
        const CliRun batch =
            RunCli(QStringList{QStringLiteral("batch"), QStringLiteral("-j2")} + options.switches, batchInput);
        ASSERT_EQ(batch.exitCode, 0) << batch.err.toStdString();
        // trimmed drops the final line feed, so the split yields no empty last element.
        const QList<QByteArray> results = batch.out.trimmed().split('\n');
        ASSERT_EQ(static_cast<size_t>(results.size()), batchExpected.size());
        for (size_t k = 0; k < batchExpected.size(); ++k) {
            const QJsonObject result = QJsonDocument::fromJson(results[static_cast<qsizetype>(k)]).object();
            EXPECT_TRUE(result.value(u"error").isNull()) << result.value(u"error").toString().toStdString();
            EXPECT_EQ(SummaryOfJson(result), batchExpected[k]) << "batch: " << batchLabels[k].toStdString();
        }
    }
    // The fixed count of 23 compared documents catches cases that are silently skipped.
    EXPECT_EQ(compared, 23);
}

// The legend as documents write it reads the same in check,
// findings and batch, and every row is right.
TEST(Consistency, ALegendAsDocumentsWriteItIsReadByEveryCommand)
{
    // Each summary row joins its fields with |. The second option set must read this legend
    // differently.
    const ConsistencyDocument drum = ConsistencyDocuments()[3];
    const AnalysisSummary summary = SummaryOf(Expected(drum, ConsistencyOptionSets()[0]));
    EXPECT_EQ(summary.legend, QStringList({"1|筒体|3|3|ok", "2|侧门|2|2|ok", "3|底座|2|2|ok"}));
    EXPECT_EQ(summary.suspects, QStringList({"4|1"}));
    // The program's own reader takes it for rows without numerals.
    const AnalysisSummary strict = SummaryOf(Expected(drum, ConsistencyOptionSets()[1]));
    EXPECT_NE(strict.legend, summary.legend);
}

}  // namespace
