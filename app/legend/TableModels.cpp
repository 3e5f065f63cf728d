/*
 * Provides the Qt list models for a Work's legend and suspect tables. TableModel reads its rows
 * through a Columns policy: TableOf picks the table, RowData adds tooltips and marks beyond the
 * plain cells, IsEditable limits in-place edits, and Follow connects the work's about-to-change
 * and changed signals to announce() and done(), which issue the matching begin/end, layout or
 * dataChanged calls. Status and doubt icons are drawn once and cached. An in-place edit is passed
 * to a cell editor callback, and the view shows the result only when the work reports the change.
 */
#include "app/legend/TableModels.h"

#include "app/work/Work.h"

#include "core/analysis/Analysis.h"
#include "core/text/TextOps.h"
#include "report/StatusIcons.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPixmap>

#include <utility>

namespace vorlane {

QIcon StatusIconImage(StatusIcon status)
{
    // None returns before any icon is built; the three images are drawn on the first non-None call
    // and kept for the rest of the process.
    if (status == StatusIcon::None)
        return QIcon();
    static const QIcon warning(QPixmap::fromImage(DrawStatusIcon(StatusIcon::Warning, 16)));
    static const QIcon ok(QPixmap::fromImage(DrawStatusIcon(StatusIcon::Ok, 16)));
    static const QIcon error(QPixmap::fromImage(DrawStatusIcon(StatusIcon::Error, 16)));
    switch (status) {
    case StatusIcon::Warning: return warning;
    case StatusIcon::Ok: return ok;
    case StatusIcon::Error: return error;
    // A status outside the three drawn ones also gets a null icon.
    default: return QIcon();
    }
}

QIcon DoubtIconImage()
{
    // Drawn once: an orange 14-pixel circle with a bold white "?" centred in the 16 × 16 pixmap.
    static const QIcon icon = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(230, 140, 0));
        painter.drawEllipse(QRectF(1, 1, 14, 14));
        QFont font = painter.font();
        font.setPixelSize(12);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
        return QIcon(pixmap);
    }();
    return icon;
}

QString StatusExplanation(const LegendEntry& row)
{
    if (row.status == StatusIcon::None)
        return {};
    const int numerals = row.numeralCount;
    const int names = row.nameCount;
    // When both counts are non-zero, only equality matters. Example: 3 numerals and 2 names gives
    // the "标号出现的次数多于名称" text.
    if (numerals > 0 && names > 0) {
        if (numerals == names)
            return QStringLiteral("标号数与名称数一致");
        return numerals < names ? QStringLiteral("标号数与名称数不一致：名称出现的次数多于标号")
                                : QStringLiteral("标号数与名称数不一致：标号出现的次数多于名称");
    }
    // A name that is blank after trimming and never counted is reported as missing, whatever the
    // numeral count is.
    if (names == 0 && Trim(row.name).isEmpty())
        return QStringLiteral("图例说明中该标号没有名称");
    const bool claims = row.status == StatusIcon::Warning;
    // The missing part is taken from which count is zero. Example: 0 numerals, 4 names and an
    // Error status give "正文中缺少该标号".
    const QString missing = numerals == 0 && names == 0 ? QStringLiteral("标号和名称")
                            : numerals == 0             ? QStringLiteral("标号")
                                                        : QStringLiteral("名称");
    return (claims ? QStringLiteral("权利要求中没有该") : QStringLiteral("正文中缺少该")) + missing;
}

QString StatusExplanation(const SuspectEntry& row)
{
    // Every non-None suspect status gets the same text.
    return row.status == StatusIcon::None ? QString() : QStringLiteral("图例说明中没有该数字");
}

namespace {

// The numeral's tooltip: the numeral, and what its icon says.
template <typename Row>
QString NumeralToolTip(const Row& row)
{
    const QString explanation = StatusExplanation(row);
    // The explanation goes on its own line under the numeral; with no explanation the tooltip is
    // just the numeral.
    return explanation.isEmpty() ? row.numeral : row.numeral + u'\n' + explanation;
}

QVariant Cell(const LegendEntry& row, int column)
{
    switch (column) {
    case LegendColumns::NumeralColumn: return row.numeral;
    case LegendColumns::NameColumn: return row.name;
    // Counts are shown through CountText and not as raw integers; any unknown column gives an
    // invalid QVariant.
    case LegendColumns::NumeralCountColumn: return CountText(row.numeralCount);
    case LegendColumns::NameCountColumn: return CountText(row.nameCount);
    default: return {};
    }
}

QVariant Cell(const SuspectEntry& row, int column)
{
    switch (column) {
    case SuspectColumns::NumeralColumn: return row.numeral;
    case SuspectColumns::OccurrencesColumn: return CountText(row.occurrences);
    default: return {};
    }
}

// The unnamed Columns argument only chooses the overload; headerData passes Columns{}.
QVariant Caption(LegendColumns, int column)
{
    switch (column) {
    case LegendColumns::NumeralColumn: return QStringLiteral("标号");
    case LegendColumns::NameColumn: return QStringLiteral("名称");
    case LegendColumns::NumeralCountColumn: return QStringLiteral("标号数");
    case LegendColumns::NameCountColumn: return QStringLiteral("名称数");
    default: return {};
    }
}

QVariant Caption(SuspectColumns, int column)
{
    switch (column) {
    case SuspectColumns::NumeralColumn: return QStringLiteral("标号");
    case SuspectColumns::OccurrencesColumn: return QStringLiteral("出现次数");
    default: return {};
    }
}

}  // namespace

