#include "app/work/ReportExport.h"

#include "app/shell/StatusNotice.h"
#include "app/work/AnalysisRunner.h"
#include "app/work/Work.h"
#include "core/highlight/Highlight.h"
#include "report/LegendCsv.h"
#include "report/ReportFile.h"
#include "report/ReportHtml.h"
#include "report/ReportPdf.h"
#include "report/ReportWords.h"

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
    ReportFormat format = ReportFormat::Html;
    QString path;
};

// Colours the text when asked, makes the report and writes it; the message
// for the user, empty when the file is written.
QString MakeAndWrite(ReportJob job)
{
    try {
        if (job.input.includeText)
            job.input.colours = CheckHighlight(job.input.text, job.input.legend, job.input.suspects, job.options);
        if (job.format == ReportFormat::Html)
            return WriteReportFile(job.path, ReportHtmlBytes(job.input));
        const ReportPdfResult pdf = MakeReportPdf(job.input);
        if (!pdf.ok())
            return pdf.message;
        return WriteReportFile(job.path, pdf.pdf);
    } catch (const std::exception& e) {
        return QStringLiteral("无法生成报告：%1").arg(QString::fromUtf8(e.what()));
    } catch (...) {
        return QStringLiteral("无法生成报告。");
    }
}

}  // namespace

ReportFormat ReportFormatOf(const QString& path)
{
    return QFileInfo(path).suffix().compare(u"pdf", Qt::CaseInsensitive) == 0 ? ReportFormat::Pdf : ReportFormat::Html;
}

ReportExport::ReportExport(Work& work, AnalysisRunner& runner, QWidget& window, StatusNotice& notice,
                           FileChooser chooseFile, MessageSink showMessage)
    : QObject(&window),
      m_work(work),
      m_runner(runner),
      m_window(window),
      m_notice(notice),
      m_chooseFile(std::move(chooseFile)),
      m_showMessage(std::move(showMessage))
{
    m_worker.setMaxThreadCount(1);
}

ReportExport::~ReportExport()
{
    m_worker.waitForDone();
    if (m_busy)
        QGuiApplication::restoreOverrideCursor();
}

QString ReportExport::suggestedName(const QString& what, const QString& suffix) const
{
    const QString document = QFileInfo(m_work.fileName()).completeBaseName();
    return (document.isEmpty() ? what : QStringLiteral("%1-%2").arg(document, what)) + suffix;
}

void ReportExport::exportReport(bool withText)
{
    if (m_busy) {
        m_notice.showNotice(QStringLiteral("上一份报告还在生成中，请稍候。"), 5s);
        return;
    }
    const CheckOutcome outcome = m_work.isAnalysisCurrent() ? m_work.analysis()->outcome : m_runner.runNow();
    const Analysis* analysis = m_work.isAnalysisCurrent() ? m_work.analysis() : nullptr;
    if (outcome.result != CheckResult::Done || analysis == nullptr) {
        const bool fault = outcome.result == CheckResult::InvalidName || outcome.result == CheckResult::MatchLimit;
        m_showMessage(&m_window, fault ? MessageKind::Error : MessageKind::Message, outcome.message);
        return;
    }

    // Taken before the dialog: the report is of the analysis shown now.
    ReportJob job;
    job.input.options = CheckOptionList(analysis->options.check);
    job.input.mode = analysis->outcome.mode;
    if (analysis->outcome.scope.fromHeading)
        job.input.scope = ReportScope{analysis->outcome.scope.start.line, analysis->outcome.scope.end.line};
    job.input.legend = analysis->legend;
    job.input.suspects = analysis->suspects;
    for (const Finding& finding : analysis->findings.findings)
        (m_work.isIgnored(FindingKey(finding)) ? job.input.ignoredFindings : job.input.findings).push_back(finding);
    job.input.text = m_work.analysedText();
    job.input.includeText = withText;
    job.options = analysis->options.check;

    const QString path =
        m_chooseFile(&m_window,
                     {.mode = FileRequest::Mode::Save,
                      .caption = withText ? QStringLiteral("导出报告（附彩色正文）") : QStringLiteral("导出报告"),
                      .nameFilters = {QStringLiteral("PDF 文件 (*.pdf)"), QStringLiteral("网页 (*.html *.htm)")},
                      .suggestedName = suggestedName(QStringLiteral("检查报告"), QStringLiteral(".pdf"))});
    if (path.isEmpty())
        return;
    job.input.documentName = QFileInfo(m_work.fileName()).fileName();
    job.input.created = QDateTime::currentDateTime();
    job.format = ReportFormatOf(path);
    job.path = path;

    m_busy = true;
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    m_notice.showNotice(QStringLiteral("正在生成报告 %1…").arg(QFileInfo(path).fileName()), 0ms);
    m_worker.start([this, job = std::move(job)]() mutable {
        const QString path = job.path;
        const QString message = MakeAndWrite(std::move(job));
        // Queued to the window's thread; dropped when this object is gone.
        QMetaObject::invokeMethod(
            this, [this, path, message] { finish(path, message); }, Qt::QueuedConnection);
    });
}

void ReportExport::finish(const QString& path, const QString& message)
{
    m_busy = false;
    QGuiApplication::restoreOverrideCursor();
    if (message.isEmpty()) {
        m_notice.showNotice(QStringLiteral("已导出报告 %1").arg(QFileInfo(path).fileName()), 15s,
                            QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    } else {
        m_notice.clearNotice();
        m_showMessage(&m_window, MessageKind::Message, message);
    }
    emit reportFinished(path, message);
}

void ReportExport::exportLegend()
{
    if (m_work.legend().isEmpty()) {
        m_showMessage(&m_window, MessageKind::Message, QStringLiteral("图例说明是空的，没有可导出的内容。"));
        return;
    }
    const QString path =
        m_chooseFile(&m_window, {.mode = FileRequest::Mode::Save,
                                 .caption = QStringLiteral("导出图例说明"),
                                 .nameFilters = {QStringLiteral("CSV 文件 (*.csv)")},
                                 .suggestedName = suggestedName(QStringLiteral("图例说明"), QStringLiteral(".csv"))});
    if (path.isEmpty())
        return;
    const QString message = WriteReportFile(path, LegendCsv(m_work.legend()));
    if (!message.isEmpty()) {
        m_showMessage(&m_window, MessageKind::Message, message);
        return;
    }
    m_notice.showNotice(QStringLiteral("已导出图例说明 %1").arg(QFileInfo(path).fileName()), 15s,
                        QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

}  // namespace vorlane
