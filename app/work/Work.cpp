/*
 * Holds the editor's text document together with the legend and suspect tables, the check options,
 * the ignored findings and the last analysis, and tracks whether that analysis still fits. m_names
 * maps an undo-step count to the file name that text had, so undo and redo bring back the matching
 * name. Table changes go through UpdateRows, InsertRow or RemoveRow, each announced before and
 * reported after. An analysis is current when its text revision, its legend rows and its options
 * all match; updateCurrency emits currencyChanged only when the stale state flips.
 */
#include "app/work/Work.h"

#include "app/editor/EditorText.h"
#include "core/highlight/Highlight.h"

#include <QScopedValueRollback>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace vorlane {

namespace {

QString LegendKey(const LegendEntry& row)
{
    // The separator keeps the pairs apart: numeral "1" with name "23" and numeral "12" with name
    // "3" give different keys.
    return row.numeral + u'\x1f' + row.name;
}

QString SuspectKey(const SuspectEntry& row)
{
    return row.numeral;
}

// One row in or out of a table, told before and after as one change.
template <typename Row, typename Announce, typename Done>
void InsertRow(OrderedTable<Row>& table, int index, Row row, Announce announce, Done done)
{
    // Out-of-range indexes are clamped: -1 inserts at the top, and anything past the end appends.
    index = std::clamp(index, 0, table.rowCount());
    const RowChange change{RowChange::Kind::Insert, index, index, {}};
    announce(change);
    table.rows().insert(table.rows().begin() + index, std::move(row));
    done(change);
}

template <typename Row, typename Announce, typename Done>
bool RemoveRow(OrderedTable<Row>& table, int index, Announce announce, Done done)
{
    if (!table.isValidIndex(index))
        return false;
    const RowChange change{RowChange::Kind::Remove, index, index, {}};
    announce(change);
    table.deleteRow(index);
    done(change);
    return true;
}

bool SameRows(const LegendTable& a, const LegendTable& b)
{
    // Only numeral and name are compared, so a change of status or of any other field does not
    // make the analysis stale; tables of different lengths never match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const LegendEntry& x, const LegendEntry& y) {
        return x.numeral == y.numeral && x.name == y.name;
    });
}

}  // namespace

Work::Work(QTextDocument& text, QObject* parent) : QObject(parent), m_text(text)
{
    m_history.setUndoLimit(200);
    // The name of the starting state, with zero undo steps.
    m_names[0] = QString();
    // The flag is read and cleared in contentsChanged, where it tells a new undo step apart from
    // an undo or a redo.
    connect(&m_text, &QTextDocument::undoCommandAdded, this, [this] { m_newEdit = true; });
    connect(&m_text, &QTextDocument::contentsChange, this, &Work::contentsChange);
    connect(&m_text, &QTextDocument::contentsChanged, this, &Work::contentsChanged);
}

// The views may outlive the tables by a moment: they are told nothing more.
Work::~Work()
{
    disconnect(&m_text, nullptr, this, nullptr);
}

QString Work::text() const
{
    return EditorToDocumentText(m_text.toRawText());
}

bool Work::isTextEmpty() const
{
    return m_text.isEmpty();
}

void Work::setNormalizer(std::function<void()> normalize)
{
    m_normalize = std::move(normalize);
}

// Detects a replacement of the whole text. For "abc" (4 positions) replaced by "xy": added 2,
// removed 3, and after the change characterCount is 3, so before = 3 - 2 + 3 = 4 and removed 3 >=
// 3 counts as whole.
void Work::contentsChange(int position, int removed, int added)
{
    if (m_normalizing)
        return;
    // The document's last block separator is never removed: a text of n
    // characters has n + 1 positions.
    const int before = m_text.characterCount() - added + removed;
    if (position == 0 && before > 1 && removed >= before - 1)
        m_wholeReplaced = true;
}