const LegendTable& LegendColumns::TableOf(const Work& work)
{
    return work.legend();
}

namespace {

// The reasons row `row` looks misread, one a line; empty when it does not.
QString DoubtsOf(const Work& work, int row)
{
    QStringList reasons;
    // The whole doubt list is scanned on every call, and that includes every decoration lookup on
    // the name column.
    for (const LegendDoubt& doubt : work.legendDoubts()) {
        if (doubt.row == row)
            reasons.append(QStringLiteral("存疑：") + doubt.message);
    }
    return reasons.join(u'\n');
}

// The findings of the current analysis on row `row`, a few of them and
// their count.
QString FindingsOf(const Work& work, int row)
{
    const Analysis* analysis = work.analysis();
    // Findings are shown only for an analysis that is still current.
    if (analysis == nullptr || !work.isAnalysisCurrent())
        return {};
    const std::vector<int> found = LegendRowFindings(*analysis, row);
    if (found.empty())
        return {};
    // Example: 7 findings give the header "问题 7 项：", five bullet lines, then "……共7项".
    constexpr size_t Shown = 5;
    QStringList lines{QStringLiteral("问题 %1 项：").arg(found.size())};
    for (size_t i = 0; i < found.size() && i < Shown; ++i)
        lines.append(QStringLiteral("· ") + analysis->findings.findings[static_cast<size_t>(found[i])].message);
    if (found.size() > Shown)
        lines.append(QStringLiteral("……共%1项").arg(found.size()));
    return lines.join(u'\n');
}

}  // namespace

QVariant LegendColumns::RowData(const Work& work, int row, int column, int role)
{
    // Without doubts this returns invalid, and data() then falls through to its defaults, which
    // put no icon on the name column.
    if (column == NameColumn && role == Qt::DecorationRole)
        return DoubtsOf(work, row).isEmpty() ? QVariant() : QVariant(DoubtIconImage());
    // Other columns and roles return invalid so that data() uses its defaults; the name and
    // numeral tooltips, however, always come from here.
    if (role != Qt::ToolTipRole || (column != NameColumn && column != NumeralColumn))
        return {};
    const LegendEntry& entry = work.legend().row(row);
    // The name tooltip begins with the full name; the numeral tooltip begins with the numeral and
    // its status explanation.
    QStringList parts{column == NameColumn ? entry.name : NumeralToolTip(entry)};
    if (const QString doubts = DoubtsOf(work, row); !doubts.isEmpty())
        parts.append(doubts);
    if (column == NumeralColumn) {
        if (const QString findings = FindingsOf(work, row); !findings.isEmpty())
            parts.append(findings);
    }
    return parts.join(u'\n');
}

void LegendColumns::Follow(const Work& work, QObject* model, std::function<void(const RowChange&)> announce,
                           std::function<void(const RowChange&)> done)
{
    // The model is the connection's context, so the connections end when the model is destroyed.
    QObject::connect(&work, &Work::legendAboutToChange, model, std::move(announce));
    QObject::connect(&work, &Work::legendChanged, model, std::move(done));
}

const SuspectTable& SuspectColumns::TableOf(const Work& work)
{
    return work.suspects();
}

void SuspectColumns::Follow(const Work& work, QObject* model, std::function<void(const RowChange&)> announce,
                            std::function<void(const RowChange&)> done)
{
    QObject::connect(&work, &Work::suspectsAboutToChange, model, std::move(announce));
    QObject::connect(&work, &Work::suspectsChanged, model, std::move(done));
}

template <typename Columns>
TableModel<Columns>::TableModel(const Work& work, QObject* parent) : QAbstractTableModel(parent), m_work(work)
{
    // Only the table this Columns follows is wired to announce() and done().
    Columns::Follow(
        work, this, [this](const RowChange& change) { announce(change); },
        [this](const RowChange& change) { done(change); });
    // The grey in data() depends on resultsStale(), so every cell's foreground role is refreshed;
    // the guard avoids building an index for row -1 when the table is empty.
    connect(&work, &Work::currencyChanged, this, [this] {
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, Columns::ColumnCount - 1), {Qt::ForegroundRole});
    });
    // An edit of one row can put another in doubt (a numeral given twice).
    connect(&work, &Work::legendEdited, this, [this] {
        // This is connected for both models, so the suspect model refreshes its decorations on
        // every legend edit too.
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, Columns::ColumnCount - 1), {Qt::DecorationRole});
    });
}

