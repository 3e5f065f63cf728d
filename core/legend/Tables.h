#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace vorlane {

// Index of the state image shown left of a row's first column.
enum class StatusIcon : int { None = -1, Warning = 0, Ok = 1, Error = 2 };

struct LegendEntry {
    QString numeral;
    QString name;
    int numeralCount = 0;
    int nameCount = 0;
    StatusIcon status = StatusIcon::None;
    friend bool operator==(const LegendEntry&, const LegendEntry&) = default;
};

struct SuspectEntry {
    QString numeral;
    int occurrences = 0;
    StatusIcon status = StatusIcon::Warning;
    friend bool operator==(const SuspectEntry&, const SuspectEntry&) = default;
};

// An ordered table of rows. Rows keep the order they were added in until
// the table is sorted or rebuilt; duplicates are allowed.
template <typename Row>
class OrderedTable {
public:
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    void clear() { m_rows.clear(); }
    void addRow(Row row) { m_rows.push_back(std::move(row)); }
    bool isValidIndex(int index) const { return index >= 0 && index < rowCount(); }
    const Row& row(int index) const { return m_rows.at(static_cast<size_t>(index)); }
    Row& row(int index) { return m_rows.at(static_cast<size_t>(index)); }
    // Removes the row at `index`; later rows move up. Out of range: nothing.
    void deleteRow(int index)
    {
        if (isValidIndex(index))
            m_rows.erase(m_rows.begin() + index);
    }
    void setStatus(int index, StatusIcon status) { row(index).status = status; }
    // Stable sort with a strict-weak "less" comparison.
    void sort(const std::function<bool(const Row&, const Row&)>& less);

    const std::vector<Row>& rows() const { return m_rows; }
    std::vector<Row>& rows() { return m_rows; }
    auto begin() const { return m_rows.begin(); }
    auto end() const { return m_rows.end(); }
    friend bool operator==(const OrderedTable&, const OrderedTable&) = default;

private:
    std::vector<Row> m_rows;
};

using LegendTable = OrderedTable<LegendEntry>;
using SuspectTable = OrderedTable<SuspectEntry>;

// Counts are integers inside and decimal text on screen: "0", never empty.
inline QString CountText(int count)
{
    return QString::number(count);
}

}  // namespace vorlane

#include <algorithm>

template <typename Row>
void vorlane::OrderedTable<Row>::sort(const std::function<bool(const Row&, const Row&)>& less)
{
    std::stable_sort(m_rows.begin(), m_rows.end(), less);
}