void Work::contentsChanged()
{
    // The number of undo steps is the key of this state in m_names.
    const int index = m_text.availableUndoSteps();
    if (m_normalizing) {
        // The normaliser's edit joins the one before it, with its name.
        m_names[index] = m_fileName;
        m_lastIndex = index;
        m_newEdit = false;
        return;
    }
    const bool whole = std::exchange(m_wholeReplaced, false);
    if (std::exchange(m_newEdit, false)) {
        // A new step: the steps that could be redone are gone.
        m_names.erase(m_names.upper_bound(m_lastIndex), m_names.end());
        // An edit made by openText takes the opened name; a whole replacement made any other way,
        // such as select-all and paste, clears the name.
        if (std::exchange(m_opening, false))
            setFileName(m_openedName);
        else if (whole)
            setFileName({});
        m_names[index] = m_fileName;
    } else if (index != m_lastIndex) {
        // Undo or redo: the name that text had.
        const auto at = m_names.upper_bound(index);
        setFileName(at == m_names.begin() ? QString() : std::prev(at)->second);
    }
    m_lastIndex = index;
    ++m_textRevision;
    // Only a whole replacement drops the analysis; other edits keep it, stale through the
    // revision.
    if (whole && m_analysis)
        dropAnalysis();
    Q_EMIT textEdited();
    // A text edit can only make the analysis stale, so once it is stale there is nothing to
    // recompute.
    if (!m_stale)
        updateCurrency();
    if (m_normalize) {
        // The normaliser's edits come back through contentsChanged with m_normalizing set, joining
        // the step before them; the rollback clears the flag even if the normaliser throws.
        const QScopedValueRollback<bool> normalizing(m_normalizing, true);
        m_normalize();
    }
}

void Work::openText(const QString& text, const QString& fileName)
{
    m_opening = true;
    m_openedName = fileName;
    ReplaceDocumentText(m_text, text);
    // contentsChanged clears m_opening when the replacement made an undo step; it is still set
    // only when the text did not change.
    if (std::exchange(m_opening, false)) {
        // The text was already this document's: no edit, only the name.
        setFileName(fileName);
        m_names[m_lastIndex] = fileName;
    }
    Q_EMIT documentOpened(fileName);
}

void Work::resetText(const QString& text, const QString& fileName)
{
    ReplaceDocumentText(m_text, text);
    // With the undo stacks cleared, m_names starts over with a single entry for the current state.
    m_text.clearUndoRedoStacks();
    m_lastIndex = m_text.availableUndoSteps();
    m_names = {{m_lastIndex, fileName}};
    setFileName(fileName);
    Q_EMIT textReset();
}

void Work::setFileName(const QString& fileName)
{
    if (fileName == m_fileName)
        return;
    m_fileName = fileName;
    Q_EMIT fileNameChanged(m_fileName);
}

// ---- the tables

void Work::updateLegendRows(std::vector<LegendEntry> rows)
{
    UpdateRows(
        m_legend.rows(), std::move(rows), LegendKey,
        [this](const RowChange& change) { Q_EMIT legendAboutToChange(change); },
        [this](const RowChange& change) { Q_EMIT legendChanged(change); });
}

void Work::updateSuspectRows(std::vector<SuspectEntry> rows)
{
    UpdateRows(
        m_suspects.rows(), std::move(rows), SuspectKey,
        [this](const RowChange& change) { Q_EMIT suspectsAboutToChange(change); },
        [this](const RowChange& change) { Q_EMIT suspectsChanged(change); });
    // Suspects count towards whether anything is shown, so the stale state is checked again here;
    // legend updates leave that to legendRowsEdited or to their caller.
    updateCurrency();
}

void Work::legendRowsEdited()
{
    // Recomputed after every legend edit: the row doubts, and whether the legend's rows still
    // match the analysis'.
    m_doubts = LegendRowDoubts(m_legend);
    m_legendMatches = m_analysis != nullptr && SameRows(m_legend, m_analysis->legend);
    Q_EMIT legendEdited();
    updateCurrency();
}

void Work::setLegend(LegendTable rows)
{
    updateLegendRows(std::move(rows.rows()));
    legendRowsEdited();
}

