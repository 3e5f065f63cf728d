#pragma once

#include "app/work/RowChange.h"
#include "core/analysis/Analysis.h"
#include "core/legend/LegendRecognition.h"
#include "core/legend/Tables.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUndoStack>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QTextDocument;

namespace vorlane {

// The document the window works on, in the manner of a text editor's
// document and its views: the text (the editor's QTextDocument, wrapped, so
// that a keystroke copies nothing), the file it came from, the legend and
// the suspect numerals with their counts, the options of the analysis, the
// findings the user ignores, the legend's undo history, and the current
// analysis with whether it still matches the text, the legend and the
// options. Views read it and follow its signals; commands change it through
// its functions.
//
// The file name follows the text: an edit that replaces the whole text
// (pasted over all, cleared) drops it, an opened document sets it, and undo
// and redo in the editor's history bring back the name each text had.
// Replacing the whole text also drops the analysis, so that no finding of
// another text is listed.
class Work final : public QObject {
    Q_OBJECT

public:
    explicit Work(QTextDocument& text, QObject* parent = nullptr);
    ~Work() override;

    // ---- the text
    QTextDocument& textDocument() const { return m_text; }
    // The whole text, read afresh: every line break as CR LF.
    QString text() const;
    bool isTextEmpty() const;
    // Counts the changes of the text.
    quint64 textRevision() const { return m_textRevision; }
    // Keeps the text normalised: called after each edit, its own edits are
    // no edits of the user's.
    void setNormalizer(std::function<void()> normalize);
    // The text of a document opened from `fileName`, as one undo step.
    void openText(const QString& text, const QString& fileName);
    // The text and its file name without history (the work restored or
    // started over).
    void resetText(const QString& text, const QString& fileName);

    // The file the text came from; empty when typed or pasted.
    QString fileName() const { return m_fileName; }

    // ---- the legend and the suspect numerals
    const LegendTable& legend() const { return m_legend; }
    // The rows that look misread (LegendRowDoubts), kept with the rows.
    const std::vector<LegendDoubt>& legendDoubts() const { return m_doubts; }
    const SuspectTable& suspects() const { return m_suspects; }
    void setLegend(LegendTable rows);
    void insertLegendRow(int index, LegendEntry row);
    void removeLegendRow(int index);
    void setLegendName(int index, const QString& name);
    void setLegendNumeral(int index, const QString& numeral);
    // `order[i]`: the index before of the row that goes to i.
    void reorderLegend(const std::vector<int>& order);
    void setSuspects(SuspectTable rows);
    void insertSuspectRow(int index, SuspectEntry row);
    void removeSuspectRow(int index);
    // The direction of the next sort by numeral.
    bool legendSortAscending() const { return m_sortAscending; }
    void setLegendSortAscending(bool ascending) { m_sortAscending = ascending; }
    // Asks the views to show a row (select it and colour its places), as
    // an undo step does for the row it brings back.
    void showLegendRow(int index);
    void showSuspectRow(int index);

    // The legend's history: one step per legend edit.
    QUndoStack& legendHistory() { return m_history; }

    // ---- how the text is read
    const AnalysisOptions& options() const { return m_options; }
    void setCheckOptions(const CheckOptions& options);

    // ---- findings the user set aside, by FindingKey
    QStringList ignoredFindings() const;  // sorted
    bool isIgnored(const QString& key) const { return m_ignored.contains(key); }
    void setIgnored(const QString& key, bool ignored);
    void setIgnoredFindings(const QStringList& keys);

