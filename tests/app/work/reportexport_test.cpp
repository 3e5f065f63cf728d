// Reports and the legend written from the real window: 文件 › 导出报告…
// in HTML and PDF, with and without the coloured text, 图例说明 ›
// 导出图例说明… as CSV, and files that cannot be written. The HTML is
// parsed and the PDF read back as the report writer's own tests do.
#include "app/findings/FindingsModel.h"
#include "app/findings/FindingsPane.h"
#include "app/shell/StatusNotice.h"
#include "app/support/WindowFixture.h"
#include "app/window/StatusSummary.h"
#include "app/work/BackgroundJobs.h"
#include "app/work/ReportExport.h"
#include "report/ReportWords.h"
#include "report/support/MarkupTree.h"
#include "report/support/PdfText.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace vorlane;
using namespace vorlane::test;
using vorlane::windowtest::WindowFixture;
using namespace Qt::StringLiterals;

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// A description with a suspect (9) and a wrong name (底板2); the name of
// row 5 and the file name hold markup.
const QString Text = u"如图1所示，底座1上设有支架2，支架2通过螺栓3固定在底座1上。\r\n"
                     "底板2与<b>罩&盖</b>5相连，数字9未列出。"_s;
// Row 5's name holds markup, so the HTML report has to escape it, while the CSV writes it
// unchanged.
const QString MarkupName = u"<b>罩&盖</b>"_s;
// The file name holds `&` and `<`, and the dialog's suggested names are built from it, as in
// `申请&<稿>-检查报告.pdf`.
const QString FileName = u"申请&<稿>.docx"_s;

// Gives an empty array when the file cannot be opened, so a missing file fails the comparison that
// follows.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test starts in a fresh temporary folder with Text open under FileName and a legend of four
// rows, not yet checked.
class ReportExportWindow : public WindowFixture {
protected:
    void SetUp() override
    {
        // If the temporary folder cannot be made, every path below is meaningless, so the
        // assertion ends the test in SetUp.
        ASSERT_TRUE(output.isValid());
        // The path gives the work a file name, and the dialog's suggested names and the report's
        // title text are derived from it.
        window.work->openText(Text, output.filePath(FileName));
        // No row is given for 9, so 9 becomes the suspect; row 5's name is the markup one.
        windowtest::SetLegend(window,
                              {{u"1"_s, u"底座"_s}, {u"2"_s, u"支架"_s}, {u"3"_s, u"螺栓"_s}, {u"5"_s, MarkupName}});
    }

