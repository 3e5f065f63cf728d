// The window shows the same analysis as every command-line front end: on
// the documents and options of ConsistencyCases.h, the text pasted, the
// legend imported (or taken from the text) and 检查标号 pressed as a user
// does, the lists, the findings and the window's HTML report all reduce to
// the summary of Analyse itself, as check, findings and batch do
// (tests/cli/consistency_test.cpp).
#include "app/legend/LegendImportDialog.h"
#include "app/support/WindowFixture.h"
#include "app/work/ReportExport.h"
#include "core/analysis/Analysis.h"
#include "core/legend/LegendForm.h"
#include "core/legend/LegendParagraph.h"
#include "core/legend/LegendText.h"
#include "core/text/PastedText.h"
#include "support/AnalysisSummary.h"
#include "support/ConsistencyCases.h"

#include <QAction>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vorlane;
using namespace vorlane::test;

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

QString ReadUtf8(const QString& relative)
{
    QFile file(QStringLiteral(VORLANE_TEST_DATA "/") + relative);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The analysis every front end must show, made in this process as the
// command line's --legend and --legend-from-text read the legend.
Analysis Expected(const ConsistencyDocument& document, const ConsistencyOptions& options)
{
    const QString text = PastedText(ReadUtf8(document.textFile));
    LegendTable legend;
    if (document.legendFile.isEmpty()) {
        legend = FindLegendParagraph(text).legend;
    } else {
        const QString memo = EditorLineBreaks(ReadUtf8(document.legendFile));
        legend = options.strict ? ReadLegendText(memo) : ReadLegendInAnyForm(memo).legend;
    }
    return Analyse(text, legend, options.options);
}

class WindowConsistency : public windowtest::WindowFixture {
protected:
    // Runs a command that shows the import dialog and presses its 导入.
    void importWith(const std::function<void()>& command)
    {
        QTimer::singleShot(0, &importDialog, [this] { importDialog.acceptImport(); });
        command();
    }

    // The window's HTML report of the analysis it shows.
    AnalysisSummary reportSummary()
    {
        const QString path = reports.filePath(QStringLiteral("report-%1.html").arg(++m_reports));
        QSignalSpy finished(&window.reportExport(), &ReportExport::reportFinished);
        chosenFiles = {path};
        window.exportReportAction->trigger();
        if (!finished.wait(60'000)) {
            ADD_FAILURE() << "no report";
            return {};
        }
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QString error;
        AnalysisSummary summary = SummaryOfReportHtml(QString::fromUtf8(file.readAll()), &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return summary;
    }

    QTemporaryDir reports;

private:
    int m_reports = 0;
};

TEST_F(WindowConsistency, TheWindowItsListsAndItsReportShowTheAnalysisOfTheCommandLine)
{
    int compared = 0;
    for (const ConsistencyOptions& options : ConsistencyOptionSets()) {
        for (const ConsistencyDocument& document : ConsistencyDocuments()) {
            if (options.strict && document.legendFile.isEmpty())
                continue;
            const QString label =
                QString::fromUtf8(document.name) + QStringLiteral(" with [") + options.switches.join(u' ') + u']';
            SCOPED_TRACE(label.toStdString());
            AnalysisSummary expected = SummaryOf(Expected(document, options));
            ASSERT_FALSE(expected.legend.isEmpty());

            window.work->startOver();
            window.work->setCheckOptions(options.options.check);
            window.editor->replaceText(ReadUtf8(document.textFile));
            if (document.legendFile.isEmpty()) {
                importWith([this] { window.extractLegendAction->trigger(); });
            } else {
                importDialog.setLegendText(ReadUtf8(document.legendFile));
                importWith([this] { window.importAction->trigger(); });
            }
            window.checkAction->trigger();
            ASSERT_NE(window.work->analysis(), nullptr);
            ASSERT_TRUE(window.work->isAnalysisCurrent());

            // What the lists show, with the findings of the analysis.
            Analysis shown = *window.work->analysis();
            shown.legend = window.work->legend();
            shown.suspects = window.work->suspects();
            AnalysisSummary windowSummary = SummaryOf(shown);
            AnalysisSummary report = reportSummary();
            // The window always looks for findings; the options that look
            // for none are compared on the rest.
            if (!options.options.findings) {
                windowSummary.findings.reset();
                report.findings.reset();
                expected.findings.reset();
            }
            EXPECT_EQ(windowSummary, expected);
            EXPECT_EQ(report, expected);
            ++compared;
        }
    }
    EXPECT_EQ(compared, 23);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

}  // namespace
