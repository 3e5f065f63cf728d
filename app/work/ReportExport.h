#pragma once

#include "app/shell/FileChooser.h"
#include "app/shell/Messages.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

namespace vorlane {

class AnalysisRunner;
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
// Colouring the text, laying out the PDF and writing the file run on a
// worker thread: the window stays usable, with a busy cursor and a notice
// while the report is under way; one report is made at a time. A file that
// cannot be written gives a message naming it and the reason, and a file
// written before under that name stays whole.
class ReportExport final : public QObject {
    Q_OBJECT

public:
    // Boxes and dialogs show over `window`.
    ReportExport(Work& work, AnalysisRunner& runner, QWidget& window, StatusNotice& notice, FileChooser chooseFile,
                 MessageSink showMessage);
    // A report under way is finished and written first.
    ~ReportExport() override;

    // Asks for a file (PDF or HTML) and writes the report into it;
    // `withText` adds the coloured text.
    void exportReport(bool withText);
    // Asks for a file and writes the legend as it is shown, as CSV.
    void exportLegend();

    bool isBusy() const { return m_busy; }

signals:
    // A report is written (`message` empty) or could not be (`message` says
    // why, as shown to the user).
    void reportFinished(const QString& path, const QString& message);

private:
    void finish(const QString& path, const QString& message);
    // The file name proposed for `what` ("检查报告", "图例说明").
    QString suggestedName(const QString& what, const QString& suffix) const;

    Work& m_work;
    AnalysisRunner& m_runner;
    QWidget& m_window;
    StatusNotice& m_notice;
    FileChooser m_chooseFile;
    MessageSink m_showMessage;
    // The report's worker; its destruction waits for it.
    QThreadPool m_worker;
    bool m_busy = false;
};

}  // namespace vorlane
