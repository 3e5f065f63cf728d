/*
 * The findings list's table model and the text helpers its cells use. setFindings, setIgnoredKeys
 * and setIgnored each refresh the per-finding keys and the ignored count, then call
 * showWantedRows. showWantedRows builds the rows wanted now and hands them to UpdateRows. Its
 * callbacks wrap each reported change in the matching begin/end insert or remove, or a
 * dataChanged, so a view keeps its selection. Rows are matched by FindingKey. The stale flag only
 * changes the foreground colour.
 */
#include "app/findings/FindingsModel.h"

#include "app/work/RowChange.h"

#include "core/findings/FindingPlaces.h"

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <utility>

namespace vorlane {

QString FindingPlaceText(const Finding& finding)
{
    // A finding with no places gets an empty cell.
    if (finding.places.empty())
        return {};
    const FindingPlace& first = finding.places.front();
    QString text = QString::number(first.line) + u':' + QString::number(first.column);
    if (finding.places.size() > 1)
        text += QStringLiteral(" 等%1处").arg(finding.places.size());
    if (finding.part != DocumentPart::Whole)
        text = PartCaption(finding.part) + u' ' + text;
    return text;
}

QString FindingShortExcerpt(const FindingPlace& place, qsizetype context)
{
    const QString& excerpt = place.excerpt;
    // A leading "…" marks an excerpt cut before the place, so the place sits a fixed context after
    // that mark rather than at its column.
    const bool cutBefore = excerpt.startsWith(u'…');
    // The size check keeps a lone "…" from counting as both a leading and a trailing cut.
    const bool cutAfter = excerpt.size() > 1 && excerpt.endsWith(u'…');
    // end stops before a trailing "…", so the mark is never counted as text of the line.
    const qsizetype end = excerpt.size() - (cutAfter ? 1 : 0);
    // The excerpt holds its line from the place's column on, or a fixed
    // context before the place when it is cut there.
    qsizetype start = cutBefore ? 1 + findings::ExcerptContext : place.column - 1;
    if (start > 0 && start < excerpt.size() && excerpt[start].isLowSurrogate())
        ++start;  // the cut kept a whole pair before the place
    // Clamped so start stays after any leading mark and within the text. Example: 20-unit excerpt,
    // no cuts, column 10, length 1, context 4: start 9, placeEnd 10, from 5, to 14, shown "…" +
    // units 5..13 + "…".
    start = std::clamp<qsizetype>(start, cutBefore ? 1 : 0, end);
    // A negative length counts as zero.
    const qsizetype placeEnd = std::min(end, start + std::max<qsizetype>(0, place.length));
    qsizetype from = std::max<qsizetype>(cutBefore ? 1 : 0, start - context);
    qsizetype to = std::min(end, placeEnd + context);
    // Both edges are widened so a surrogate pair is never split by the new cuts.
    if (from > 0 && excerpt[from].isLowSurrogate())
        --from;
    if (to < end && excerpt[to - 1].isHighSurrogate())
        ++to;
    QString shown;
    // When the excerpt was already cut before, from is at least 1, so this mark also stands in for
    // the original one.
    if (from > 0)
        shown += u'…';
    shown += excerpt.sliced(from, to - from);
    // A trailing "…" in the excerpt always makes to smaller than its size, so it is replaced by
    // this mark, never doubled.
    if (to < excerpt.size())
        shown += u'…';
    return shown;
}

QString FindingToolTip(const Finding& finding, bool ignored, int maxPlaces)
{
    // Rich text on purpose: the document's own characters (a "<" in a
    // pasted text) are escaped and never read as markup.
    QString tip = QStringLiteral("<p>");
    if (ignored)
        tip += QStringLiteral("（已忽略）");
    tip += finding.message.toHtmlEscaped() + QStringLiteral("</p>");
    // Example: 25 places with maxPlaces 20 gives 20 lines, then the total "共25处".
    const qsizetype shown = std::min<qsizetype>(static_cast<qsizetype>(finding.places.size()), maxPlaces);
    if (shown > 0) {
        // pre keeps the excerpt's spaces as they are.
        tip += QStringLiteral("<p style='white-space:pre'>");
        for (qsizetype k = 0; k < shown; ++k) {
            const FindingPlace& place = finding.places[static_cast<size_t>(k)];
            if (k > 0)
                tip += QStringLiteral("<br>");
            tip += QStringLiteral("第%1行第%2列：").arg(place.line).arg(place.column) + place.excerpt.toHtmlEscaped();
        }
        if (static_cast<qsizetype>(finding.places.size()) > shown)
            tip += QStringLiteral("<br>……共%1处").arg(finding.places.size());
        tip += QStringLiteral("</p>");
    }
    return tip;
}

FindingsModel::FindingsModel(QObject* parent) : QAbstractTableModel(parent) {}

int FindingsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int FindingsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FindingsModel::data(const QModelIndex& index, int role) const
{
    // Indexes beyond the rows give no data.
    if (!index.isValid() || index.row() >= static_cast<int>(m_rows.size()))
        return {};
    const Row& row = m_rows[static_cast<size_t>(index.row())];
    const Finding& finding = row.finding;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case KindColumn: return FindingKindCaption(finding.kind);
        case PlaceColumn: return FindingPlaceText(finding);
        case ExcerptColumn: return finding.places.empty() ? QString() : FindingShortExcerpt(finding.places.front());
        case MessageColumn: return finding.message;
        default: return {};
        }
    case Qt::ToolTipRole: return FindingToolTip(finding, row.ignored);
    case Qt::ForegroundRole:
        // Grey for an ignored row (listed only when ignored ones are shown) or for every row of a
        // stale list; otherwise the view's own colour.
        if (row.ignored || m_stale)
            return QBrush(QColor(128, 128, 128));
        return {};
    case KeyRole: return row.key;
    case IgnoredRole: return row.ignored;
    default: return {};
    }
}

