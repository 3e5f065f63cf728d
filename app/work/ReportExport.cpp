/*
 * Exports the work's analysis as a report file (HTML or PDF) or as a Word document with comments,
 * and exports the legend as CSV. Each report export first gets a current analysis through
 * currentAnalysis, which runs the check again when the work's analysis is out of date. It then
 * copies what the file needs into a job before the save dialog opens, so the file shows the
 * analysis the user saw. start() hands a make function and a shared Job, which holds the cancel
 * flag and the note, to BackgroundJobs. Its completion callback acts only while that Job is still
 * m_job, so the result of a cancelled job is dropped. The legend CSV is written at once, without a
 * worker.
 */
#include "app/work/ReportExport.h"

#include "app/shell/BusyIndicator.h"
#include "app/shell/StatusNotice.h"
#include "app/work/AnalysisRunner.h"
#include "app/work/BackgroundJobs.h"
#include "app/work/Work.h"
#include "core/highlight/Highlight.h"
#include "core/text/PastedText.h"
#include "documents/BoundedRead.h"
#include "documents/DocumentReader.h"
#include "documents/ReadFailureMessage.h"
#include "report/LegendCsv.h"
#include "report/ReportFile.h"
#include "report/ReportHtml.h"
#include "report/ReportPdf.h"
#include "report/ReportWords.h"
#include "report/WordComments.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <chrono>
#include <exception>
#include <utility>