template <typename Columns>
void TableModel<Columns>::announce(const RowChange& change)
{
    switch (change.kind) {
    case RowChange::Kind::Insert: beginInsertRows({}, change.first, change.last); return;
    case RowChange::Kind::Remove: beginRemoveRows({}, change.first, change.last); return;
    case RowChange::Kind::Reorder: Q_EMIT layoutAboutToBeChanged(); return;
    // Value changes need no announcement; done() emits dataChanged for them.
    case RowChange::Kind::Values: return;
    }
}

template <typename Columns>
void TableModel<Columns>::done(const RowChange& change)
{
    switch (change.kind) {
    case RowChange::Kind::Insert: endInsertRows(); return;
    case RowChange::Kind::Remove: endRemoveRows(); return;
    case RowChange::Kind::Reorder: {
        // Each row's indexes go to its new place.
        std::vector<int> placeOf(change.order.size());
        for (size_t now = 0; now < change.order.size(); ++now)
            placeOf[static_cast<size_t>(change.order[now])] = static_cast<int>(now);
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& index : before) {
            // A persistent index on a row outside the order keeps its row number.
            const int row = index.row() >= 0 && static_cast<size_t>(index.row()) < placeOf.size()
                                ? placeOf[static_cast<size_t>(index.row())]
                                : index.row();
            after.append(this->index(row, index.column()));
        }
        // Persistent indexes, which hold the view's selection and current item, move with their
        // rows before layoutChanged is emitted.
        changePersistentIndexList(before, after);
        Q_EMIT layoutChanged();
        return;
    }
    case RowChange::Kind::Values:
        // Every column of rows first through last is reported as changed.
        Q_EMIT dataChanged(index(change.first, 0), index(change.last, Columns::ColumnCount - 1));
        return;
    }
}

template <typename Columns>
int TableModel<Columns>::rowCount(const QModelIndex& parent) const
{
    // The model is flat, so any valid parent has no rows.
    return parent.isValid() ? 0 : Columns::TableOf(m_work).rowCount();
}

template <typename Columns>
int TableModel<Columns>::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns::ColumnCount;
}

template <typename Columns>
QVariant TableModel<Columns>::data(const QModelIndex& index, int role) const
{
    // An index past the end of the table gives an empty value instead of reading the row.
    if (!index.isValid() || !Columns::TableOf(m_work).isValidIndex(index.row()))
        return {};
    const auto& row = Columns::TableOf(m_work).row(index.row());
    // A valid answer from RowData takes precedence over every default below.
    if (const QVariant own = Columns::RowData(m_work, index.row(), index.column(), role); own.isValid())
        return own;
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return Cell(row, index.column());
    if (role == Qt::ToolTipRole)
        return index.column() == Columns::NumeralColumn ? NumeralToolTip(row) : Cell(row, index.column());
    // Only the numeral column carries the status icon.
    if (role == Qt::DecorationRole && index.column() == Columns::NumeralColumn && row.status != StatusIcon::None)
        return StatusIconImage(row.status);
    // When results are current no foreground is given and the view uses its default colour.
    if (role == Qt::ForegroundRole && m_work.resultsStale())
        return QBrush(QColor(128, 128, 128));
    return {};
}

template <typename Columns>
QVariant TableModel<Columns>::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and non-display roles have no captions.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return Caption(Columns{}, section);
}

template <typename Columns>
Qt::ItemFlags TableModel<Columns>::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Cells become editable only after setCellEditor has been called, and only in columns
    // IsEditable allows; SuspectColumns allows none.
    if (m_edit && index.isValid() && Columns::IsEditable(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

template <typename Columns>
bool TableModel<Columns>::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)
        || !Columns::TableOf(m_work).isValidIndex(index.row()))
        return false;
    const QString text = value.toString();
    // If the text is unchanged, the call returns false and the editor is never called.
    if (text == Cell(Columns::TableOf(m_work).row(index.row()), index.column()).toString())
        return false;
    // The work is changed only through the editor; the cell shows the new text when the work's
    // change signal reaches done().
    m_edit(index.row(), index.column(), text);
    return true;
}

// These explicit instantiations match the extern declarations in the header, so the template
// bodies are compiled only in this file.
template class TableModel<LegendColumns>;
template class TableModel<SuspectColumns>;

}  // namespace vorlane