void Work::insertLegendRow(int index, LegendEntry row)
{
    InsertRow(
        m_legend, index, std::move(row), [this](const RowChange& change) { Q_EMIT legendAboutToChange(change); },
        [this](const RowChange& change) { Q_EMIT legendChanged(change); });
    legendRowsEdited();
}

void Work::removeLegendRow(int index)
{
    if (RemoveRow(
            m_legend, index, [this](const RowChange& change) { Q_EMIT legendAboutToChange(change); },
            [this](const RowChange& change) { Q_EMIT legendChanged(change); }))
        legendRowsEdited();
}

void Work::setLegendName(int index, const QString& name)
{
    setLegendText(index, &LegendEntry::name, name);
}

void Work::setLegendNumeral(int index, const QString& numeral)
{
    setLegendText(index, &LegendEntry::numeral, numeral);
}

// The member pointer chooses the field; a bad index or an unchanged text emits nothing. A Values
// change is not announced before it is made.
void Work::setLegendText(int index, QString LegendEntry::*field, const QString& text)
{
    if (!m_legend.isValidIndex(index) || m_legend.row(index).*field == text)
        return;
    m_legend.row(index).*field = text;
    Q_EMIT legendChanged(RowChange{RowChange::Kind::Values, index, index, {}});
    legendRowsEdited();
}

void Work::reorderLegend(const std::vector<int>& order)
{
    // order[i] is the old place of the row now at i: order {2, 0, 1} on rows A, B, C gives C, A,
    // B. An order of the wrong length is ignored.
    if (order.size() != static_cast<size_t>(m_legend.rowCount()))
        return;
    const auto reordered = [&order](const std::vector<LegendEntry>& rows) {
        std::vector<LegendEntry> out;
        out.reserve(order.size());
        for (const int from : order)
            out.push_back(rows[static_cast<size_t>(from)]);
        return out;
    };
    RowChange change{RowChange::Kind::Reorder, 0, m_legend.rowCount() - 1, order};
    Q_EMIT legendAboutToChange(change);
    m_legend.rows() = reordered(m_legend.rows());
    // The analysis' rows move along: a sort changes no count.
    if (m_analysis && m_legendMatches) {
        // A copy is reordered, and the pointer replaced, because the analysis is shared as const;
        // other holders of the old pointer keep the old order.
        auto moved = std::make_shared<Analysis>(*m_analysis);
        moved->legend.rows() = reordered(moved->legend.rows());
        m_analysis = std::move(moved);
    }
    Q_EMIT legendChanged(change);
    legendRowsEdited();
}

void Work::setSuspects(SuspectTable rows)
{
    updateSuspectRows(std::move(rows.rows()));
}

void Work::insertSuspectRow(int index, SuspectEntry row)
{
    InsertRow(
        m_suspects, index, std::move(row), [this](const RowChange& change) { Q_EMIT suspectsAboutToChange(change); },
        [this](const RowChange& change) { Q_EMIT suspectsChanged(change); });
    updateCurrency();
}

void Work::removeSuspectRow(int index)
{
    if (RemoveRow(
            m_suspects, index, [this](const RowChange& change) { Q_EMIT suspectsAboutToChange(change); },
            [this](const RowChange& change) { Q_EMIT suspectsChanged(change); }))
        updateCurrency();
}

void Work::showLegendRow(int index)
{
    if (m_legend.isValidIndex(index))
        Q_EMIT legendRowShown(index);
}

void Work::showSuspectRow(int index)
{
    if (m_suspects.isValidIndex(index))
        Q_EMIT suspectRowShown(index);
}

// ---- options and ignored findings

void Work::setCheckOptions(const CheckOptions& options)
{
    if (options == m_options.check)
        return;
    m_options.check = options;
    Q_EMIT optionsChanged();
    updateCurrency();
}

QStringList Work::ignoredFindings() const
{
    // Sorted so the list comes out the same whatever the set's internal order.
    QStringList keys(m_ignored.begin(), m_ignored.end());
    keys.sort();
    return keys;
}