    // Chooses `name` in the save dialog, triggers `action` and waits for the
    // report; the message it finished with.
    QString exportTo(QAction* action, const QString& path)
    {
        // The spy exists before the trigger, so a report that finishes quickly is still caught.
        QSignalSpy finished(&window.reportExport(), &ReportExport::reportFinished);
        // The fixture's save dialog answers with this path.
        chosenFiles = {path};
        action->trigger();
        // The report is written in the background, so the action returns while the export is still
        // busy.
        EXPECT_TRUE(window.reportExport().isBusy());
        // Runs the event loop for up to 60 s; on timeout it records a failure and the test goes
        // on.
        if (!finished.wait(60'000)) {
            ADD_FAILURE() << "no report";
            return {};
        }
        EXPECT_FALSE(window.reportExport().isBusy());
        // The signal carries the written path first and the message second; the tests compare that
        // message with an empty string on success.
        EXPECT_EQ(finished.first().at(0).toString(), path);
        return finished.first().at(1).toString();
    }

    // A fresh folder for each test, holding every file the tests write.
    QTemporaryDir output;
};

// The rows the window's legend gets when checked: the expected report rows.
const std::vector<QStringList> LegendRows = {
    {u"1"_s, u"底座"_s, u"2"_s, u"2"_s, u"正确"_s},
    {u"2"_s, u"支架"_s, u"3"_s, u"2"_s, u"警告"_s},
    {u"3"_s, u"螺栓"_s, u"1"_s, u"1"_s, u"正确"_s},
    {u"5"_s, MarkupName, u"1"_s, u"1"_s, u"正确"_s},
};

// Exporting to an .html path writes HTML, although the dialog lists PDF first and suggests a PDF
// name.
TEST_F(ReportExportWindow, HtmlHoldsTheCheckOfTheTextWithNamesEscaped)
{
    const QString path = output.filePath(u"报告.html"_s);
    ASSERT_EQ(exportTo(window.exportReportAction, path), QString());
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(fileRequests[0].mode, FileRequest::Mode::Save);
    EXPECT_EQ(fileRequests[0].nameFilters, QStringList({u"PDF 文件 (*.pdf)"_s, u"网页 (*.html *.htm)"_s}));
    // Suggested name: the text's base name plus `-检查报告.pdf`.
    EXPECT_EQ(fileRequests[0].suggestedName, u"申请&<稿>-检查报告.pdf"_s);

    const QString html = QString::fromUtf8(ReadFile(path));
    // The raw file must not contain the name's tags; they appear only as parsed text, which shows
    // they were escaped.
    EXPECT_FALSE(html.contains(u"<b>罩"_s));
    const ParsedMarkup markup = ParseMarkup(html);
    // A parse error here would mean an unescaped name broke the document.
    ASSERT_TRUE(markup.error.isEmpty()) << markup.error.toStdString();
    const MarkupNode& root = *markup.root;
    EXPECT_TRUE(root.allText().contains(FileName));
    // Every check option of the work is named in the report by its caption.
    for (const ReportOption& option : CheckOptionList(window.work->options().check))
        EXPECT_TRUE(root.allText().contains(option.caption)) << option.caption.toStdString();

    const MarkupNode* legend = root.byId(u"legend"_s);
    ASSERT_NE(legend, nullptr);
    // The legend table's body rows must equal LegendRows, the result the window's own check gives.
    EXPECT_EQ(BodyRows(*legend->childElements(u"table"_s).front()), LegendRows);
    const MarkupNode* suspects = root.byId(u"suspects"_s);
    ASSERT_NE(suspects, nullptr);
    // The suspect 9, which has no legend row, is listed in the suspects section.
    EXPECT_TRUE(suspects->allText().contains(u"9"_s));
    const MarkupNode* findings = root.byId(u"findings"_s);
    ASSERT_NE(findings, nullptr);
    const std::vector<const MarkupNode*> findingTables = findings->childElements(u"table"_s);
    // Exactly one finding table with one row: the wrong name 底板2.
    ASSERT_EQ(findingTables.size(), 1u) << findings->allText().toStdString();
    const std::vector<QStringList> findingRows = BodyRows(*findingTables.front());
    ASSERT_EQ(findingRows.size(), 1u);
    EXPECT_TRUE(findingRows[0].contains(FindingKindCaption(FindingKind::WrongName)))
        << findingRows[0].join(u' ').toStdString();
    EXPECT_TRUE(findingRows[0].join(u' ').contains(u"底板2"_s)) << findingRows[0].join(u' ').toStdString();
    // Without the text asked for: no text section.
    EXPECT_EQ(root.byId(u"text"_s), nullptr);

    // The report is the window's analysis: the lists, not yet checked, show
    // the check the report holds.
    EXPECT_TRUE(window.work->isAnalysisCurrent());
    // Exporting ran the check on the window's work: each row shows Ok exactly where LegendRows
    // says 正确.
    for (int row = 0; row < window.work->legend().rowCount(); ++row)
        EXPECT_EQ(window.work->legend().row(row).status == StatusIcon::Ok, LegendRows[row][4] == u"正确"_s);
    EXPECT_EQ(window.work->suspects().rowCount(), 1);
    // The notice names only the file, not its folder.
    EXPECT_EQ(window.notice->text(), u"已导出报告 报告.html"_s);
    // No message box was shown.
    EXPECT_TRUE(messages.empty());
}

// The report is the analysis the window shows: a finding the user ignores
// is listed apart, out of the counts, as the status bar counts it.
TEST_F(ReportExportWindow, IgnoredFindingsHaveTheirOwnSectionAndAreNotCounted)
{
    // The check has to run first so there is a finding to select and ignore, chosen by its model
    // key.
    window.checkButton->click();
    ASSERT_EQ(window.findingsPane->model()->rowCount(), 1);
    ASSERT_TRUE(window.findingsPane->selectFinding(window.findingsPane->model()->keyAt(0)));
    window.findingsPane->ignoreAction->trigger();
    ASSERT_EQ(window.work->ignoredFindings().size(), 1);
    // The status bar counts the ignored finding apart and shows no problem count.
    EXPECT_TRUE(window.statusSummary->text().endsWith(u"，已忽略 1 项"_s))
        << window.statusSummary->text().toStdString();
    EXPECT_FALSE(window.statusSummary->text().contains(u"问题"_s));

    const QString path = output.filePath(u"报告.html"_s);
    ASSERT_EQ(exportTo(window.exportReportAction, path), QString());
    const ParsedMarkup markup = ParseMarkup(QString::fromUtf8(ReadFile(path)));
    ASSERT_TRUE(markup.error.isEmpty()) << markup.error.toStdString();
    const MarkupNode* findings = markup.root->byId(u"findings"_s);
    ASSERT_NE(findings, nullptr);
    // Once ignored, the finding leaves the findings section, which then has no table and says
    // 未发现问题。
    EXPECT_TRUE(findings->childElements(u"table"_s).empty()) << findings->allText().toStdString();
    EXPECT_TRUE(findings->allText().contains(u"未发现问题。"_s));
    const MarkupNode* ignored = markup.root->byId(u"ignored"_s);
    ASSERT_NE(ignored, nullptr);
    EXPECT_TRUE(ignored->allText().contains(u"已忽略的问题"_s));
    EXPECT_TRUE(ignored->allText().contains(u"底板2"_s)) << ignored->allText().toStdString();
    const MarkupNode* summary = markup.root->byId(u"summary"_s);
    ASSERT_NE(summary, nullptr);
    // The summary counts 0 problems, written with or without a space.
    EXPECT_TRUE(summary->allText().contains(u"0问题"_s) || summary->allText().contains(u"0 问题"_s))
        << summary->allText().toStdString();
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReportExportWindow, PdfWithTheColouredTextIsWrittenAndReadsBack)
{
    // An upper-case .PDF suffix still gives a PDF.
    const QString path = output.filePath(u"报告.PDF"_s);
    ASSERT_EQ(exportTo(window.exportReportWithTextAction, path), QString());
    const QByteArray bytes = ReadFile(path);
    // The file starts with the PDF header.
    ASSERT_TRUE(bytes.startsWith("%PDF-"));
    const PdfContents pdf = ReadPdf(bytes);
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    const QString all = pdf.joined();
    for (const QStringList& row : LegendRows)
        EXPECT_TRUE(all.contains(row.join(QString()))) << row.join(u' ').toStdString();
    EXPECT_TRUE(all.contains(FindingKindCaption(FindingKind::WrongName)));
    // The text itself, in its section.
    EXPECT_TRUE(all.contains(u"正文"_s));
    // In the PDF the text's markup appears literally, as written.
    EXPECT_TRUE(all.contains(u"底板2与<b>罩&盖</b>5相连"_s));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReportExportWindow, HtmlWithTheTextColoursEveryRowAndSuspect)
{
    const QString path = output.filePath(u"正文.html"_s);
    ASSERT_EQ(exportTo(window.exportReportWithTextAction, path), QString());
    const ParsedMarkup markup = ParseMarkup(QString::fromUtf8(ReadFile(path)));
    ASSERT_TRUE(markup.error.isEmpty()) << markup.error.toStdString();
    const MarkupNode* text = markup.root->byId(u"text"_s);
    ASSERT_NE(text, nullptr);
    // The spans of each colour, in the order of the text.
    const auto coloured = [&](const QString& cls) {
        QStringList out;
        for (const MarkupNode* span : text->all(u"span"_s)) {
            if (span->hasClass(cls))
                out.append(span->allText());
        }
        return out;
    };
    // The classes c-m, c-s and c-n are checked here to hold names, the suspect 9 and the numeral
    // 5.
    const QStringList names = coloured(u"c-m"_s);
    EXPECT_TRUE(names.contains(u"底座"_s));
    EXPECT_TRUE(names.contains(u"螺栓"_s));
    EXPECT_TRUE(names.contains(MarkupName));
    EXPECT_TRUE(coloured(u"c-s"_s).contains(u"9"_s));
    EXPECT_TRUE(coloured(u"c-n"_s).contains(u"5"_s));
}

TEST_F(ReportExportWindow, LegendCsvHoldsTheRowsAsShown)
{
    // Row index 1 is replaced by a name that starts with `=` and holds a comma, with its counts
    // and status set directly.
    std::vector<LegendEntry> rows = window.work->legend().rows();
    rows[1] = {u"2"_s, u"=支架,左"_s, 3, 2, StatusIcon::Warning};
    windowtest::SetLegend(window, rows);
    const QString path = output.filePath(u"图例.csv"_s);
    chosenFiles = {path};
    // Legend export is not waited for: the file is read right after the trigger.
    window.exportLegendAction->trigger();
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(fileRequests[0].nameFilters, QStringList(u"CSV 文件 (*.csv)"_s));
    EXPECT_EQ(fileRequests[0].suggestedName, u"申请&<稿>-图例说明.csv"_s);
    // Expected: a UTF-8 BOM, CRLF line ends and a header. Unchecked rows show `0,0,未检查`. The `=`
    // cell gains a leading `'` and quotes around it because of the comma. The markup name is
    // written as it is.
    EXPECT_EQ(ReadFile(path), QByteArray("\xEF\xBB\xBF")
                                  + u"标号,名称,标号数,名称数,状态\r\n"
                                    "1,底座,0,0,未检查\r\n"
                                    "2,\"'=支架,左\",3,2,警告\r\n"
                                    "3,螺栓,0,0,未检查\r\n"
                                    "5,<b>罩&盖</b>,0,0,未检查\r\n"_s.toUtf8());
    EXPECT_EQ(window.notice->text(), u"已导出图例说明 图例.csv"_s);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReportExportWindow, FileThatCannotBeWrittenGivesTheMessage)
{
    // A folder that does not exist, and a file in place of a folder.
    ASSERT_TRUE(QFile(output.filePath(u"file"_s)).open(QIODevice::WriteOnly));
    // One path is in a folder that does not exist; the other is under a plain file.
    const QString paths[] = {output.filePath(u"missing/报告.html"_s), output.filePath(u"file/报告.pdf"_s)};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // Cleared each round, so the single expected message belongs to this path.
        messages.clear();
        const QString message = exportTo(window.exportReportAction, path);
        // The message starts with `无法写入文件“` and the path in native separators.
        EXPECT_TRUE(message.startsWith(u"无法写入文件“"_s + QDir::toNativeSeparators(path))) << message.toStdString();
        ASSERT_EQ(messages.size(), 1u);
        // The same text was shown once, as a Message.
        EXPECT_EQ(messages[0], (windowtest::Message{MessageKind::Message, message}));
        // No partial file is left behind.
        EXPECT_FALSE(QFile::exists(path));
        // The notice stays empty when writing fails.
        EXPECT_TRUE(window.notice->text().isEmpty());
    }