namespace vorlane {

using namespace std::chrono_literals;

namespace {

// What the worker needs: copies only, nothing of the window.
struct ReportJob {
    ReportInput input;
    CheckOptions options;
    CheckReading reading;  // the analysis' mode and scope: the colours are the window's
    // Html only until exportReport sets the format from the chosen path.
    ReportFormat format = ReportFormat::Html;
    QString path;
};

// Writes `bytes` unless the user cancelled meanwhile (an empty message then:
// the cancel said it).
QString WriteUnlessCancelled(const QString& path, const QByteArray& bytes, const std::atomic<bool>& cancelled)
{
    // The flag is read after the bytes are made, so a cancel during colouring or PDF layout leaves
    // the file untouched; an empty result means no message, because cancel() has already told the
    // user.
    return cancelled ? QString() : WriteReportFile(path, bytes);
}

// Colours the text when asked, makes the report and writes it; the message
// for the user, empty when the file is written.
QString MakeAndWrite(ReportJob job, const std::atomic<bool>& cancelled)
{
    // Every exception, including ones of unknown type, becomes a message for the user, so none
    // leaves the worker.
    try {
        // The text is coloured only for a report that includes it; otherwise the input's colours
        // stay as copied.
        if (job.input.includeText)
            job.input.colours =
                CheckHighlight(job.input.text, job.input.legend, job.input.suspects, job.options, job.reading);
        // Checked between the two long steps, colouring and making the report, so a cancel skips
        // the second.
        if (cancelled)
            return {};
        if (job.format == ReportFormat::Html)
            return WriteUnlessCancelled(job.path, ReportHtmlBytes(job.input), cancelled);
        // A PDF that cannot be laid out returns its own message and writes nothing.
        const ReportPdfResult pdf = MakeReportPdf(job.input);
        if (!pdf.ok())
            return pdf.message;
        return WriteUnlessCancelled(job.path, pdf.pdf, cancelled);
    } catch (const std::exception& e) {
        return QStringLiteral("无法生成报告：%1").arg(QString::fromUtf8(e.what()));
    } catch (...) {
        return QStringLiteral("无法生成报告。");
    }
}

// What the worker needs for an annotated Word document.
struct WordJob {
    QString original;  // the .docx the text came from; empty: a new document
    QString text;      // the text analysed, as the editor holds it
    std::shared_ptr<const Analysis> analysis;
    WordCommentChoice choice;
    QString path;
};

// The annotated document written; the message for the user (empty when
// written) and, in `note`, what the notice adds.
QString AnnotateAndWrite(const WordJob& job, const std::atomic<bool>& cancelled, QString* note)
{
    // Reading, annotating and writing are all inside the try, so any failure becomes a message.
    try {
        DocxAnnotated copy;
        bool copied = false;
        // Only a work opened from a .docx has an original; it is read again here, on the worker.
        if (!job.original.isEmpty()) {
            const DocumentRead read = ReadDocumentFile(job.original);
            if (!read.ok())
                return ReadFailureMessage(read, QFileInfo(job.original).fileName());
            // The copy is annotated only when the file's text, normalised as a paste is, still
            // equals the analysed text. If the user typed even one character after opening, the
            // two differ and a new document is written instead, with the note.
            if (PastedText(read.text) == job.text) {
                // The raw package bytes are needed to copy the document; the read is bounded by
                // DefaultMaxInputSize.
                const BoundedBytes bytes = ReadFileBounded(job.original, DefaultMaxInputSize);
                if (bytes.status != ReadStatus::Ok)
                    return QStringLiteral("无法读取“%1”：%2").arg(QFileInfo(job.original).fileName(), bytes.message);
                copy = AnnotatedWordCopy(bytes.bytes, read.text, *job.analysis, job.choice);
                copied = true;
            } else {
                *note = QStringLiteral("（正文在打开后有改动，已按当前正文新建文档）");
            }
        }
        if (cancelled)
            return {};
        // A new document is made both when there is no original and when the original's text no
        // longer matches.
        if (!copied)
            copy = AnnotatedNewWordDocument(job.text, *job.analysis, job.choice);
        // For a new document job.original is empty, so the message carries an empty file name.
        if (!copy.ok())
            return ReadFailureMessage(copy.failure, QFileInfo(job.original).fileName());
        // The note about edited text takes precedence; the count of unplaced comments is added
        // only when no note is set yet.
        if (note->isEmpty() && copy.unplaced > 0)
            *note = QStringLiteral("（%1 条批注无法标注位置，列在文档开头）").arg(copy.unplaced);
        return WriteUnlessCancelled(job.path, copy.bytes, cancelled);
    } catch (const std::exception& e) {
        return QStringLiteral("无法生成批注文档：%1").arg(QString::fromUtf8(e.what()));
    } catch (...) {
        return QStringLiteral("无法生成批注文档。");
    }
}

// The suffix is compared without case: "Claims.DOCX" counts as a Word file.
bool IsWordFile(const QString& path)
{
    return QFileInfo(path).suffix().compare(u"docx", Qt::CaseInsensitive) == 0;
}

}  // namespace

// Only the last suffix decides: "report.pdf.html" gives Html, and a name without a suffix gives
// Html too.
ReportFormat ReportFormatOf(const QString& path)
{
    return QFileInfo(path).suffix().compare(u"pdf", Qt::CaseInsensitive) == 0 ? ReportFormat::Pdf : ReportFormat::Html;
}

// A file under way: its path, what the notice says when it is written, and
// the flag that stops the worker before it writes.
struct ReportExport::Job {
    // doneText holds a %1 for the file name; the worker appends the note. The atomic flag is set
    // from this object and read on the worker.
    QString path;
    QString doneText;
    std::atomic<bool> cancelled{false};
    QString note;  // set by the worker
};

ReportExport::ReportExport(Work& work, AnalysisRunner& runner, QWidget& window, StatusNotice& notice,
                           BusyIndicator& busy, FileChooser chooseFile, MessageSink showMessage)
    : QObject(&window),
      m_work(work),
      m_runner(runner),
      m_window(window),
      m_notice(notice),
      m_chooseFile(std::move(chooseFile)),
      m_busy(busy),
      m_showMessage(std::move(showMessage))
{
}

// Only the flag is set; there is no wait. The worker holds its own shared_ptr to the Job, so the
// flag stays valid after this object is gone.
ReportExport::~ReportExport()
{
    if (m_job != nullptr)
        m_job->cancelled = true;
}

// Resetting m_job makes the completion callback's job == m_job test fail, so a late result shows
// nothing. The busy task is ended here unless the indicator's own cancel has already set
// m_busyTask to zero.
void ReportExport::cancel()
{
    if (m_job == nullptr)
        return;
    m_job->cancelled = true;
    m_job.reset();
    if (m_busyTask != 0)
        m_busy.end(std::exchange(m_busyTask, 0));
    m_notice.showNotice(QStringLiteral("已取消导出，没有写入文件"), 10s);
}

// When the work's analysis is current, its stored outcome is used; otherwise runNow runs the
// check. The second isAnalysisCurrent test comes after runNow, so it sees whatever analysis that
// call left in the work. InvalidName and MatchLimit are shown as errors, and other refusals as
// plain messages.
const Analysis* ReportExport::currentAnalysis()
{
    const CheckOutcome outcome = m_work.isAnalysisCurrent() ? m_work.analysis()->outcome : m_runner.runNow();
    const Analysis* analysis = m_work.isAnalysisCurrent() ? m_work.analysis() : nullptr;
    if (outcome.result != CheckResult::Done || analysis == nullptr) {
        const bool fault = outcome.result == CheckResult::InvalidName || outcome.result == CheckResult::MatchLimit;
        m_showMessage(&m_window, fault ? MessageKind::Error : MessageKind::Message, outcome.message);
        return nullptr;
    }
    return analysis;
}

void ReportExport::start(const QString& path, const QString& doneText,
                         std::function<QString(const std::atomic<bool>& cancelled, QString* note)> make)
{
    // m_job is set before the busy indicator starts, so isBusy is already true when the
    // indicator's cancel can be clicked.
    auto job = std::make_shared<Job>();
    job->path = path;
    job->doneText = doneText;
    m_job = job;
    // The indicator's cancel sets m_busyTask to zero first, so cancel() does not end a task that
    // the indicator is already ending.
    m_busyTask = m_busy.begin(QStringLiteral("正在生成 %1…").arg(QFileInfo(path).fileName()), [this] {
        m_busyTask = 0;
        cancel();
    });
    // The message is shared between the two callables: the worker's callable writes it and the
    // completion callback reads it.
    auto message = std::make_shared<QString>();
    BackgroundJobs::Start(
        this, [job, make = std::move(make), message] { *message = make(job->cancelled, &job->note); },
        [this, job, message] {
            // Only the job still under way finishes; after a cancel, m_job no longer equals job,
            // and the result is dropped.
            if (job == m_job)
                finish(job, *message);
        });
}

// completeBaseName drops only the last suffix: "draft.v2.docx" gives "draft.v2-检查报告.pdf", and a
// work with no file name gives "检查报告.pdf".
QString ReportExport::suggestedName(const QString& what, const QString& suffix) const
{
    const QString document = QFileInfo(m_work.fileName()).completeBaseName();
    return (document.isEmpty() ? what : QStringLiteral("%1-%2").arg(document, what)) + suffix;
}

void ReportExport::exportReport(bool withText)
{
    // One file at a time: a second export while one runs only shows a notice.
    if (isBusy()) {
        m_notice.showNotice(QStringLiteral("上一份报告还在生成中，请稍候。"), 5s);
        return;
    }
    const Analysis* analysis = currentAnalysis();
    if (analysis == nullptr)
        return;

    // Taken before the dialog: the report is of the analysis shown now.
    ReportJob job;
    job.input.options = CheckOptionList(analysis->options.check);
    job.input.mode = analysis->outcome.mode;
    // The report is given a line range only for a scope taken from a heading; otherwise the scope
    // stays at its default.
    if (analysis->outcome.scope.fromHeading)
        job.input.scope = ReportScope{analysis->outcome.scope.start.line, analysis->outcome.scope.end.line};
    job.input.legend = analysis->legend;
    job.input.suspects = analysis->suspects;
    // Each finding goes to exactly one list, chosen by whether its key is among the work's ignored
    // findings.
    for (const Finding& finding : analysis->findings.findings)
        (m_work.isIgnored(FindingKey(finding)) ? job.input.ignoredFindings : job.input.findings).push_back(finding);
    // The analysed text, not the editor's live text, so that the finding positions fit the text.
    job.input.text = m_work.analysedText();
    job.input.includeText = withText;
    job.options = analysis->options.check;
    job.reading = {analysis->outcome.mode, analysis->outcome.scope};

    const QString path =
        m_chooseFile(&m_window,
                     {.mode = FileRequest::Mode::Save,
                      .caption = withText ? QStringLiteral("导出报告（附彩色正文）") : QStringLiteral("导出报告"),
                      .nameFilters = {QStringLiteral("PDF 文件 (*.pdf)"), QStringLiteral("网页 (*.html *.htm)")},
                      .suggestedName = suggestedName(QStringLiteral("检查报告"), QStringLiteral(".pdf")),
                      .folder = StartFolder(m_work.fileName())})
            .path;
    if (path.isEmpty())
        return;
    // The document name and creation time are taken after the dialog, when the export actually
    // starts.
    job.input.documentName = QFileInfo(m_work.fileName()).fileName();
    job.input.created = QDateTime::currentDateTime();
    job.format = ReportFormatOf(path);
    job.path = path;

    // The job is moved into the callable; the note pointer is unused, so a report never adds a
    // note.
    start(path, QStringLiteral("已导出报告 %1"), [job = std::move(job)](const std::atomic<bool>& cancelled, QString*) {
        return MakeAndWrite(job, cancelled);
    });
}

void ReportExport::exportAnnotatedWord()
{
    if (isBusy()) {
        m_notice.showNotice(QStringLiteral("上一份报告还在生成中，请稍候。"), 5s);
        return;
    }
    if (currentAnalysis() == nullptr)
        return;
    WordJob job;
    // A copy is annotated only when the work's file is a .docx; for any other file, or none, a new
    // document is made.
    job.original = IsWordFile(m_work.fileName()) ? m_work.fileName() : QString();
    job.text = m_work.analysedText();
    job.analysis = m_work.sharedAnalysis();
    job.choice.ignored = m_work.ignoredFindings();
    // A .txt work is also offered the name from AnnotatedCopyPath; only a work with no file name
    // gets the generic name.
    const QString proposed = job.original.isEmpty() && m_work.fileName().isEmpty()
                                 ? suggestedName(QStringLiteral("批注文档"), QStringLiteral(".docx"))
                                 : QFileInfo(AnnotatedCopyPath(m_work.fileName())).fileName();
    const QString path = m_chooseFile(&m_window, {.mode = FileRequest::Mode::Save,
                                                  .caption = QStringLiteral("导出批注文档"),
                                                  .nameFilters = {QStringLiteral("Word 文档 (*.docx)")},
                                                  .suggestedName = proposed,
                                                  .folder = StartFolder(m_work.fileName())})
                             .path;
    if (path.isEmpty())
        return;
    // The annotated copy may not replace the document it is copied from; choosing the same file
    // only gives a message.
    if (!job.original.isEmpty() && QFileInfo(path) == QFileInfo(job.original)) {
        m_showMessage(&m_window, MessageKind::Message,
                      QStringLiteral("批注文档不能覆盖原文档“%1”，请另选文件名。").arg(QFileInfo(path).fileName()));
        return;
    }
    job.path = path;
    // A single copy of the job is shared by the callable, whichever copies of the callable
    // std::function makes.
    auto shared = std::make_shared<WordJob>(std::move(job));
    start(path, QStringLiteral("已导出批注文档 %1"), [shared](const std::atomic<bool>& cancelled, QString* note) {
        return AnnotateAndWrite(*shared, cancelled, note);
    });
}

void ReportExport::finish(const std::shared_ptr<Job>& job, const QString& message)
{
    // m_job is reset first, so isBusy is already false for anyone reacting to the notice, the
    // message or reportFinished.
    m_job.reset();
    if (m_busyTask != 0)
        m_busy.end(std::exchange(m_busyTask, 0));
    const QString& path = job->path;
    if (message.isEmpty()) {
        // On success the notice shows the file name plus any note, and it carries the absolute
        // native path of the written file.
        m_notice.showNotice(job->doneText.arg(QFileInfo(path).fileName()) + job->note, 15s,
                            QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    } else {
        // The busy notice is cleared before the failure message, so no progress text stays behind
        // it.
        m_notice.clearNotice();
        m_showMessage(&m_window, MessageKind::Message, message);
    }
    emit reportFinished(path, message);
}

// Written directly on this thread, without a job, so it neither checks nor sets isBusy.
void ReportExport::exportLegend()
{
    // An empty legend is refused before any dialog opens.
    if (m_work.legend().isEmpty()) {
        m_showMessage(&m_window, MessageKind::Message, QStringLiteral("图例说明是空的，没有可导出的内容。"));
        return;
    }
    const QString path =
        m_chooseFile(&m_window, {.mode = FileRequest::Mode::Save,
                                 .caption = QStringLiteral("导出图例说明"),
                                 .nameFilters = {QStringLiteral("CSV 文件 (*.csv)")},
                                 .suggestedName = suggestedName(QStringLiteral("图例说明"), QStringLiteral(".csv")),
                                 .folder = StartFolder(m_work.fileName())})
            .path;
    if (path.isEmpty())
        return;
    // As with reports, WriteReportFile returns an empty string on success and a message otherwise.
    const QString message = WriteReportFile(path, LegendCsv(m_work.legend()));
    if (!message.isEmpty()) {
        m_showMessage(&m_window, MessageKind::Message, message);
        return;
    }
    m_notice.showNotice(QStringLiteral("已导出图例说明 %1").arg(QFileInfo(path).fileName()), 15s,
                        QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

}  // namespace vorlane