QVariant FindingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case KindColumn: return QStringLiteral("类型");
    case PlaceColumn: return QStringLiteral("行:列");
    case ExcerptColumn: return QStringLiteral("内容");
    case MessageColumn: return QStringLiteral("说明");
    default: return {};
    }
}

void FindingsModel::setFindings(std::vector<Finding> findings)
{
    m_findings = std::move(findings);
    m_keys.clear();
    m_keys.reserve(m_findings.size());
    for (const Finding& f : m_findings)
        m_keys.push_back(FindingKey(f));
    // countIgnored reads m_keys, so it runs only after the keys are rebuilt.
    countIgnored();
    showWantedRows();
}

void FindingsModel::setIgnoredKeys(QSet<QString> keys)
{
    m_ignored = std::move(keys);
    countIgnored();
    showWantedRows();
}

bool FindingsModel::setIgnored(const QString& key, bool ignored)
{
    // No change means no recount and no row updates.
    if (isIgnored(key) == ignored)
        return false;
    if (ignored)
        m_ignored.insert(key);
    else
        m_ignored.remove(key);
    countIgnored();
    showWantedRows();
    return true;
}

void FindingsModel::setShowIgnored(bool show)
{
    if (m_showIgnored == show)
        return;
    m_showIgnored = show;
    showWantedRows();
}

void FindingsModel::setStale(bool stale)
{
    if (m_stale == stale)
        return;
    m_stale = stale;
    // Only the colour role changes. An empty list emits nothing, since its last index would be
    // invalid.
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::ForegroundRole});
}

void FindingsModel::showWantedRows()
{
    std::vector<Row> wanted;
    wanted.reserve(m_findings.size());
    for (size_t k = 0; k < m_findings.size(); ++k) {
        const bool ignored = isIgnored(m_keys[k]);
        // Every finding is a row when ignored ones are shown; otherwise only unmarked ones.
        if (m_showIgnored || !ignored)
            wanted.push_back({m_keys[k], m_findings[k], ignored});
    }
    // Rows are matched by key. The first callback opens an insert or a remove before it happens,
    // and the second closes it. Any other change is reported as dataChanged over its rows in all
    // columns, as when a shown row's ignored mark flips.
    UpdateRows(
        m_rows, std::move(wanted), [](const Row& row) { return row.key; },
        [this](const RowChange& change) {
            if (change.kind == RowChange::Kind::Insert)
                beginInsertRows({}, change.first, change.last);
            else if (change.kind == RowChange::Kind::Remove)
                beginRemoveRows({}, change.first, change.last);
        },
        [this](const RowChange& change) {
            if (change.kind == RowChange::Kind::Insert)
                endInsertRows();
            else if (change.kind == RowChange::Kind::Remove)
                endRemoveRows();
            else
                Q_EMIT dataChanged(index(change.first, 0), index(change.last, ColumnCount - 1));
        });
}

const Finding* FindingsModel::findingAt(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return nullptr;
    return &m_rows[static_cast<size_t>(row)].finding;
}

QString FindingsModel::keyAt(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return {};
    return m_rows[static_cast<size_t>(row)].key;
}

int FindingsModel::rowOfKey(const QString& key) const
{
    // A linear scan; the first row with the key wins.
    for (size_t r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].key == key)
            return static_cast<int>(r);
    }
    return -1;
}

int FindingsModel::openCount() const
{
    // Counts over the whole list, not the shown rows. For example, 10 findings with 3 marked gives
    // 7 whether or not ignored rows are shown.
    return static_cast<int>(m_findings.size()) - m_ignoredCount;
}

void FindingsModel::countIgnored()
{
    // Only keys of the current list count; marks kept for findings not in it do not.
    m_ignoredCount = static_cast<int>(
        std::count_if(m_keys.begin(), m_keys.end(), [this](const QString& key) { return isIgnored(key); }));
}

}  // namespace vorlane