    messages.clear();
    // Legend export to the missing folder fails with the same kind of message.
    chosenFiles = {paths[0]};
    window.exportLegendAction->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(u"无法写入文件“"_s)) << messages[0].text.toStdString();
}

TEST_F(ReportExportWindow, TextTheCheckRefusesGivesItsMessageAndNoDialog)
{
    struct Case {
        QString text;
        std::vector<LegendEntry> legend;
        windowtest::Message expected;  // any text when empty
    };
    // Three cases: text of only spaces and CRLF; an empty legend; a legend name with an unbalanced
    // `(`, which gives an Error whose text is not compared.
    const Case cases[] = {
        {u"  \r\n"_s, {{u"1"_s, u"底座"_s}}, {MessageKind::Message, u"请先输入待检查的权利要求书或者具体实施方式！"_s}},
        {Text, {}, {MessageKind::Message, u"请先输入或者从剪切板导入图例说明！"_s}},
        {Text, {{u"1"_s, u"底(座"_s}}, {MessageKind::Error, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        messages.clear();
        // Each case sets both the text and the legend, so no case depends on the one before it.
        window.editor->replaceText(c.text);
        windowtest::SetLegend(window, c.legend);
        window.exportReportAction->trigger();
        EXPECT_FALSE(window.reportExport().isBusy());
        // The refusal comes before the save dialog, so no file is asked for.
        EXPECT_TRUE(fileRequests.empty());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].kind, c.expected.kind);
        if (!c.expected.text.isEmpty()) {
            EXPECT_EQ(messages[0].text, c.expected.text);
        }
    }

    messages.clear();
    // An empty legend is refused with its own message, also before any dialog.
    windowtest::SetLegend(window, {});
    window.exportLegendAction->trigger();
    EXPECT_TRUE(fileRequests.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, u"图例说明是空的，没有可导出的内容。"_s);
}

