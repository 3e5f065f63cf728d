// The reports of the examples, HTML and PDF, made as the window makes them
// and kept in the build directory (report-examples/) for a person to look at.
#include "core/check/Check.h"
#include "core/findings/Findings.h"
#include "core/highlight/Highlight.h"
#include "core/legend/LegendText.h"
#include "core/text/PastedText.h"
#include "report/ReportFile.h"
#include "report/ReportHtml.h"
#include "report/ReportPdf.h"
#include "report/ReportWords.h"
#include "report/support/MarkupTree.h"
#include "report/support/PdfText.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace vorlane;
using namespace vorlane::test;
using namespace Qt::StringLiterals;

namespace {

// An unreadable or missing example gives an empty string; the helper does not fail, so the test
// checks for empty text itself.
QString ReadExample(const QString& name)
{
    QFile file(QStringLiteral(VORLANE_EXAMPLES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Removes every white-space character so a comparison with text read back from the PDF does not
// depend on spacing.
QString NoSpace(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// The report of one example checked against examples/legend.txt with the
// check's default options, its findings, and the text coloured by every
// suspect and legend row.
ReportInput ExampleReport(const QString& file)
{
    ReportInput input;
    input.documentName = file;
    input.created = QDateTime::currentDateTime();
    input.text = PastedText(ReadExample(file));
    input.legend = ReadLegendText(EditorLineBreaks(ReadExample(u"legend.txt"_s)));
    const CheckOptions options;
    // RunCheck fills input.suspects through its third argument; the suspect highlight loop below
    // depends on that.
    const CheckOutcome outcome = RunCheck(input.text, input.legend, input.suspects, options);
    EXPECT_EQ(outcome.result, CheckResult::Done) << outcome.message.toStdString();
    input.mode = outcome.mode;
    // Only a scope found from a heading is carried into the report; otherwise input.scope stays
    // unset.
    if (outcome.scope.fromHeading)
        input.scope = ReportScope{outcome.scope.start.line, outcome.scope.end.line};
    input.options = CheckOptionList(options);
    input.findings = FindFindings(input.text, input.mode, input.legend).findings;
    input.includeText = true;
    // Suspect ranges are appended before legend ranges, and since a later range shows over an
    // earlier one, legend colours win where the two overlap.
    for (const SuspectEntry& suspect : input.suspects) {
        for (const HLColorRange& range : SuspectHighlight(input.text, suspect.numeral, input.legend, options))
            input.colours.push_back(range);
    }
    for (int row = 0; row < input.legend.rowCount(); ++row) {
        for (const HLColorRange& range : LegendHighlight(input.text, input.legend, row, options))
            input.colours.push_back(range);
    }
    return input;
}

class ExampleReports : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(ExampleReports, HoldTheLegendRowsAndFindings)
{
    const QString file = QString::fromUtf8(GetParam());
    const ReportInput input = ExampleReport(file);
    // Checked here because ExampleReport does not stop on a missing file; it just yields empty
    // text and empty results.
    ASSERT_FALSE(input.text.isEmpty()) << "examples/" << GetParam() << " unreadable";
    ASSERT_FALSE(input.legend.isEmpty());
    ASSERT_FALSE(input.colours.empty());
    // Written with a wrong name, a wrong numeral and a figure never described.
    if (file.contains(u"errors"_s)) {
        EXPECT_FALSE(input.findings.empty());
    }

    // VORLANE_REPORT_OUTPUT is a directory given by the build; mkpath creates it if it does not
    // yet exist.
    const QDir output(QStringLiteral(VORLANE_REPORT_OUTPUT));
    ASSERT_TRUE(output.mkpath(u"."_s));
    // completeBaseName drops only the last suffix, so description-with-errors.txt writes
    // description-with-errors.html and description-with-errors.pdf.
    const QString base = output.filePath(QFileInfo(file).completeBaseName());

    const QByteArray html = ReportHtmlBytes(input);
    // WriteReportFile returns an empty string on success and a message otherwise.
    EXPECT_EQ(WriteReportFile(base + u".html"_s, html), QString());
    const ParsedMarkup markup = ParseMarkup(QString::fromUtf8(html));
    ASSERT_TRUE(markup.error.isEmpty()) << markup.error.toStdString();
    const MarkupNode* legendSection = markup.root->byId(u"legend"_s);
    ASSERT_NE(legendSection, nullptr);
    const std::vector<const MarkupNode*> tables = legendSection->childElements(u"table"_s);
    ASSERT_EQ(tables.size(), 1u);
    // One body row per legend row, in the same order, with counts shown through CountText and the
    // status through StatusCaption.
    const std::vector<QStringList> rows = BodyRows(*tables.front());
    ASSERT_EQ(rows.size(), static_cast<size_t>(input.legend.rowCount()));
    for (int i = 0; i < input.legend.rowCount(); ++i) {
        const LegendEntry& entry = input.legend.row(i);
        EXPECT_EQ(rows[i], QStringList({entry.numeral, entry.name, CountText(entry.numeralCount),
                                        CountText(entry.nameCount), StatusCaption(entry.status)}));
    }
    const MarkupNode* findingsSection = markup.root->byId(u"findings"_s);
    ASSERT_NE(findingsSection, nullptr);
    // With no findings the section holds the sentence 未发现问题。 instead of a table; otherwise its
    // first table has one body row per finding.
    if (input.findings.empty()) {
        EXPECT_TRUE(findingsSection->allText().contains(u"未发现问题。"_s));
    } else {
        EXPECT_EQ(BodyRows(*findingsSection->childElements(u"table"_s).front()).size(), input.findings.size());
    }

    const ReportPdfResult pdf = MakeReportPdf(input);
    ASSERT_TRUE(pdf.ok()) << pdf.message.toStdString();
    EXPECT_EQ(WriteReportFile(base + u".pdf"_s, pdf.pdf), QString());
    const PdfContents contents = ReadPdf(pdf.pdf);
    ASSERT_TRUE(contents.error.isEmpty()) << contents.error.toStdString();
    // joined() is the text of all pages together; each legend row is expected as one run of its
    // cells without separators, so numeral 1, name 底座 and counts 2 and 2 read 1底座22 followed by
    // the status caption.
    const QString all = contents.joined();
    for (const LegendEntry& entry : input.legend) {
        const QString row = entry.numeral + entry.name + CountText(entry.numeralCount) + CountText(entry.nameCount)
                            + StatusCaption(entry.status);
        EXPECT_TRUE(all.contains(row)) << row.toStdString();
    }
    for (const Finding& finding : input.findings) {
        // A finding reads as its kind caption directly followed by its message, compared with
        // spaces removed.
        EXPECT_TRUE(all.contains(FindingKindCaption(finding.kind) + NoSpace(finding.message)))
            << finding.message.toStdString();
    }
    if (input.findings.empty()) {
        EXPECT_TRUE(all.contains(u"未发现问题。"_s));
    }
    // The text itself, line by line.
    for (const QString& line : input.text.split(u"\r\n"_s))
        EXPECT_TRUE(all.contains(NoSpace(line))) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleReports,
                         ::testing::Values("claims.txt", "description.txt", "description-with-errors.txt"),
                         [](const auto& info) {
                             // Names each instance by its file's base name with hyphens removed,
                             // because gtest parameter names allow only letters, digits and
                             // underscores; description-with-errors.txt becomes
                             // descriptionwitherrors.
                             return QFileInfo(QString::fromUtf8(info.param)).baseName().remove(u'-').toStdString();
                         });

TEST(ReportFile, ReplacesTheFileWholeOrSaysWhyNot)
{
    const QDir output(QStringLiteral(VORLANE_REPORT_OUTPUT));
    ASSERT_TRUE(output.mkpath(u"."_s));
    const QString path = output.filePath(u"write-test.html"_s);
    // Writing twice to the same path checks that the second write replaces the file whole: it must
    // hold only "new bytes", with nothing left of "old".
    ASSERT_EQ(WriteReportFile(path, "old"), QString());
    ASSERT_EQ(WriteReportFile(path, "new bytes"), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("new bytes"));
    file.remove();

    // The folder does not exist, so the write must fail with a message that begins with the
    // expected phrase, names the path in native separators, and leaves no file behind.
    const QString missing = output.filePath(u"no-such-folder/report.pdf"_s);
    const QString message = WriteReportFile(missing, "x");
    EXPECT_TRUE(message.startsWith(u"无法写入文件“"_s)) << message.toStdString();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(missing)));
    EXPECT_FALSE(QFile::exists(missing));
}