    // ---- the analysis
    // The last analysis applied; nullptr when there is none.
    const Analysis* analysis() const { return m_analysis.get(); }
    // The same, to hand to a worker thread (it never changes).
    std::shared_ptr<const Analysis> sharedAnalysis() const { return m_analysis; }
    // The text it was made of.
    const QString& analysedText() const { return m_analysedText; }
    // The analysis is of the text as it is, the legend's rows as they are
    // and the options as they are.
    bool isAnalysisCurrent() const;
    // The tables or the findings show results that no longer match.
    bool resultsStale() const { return m_stale; }
    // Takes the analysis of `text`, read at `textRevision`: the counts and
    // statuses go onto the rows, the suspects are replaced. False, and
    // nothing changes, when the text, the legend's rows or the options
    // changed since.
    bool applyAnalysis(Analysis analysis, QString text, quint64 textRevision);
    // No analysis: the findings go, the counts stay (out of date).
    void dropAnalysis();
    // What an undo step needs to bring an analysis back.
    struct AnalysisSnapshot {
        std::shared_ptr<const Analysis> analysis;
        QString text;
        quint64 textRevision = 0;
    };
    AnalysisSnapshot snapshot() const { return {m_analysis, m_analysedText, m_analysedRevision}; }
    // Brings back the analysis of a snapshot, as applyAnalysis takes one: when
    // the text, the legend's rows and the options are still those it was of.
    // False, and nothing changes, otherwise.
    bool restoreAnalysis(const AnalysisSnapshot& snapshot);
    // The places to colour for a legend row or a suspect numeral: exactly
    // those the current analysis counts; read afresh from the text with the
    // options when the analysis is out of date.
    std::vector<HLColorRange> legendRowPlaces(int row) const;
    std::vector<HLColorRange> suspectRowPlaces(int row) const;

    // Empties the text and its history, the file name, both tables and the
    // legend's history, the ignored findings and the analysis.
    void startOver();

signals:
    // Every change of the text.
    void textEdited();
    // The whole text was replaced without history (resetText).
    void textReset();
    // A document was opened (openText).
    void documentOpened(const QString& fileName);
    void fileNameChanged(const QString& fileName);
    void legendAboutToChange(const vorlane::RowChange& change);
    void legendChanged(const vorlane::RowChange& change);
    // The rows of the legend changed (not only their counts).
    void legendEdited();
    void suspectsAboutToChange(const vorlane::RowChange& change);
    void suspectsChanged(const vorlane::RowChange& change);
    void legendRowShown(int index);
    void suspectRowShown(int index);
    void optionsChanged();
    void ignoredFindingsChanged();
    // Another analysis, or none.
    void analysisChanged();
    // resultsStale() or isAnalysisCurrent() may have changed.
    void currencyChanged();

private:
    void contentsChange(int position, int removed, int added);
    void contentsChanged();
    void setFileName(const QString& fileName);
    void legendRowsEdited();
    // One text field of a legend row, as one change of its values.
    void setLegendText(int index, QString LegendEntry::*field, const QString& text);
    void updateLegendRows(std::vector<LegendEntry> rows);
    void updateSuspectRows(std::vector<SuspectEntry> rows);
    void updateCurrency();

    QTextDocument& m_text;
    std::function<void()> m_normalize;
    bool m_normalizing = false;
    quint64 m_textRevision = 0;
    // The file name of each state of the editor's history, by its undo index.
    std::map<int, QString> m_names;
    int m_lastIndex = 0;
    bool m_newEdit = false;        // the edit under way is a new step of the history
    bool m_wholeReplaced = false;  // ... and replaces the whole text
    bool m_opening = false;        // ... of a document opened from m_openedName
    QString m_openedName;
    QString m_fileName;

    LegendTable m_legend;
    std::vector<LegendDoubt> m_doubts;
    SuspectTable m_suspects;
    bool m_sortAscending = false;
    QUndoStack m_history;
    AnalysisOptions m_options;
    QSet<QString> m_ignored;

    std::shared_ptr<const Analysis> m_analysis;
    QString m_analysedText;
    quint64 m_analysedRevision = 0;
    bool m_legendMatches = false;  // the legend's rows are those analysed
    bool m_stale = false;
};

}  // namespace vorlane