TEST_F(ReportExportWindow, CancelledDialogWritesNothing)
{
    // No chosen file is set, so both dialogs come back without a path.
    window.exportReportAction->trigger();
    window.exportLegendAction->trigger();
    EXPECT_EQ(fileRequests.size(), 2u);
    EXPECT_FALSE(window.reportExport().isBusy());
    // Nothing at all was written to the folder.
    EXPECT_TRUE(QDir(output.path()).isEmpty());
    EXPECT_TRUE(messages.empty());
}

// Quitting gives the report up rather than waiting for it (issue 27): no
// file, whole or partial, is written after the window went.
TEST_F(ReportExportWindow, ReportUnderWayIsGivenUpWhenTheWindowGoes)
{
    const QString path = output.filePath(u"closing.pdf"_s);
    chosenFiles = {path};
    // Starts a PDF with text in the background, then destroys the window while it is still busy.
    window.exportReportWithTextAction->trigger();
    ASSERT_TRUE(window.reportExport().isBusy());
    openedWindow.reset();
    // Waits until no background job runs; only then can the folder be checked for a late or
    // partial file.
    ASSERT_TRUE(QTest::qWaitFor([] { return BackgroundJobs::Running() == 0; }, 60'000));
    EXPECT_TRUE(QDir(output.path()).isEmpty());
}

TEST(ReportFormat, PdfByItsSuffixHtmlOtherwise)
{
    struct Case {
        QString path;
        ReportFormat format;
    };
    // Only the last suffix counts, in any case: `a.pdf.html` and a bare `pdf` give HTML.
    const Case cases[] = {
        {u"a.pdf"_s, ReportFormat::Pdf},  {u"/tmp/报告.PDF"_s, ReportFormat::Pdf}, {u"a.html"_s, ReportFormat::Html},
        {u"a.htm"_s, ReportFormat::Html}, {u"a.pdf.html"_s, ReportFormat::Html},   {u"pdf"_s, ReportFormat::Html},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportFormatOf(c.path), c.format) << c.path.toStdString();
}

}  // namespace
