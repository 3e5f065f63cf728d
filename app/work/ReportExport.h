#pragma once

#include "app/shell/FileChooser.h"
#include "app/shell/Messages.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace vorlane {

struct Analysis;
class AnalysisRunner;
class BusyIndicator;
class StatusNotice;
class Work;

// The format a report file is written in.
enum class ReportFormat { Html, Pdf };

// The format a chosen file asks for: PDF for a name ending in ".pdf" (in any
// case), HTML for any other.
ReportFormat ReportFormatOf(const QString& path);

// 文件 › 导出报告… and 图例说明 › 导出图例说明…: the check report of the
// work as one HTML or PDF file, and the legend as CSV.
//
// The report is made from the work's analysis, as the window shows it: the
// legend with its counts and statuses, the suspects, the open findings, and
// the findings the user ignores in a section of their own, out of the
// counts. An analysis that no longer matches the text, the legend or the
// options is made again first (the window shows it too). A text the check
// refuses (blank, no legend, a faulty name) gives the check's message and no
// file.
//
// 文件 › 导出批注文档… writes the findings as Word comments: into a copy of
// the .docx the text came from (「名称-批注.docx」 beside it), or, for a text
// pasted, typed or read from a text file, into a new Word document holding
// the text, one paragraph a line. Ignored findings are left out. A .docx
// whose text was edited after it was opened no longer matches the analysis:
// a new document of the text as it is is written instead, and the notice
// says so.
//
// Colouring the text, laying out the PDF, annotating and writing the file
// run on a worker thread: the window stays usable, with the busy indicator
// and its 取消 while the file is under way; one file is made at a time. A
// file that cannot be written gives a message naming it and the reason, and
// a file written before under that name stays whole. Cancelling (or quitting)
// writes nothing; the worker's thread is left to end by itself.
class ReportExport final : public QObject {
    Q_OBJECT

public:
    // Boxes and dialogs show over `window`.
    ReportExport(Work& work, AnalysisRunner& runner, QWidget& window, StatusNotice& notice, BusyIndicator& busy,
                 FileChooser chooseFile, MessageSink showMessage);
    // A file under way is given up.
    ~ReportExport() override;

    // Asks for a file (PDF or HTML) and writes the report into it;
    // `withText` adds the coloured text.
    void exportReport(bool withText);
    // Asks for a file and writes the legend as it is shown, as CSV.
    void exportLegend();
    // 导出批注文档…: asks for a file and writes the annotated Word document.
    void exportAnnotatedWord();

    bool isBusy() const { return m_job != nullptr; }
    // Gives up the file under way: nothing is written.
    void cancel();

signals:
    // A report is written (`message` empty) or could not be (`message` says
    // why, as shown to the user).
    void reportFinished(const QString& path, const QString& message);

private:
    struct Job;

    // The analysis a file is made of: the current one, made again first when
    // it is out of date; nullptr (after the check's message) when the text
    // cannot be checked.
    const Analysis* currentAnalysis();
    // Runs `make` on the worker; it returns the message for the user (empty
    // when the file is written), sets what the notice adds to `doneText`, and
    // gives up before writing once `cancelled`.
    void start(const QString& path, const QString& doneText,
               std::function<QString(const std::atomic<bool>& cancelled, QString* note)> make);
    void finish(const std::shared_ptr<Job>& job, const QString& message);
    // The file name proposed for `what` ("检查报告", "图例说明").
    QString suggestedName(const QString& what, const QString& suffix) const;

    Work& m_work;
    AnalysisRunner& m_runner;
    QWidget& m_window;
    StatusNotice& m_notice;
    FileChooser m_chooseFile;
    BusyIndicator& m_busy;
    MessageSink m_showMessage;
    std::shared_ptr<Job> m_job;  // the file under way
    int m_busyTask = 0;
};

}  // namespace vorlane
