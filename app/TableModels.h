#pragma once

#include "core/legend/Tables.h"

#include <QAbstractTableModel>
#include <QIcon>

namespace vorlane {

// The 16 × 16 state image of a status; a null icon for None.
QIcon StatusIconImage(StatusIcon status);

// The legend table as the list view shows it.
class LegendModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NumeralColumn, NameColumn, NumeralCountColumn, NameCountColumn, ColumnCount };
    explicit LegendModel(LegendTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void rowsReplaced();   // rows added, removed or moved
    void valuesChanged();  // cells changed, rows stayed

private:
    LegendTable& m_table;
};

// The suspect numerals as the list view shows them.
class SuspectModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NumeralColumn, OccurrencesColumn, ColumnCount };
    explicit SuspectModel(SuspectTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void rowsReplaced();
    void valuesChanged();

private:
    SuspectTable& m_table;
};

}  // namespace vorlane