void Work::setIgnored(const QString& key, bool ignored)
{
    if (isIgnored(key) == ignored)
        return;
    if (ignored)
        m_ignored.insert(key);
    else
        m_ignored.remove(key);
    Q_EMIT ignoredFindingsChanged();
}

void Work::setIgnoredFindings(const QStringList& keys)
{
    // Compared as sets, so the same keys in another order, or with duplicates, emit nothing.
    QSet<QString> marks(keys.begin(), keys.end());
    if (marks == m_ignored)
        return;
    m_ignored = std::move(marks);
    Q_EMIT ignoredFindingsChanged();
}

// ---- the analysis

bool Work::isAnalysisCurrent() const
{
    return m_analysis != nullptr && m_analysedRevision == m_textRevision && m_legendMatches
           && m_analysis->options == m_options;
}

bool Work::applyAnalysis(Analysis analysis, QString text, quint64 textRevision)
{
    // A result made for another revision, legend or options is refused: an analysis of revision 7
    // that arrives once the text is at 8 returns false.
    if (textRevision != m_textRevision || !SameRows(analysis.legend, m_legend) || !(analysis.options == m_options))
        return false;
    m_analysis = std::make_shared<const Analysis>(std::move(analysis));
    m_analysedText = std::move(text);
    m_analysedRevision = textRevision;
    m_legendMatches = true;
    // The tables are brought to the analysis' rows with UpdateRows, so the rows that stay keep
    // their place and selection in the views.
    updateLegendRows(m_analysis->legend.rows());
    updateSuspectRows(m_analysis->suspects.rows());
    Q_EMIT analysisChanged();
    updateCurrency();
    return true;
}

bool Work::restoreAnalysis(const AnalysisSnapshot& snapshot)
{
    // No snapshot, or the analysis already held, gives false without any signal.
    if (snapshot.analysis == nullptr || snapshot.analysis == m_analysis)
        return false;
    return applyAnalysis(*snapshot.analysis, snapshot.text, snapshot.textRevision);
}

void Work::dropAnalysis()
{
    if (!m_analysis)
        return;
    m_analysis.reset();
    m_analysedText.clear();
    m_legendMatches = false;
    Q_EMIT analysisChanged();
    updateCurrency();
}

std::vector<HLColorRange> Work::legendRowPlaces(int row) const
{
    if (!m_legend.isValidIndex(row))
        return {};
    // A current analysis gives the places from the analysed text; otherwise they are computed from
    // the live text, legend and options.
    if (isAnalysisCurrent())
        return AnalysisLegendHighlight(m_analysedText, *m_analysis, row);
    return LegendHighlight(text(), m_legend, row, m_options.check);
}

std::vector<HLColorRange> Work::suspectRowPlaces(int row) const
{
    if (!m_suspects.isValidIndex(row))
        return {};
    if (isAnalysisCurrent())
        return AnalysisSuspectHighlight(m_analysedText, *m_analysis, row);
    return SuspectHighlight(text(), m_suspects.row(row).numeral, m_legend, m_options.check);
}

void Work::updateCurrency()
{
    // The analysis counts as stale only when something from an analysis is shown: the analysis
    // itself, any suspect, or a legend status icon. With no analysis, no suspects and no statuses,
    // it is never stale.
    const bool shown = m_analysis != nullptr || !m_suspects.isEmpty()
                       || std::any_of(m_legend.begin(), m_legend.end(),
                                      [](const LegendEntry& row) { return row.status != StatusIcon::None; });
    const bool stale = shown && !isAnalysisCurrent();
    if (stale == m_stale)
        return;
    m_stale = stale;
    Q_EMIT currencyChanged();
}

void Work::startOver()
{
    // The text and its undo history are reset first, then the tables, the ignored findings and the
    // analysis; legendRowsEdited then recomputes the doubts for the empty legend.
    resetText({}, {});
    m_history.clear();
    updateSuspectRows({});
    updateLegendRows({});
    setIgnoredFindings({});
    dropAnalysis();
    legendRowsEdited();
}

}  // namespace vorlane
