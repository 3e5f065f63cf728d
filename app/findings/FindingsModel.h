#pragma once

#include "core/findings/Finding.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QString>

#include <vector>

namespace vorlane {

// The columns of the findings list.
struct FindingColumns {
    enum Column { KindColumn, PlaceColumn, ExcerptColumn, MessageColumn, ColumnCount };
};

// The findings of the last check as their list shows them: one row per
// finding in the order found, read only; a finding marked ignored is left
// out unless ignored ones are shown, and then greyed. The ignored marks are
// FindingKeys and outlive the list: a mark whose finding is not in it stays
// for when that finding comes back. Rows come and go one by one, by their
// key, so the view keeps its selection and its place; a stale list greys
// every row.
class FindingsModel final : public QAbstractTableModel, public FindingColumns {
    Q_OBJECT

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,  // QString: the finding's FindingKey
        IgnoredRole,                 // bool: the finding is marked ignored
    };

    explicit FindingsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // A new list; the marks stay.
    void setFindings(std::vector<Finding> findings);
    const std::vector<Finding>& findings() const { return m_findings; }

    const QSet<QString>& ignoredKeys() const { return m_ignored; }
    void setIgnoredKeys(QSet<QString> keys);
    bool isIgnored(const QString& key) const { return m_ignored.contains(key); }
    // Marks or unmarks one key. False when nothing changed.
    bool setIgnored(const QString& key, bool ignored);

    bool showsIgnored() const { return m_showIgnored; }
    void setShowIgnored(bool show);

    // The list no longer matches the text: every row grey.
    bool isStale() const { return m_stale; }
    void setStale(bool stale);

    // The finding in `row`; nullptr outside the rows.
    const Finding* findingAt(int row) const;
    QString keyAt(int row) const;
    // The row showing the finding with `key`; -1 when none does.
    int rowOfKey(const QString& key) const;

    int openCount() const;                               // findings of the list not marked ignored
    int ignoredCount() const { return m_ignoredCount; }  // findings of the list marked ignored

private:
    // One row: a finding shown, with its key and its look.
    struct Row {
        QString key;
        Finding finding;
        bool ignored = false;
        friend bool operator==(const Row&, const Row&) = default;
    };

    // Brings the rows to those wanted now, one change at a time.
    void showWantedRows();
    void countIgnored();

    std::vector<Finding> m_findings;
    std::vector<QString> m_keys;  // FindingKey of each finding
    QSet<QString> m_ignored;
    bool m_showIgnored = false;
    bool m_stale = false;
    std::vector<Row> m_rows;
    int m_ignoredCount = 0;
};

// The tooltip of a finding: its whole message and every place (the first
// `maxPlaces` of them) with its line, column and excerpt; rich text with the
// document's characters escaped.
QString FindingToolTip(const Finding& finding, bool ignored, int maxPlaces = 20);

// The first place as "line:column", with the number of places when there are
// more: "12:5 等3处"; in an application after its part: "权利要求书 12:5".
QString FindingPlaceText(const Finding& finding);

// The place's own text in its excerpt with up to `context` code units of the
// excerpt either side, "…" where it is cut: short enough for a column, the
// place never elided away.
QString FindingShortExcerpt(const FindingPlace& place, qsizetype context = 4);

}  // namespace vorlane
