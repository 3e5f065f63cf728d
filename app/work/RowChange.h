#pragma once

#include <QHash>

#include <utility>
#include <vector>

namespace vorlane {

// One change of the rows of a table, as a model passes it on to its views:
// rows [first, last] inserted, removed or changed in value, or every row
// moved (`order[i]` is the place before of the row now at i).
struct RowChange final {
    enum class Kind { Insert, Remove, Values, Reorder };
    Kind kind = Kind::Values;
    int first = 0;
    int last = -1;
    std::vector<int> order;
};

// Brings `rows` to `wanted` in one pass: a row of `wanted` whose key is found
// further on in `rows` keeps its place (the rows before it there go, in one
// run), any other is inserted; runs of rows that are removed, inserted or
// change in value are reported as one change each. `announce(change)` comes
// before a change is made and `done(change)` after, so that a model can tell
// its views and selections survive every row that stays.
template <typename Row, typename KeyOf, typename Announce, typename Done>
void UpdateRows(std::vector<Row>& rows, std::vector<Row> wanted, KeyOf keyOf, Announce announce, Done done)
{
    using Key = decltype(keyOf(rows.front()));
    // The places of each key among the rows as they were, ascending.
    QHash<Key, std::vector<int>> places;
    for (int k = 0; k < static_cast<int>(rows.size()); ++k)
        places[keyOf(rows[static_cast<size_t>(k)])].push_back(k);
    QHash<Key, size_t> used;

    int at = 0;    // the place in `rows` as far as it is updated
    int from = 0;  // the first row of the old list not passed yet
    int valuesFirst = -1;
    std::vector<Row> inserted;
    const auto flushValues = [&] {
        if (valuesFirst < 0)
            return;
        done(RowChange{RowChange::Kind::Values, valuesFirst, at - 1, {}});
        valuesFirst = -1;
    };
    const auto flushInserted = [&] {
        if (inserted.empty())
            return;
        const RowChange change{RowChange::Kind::Insert, at, at + static_cast<int>(inserted.size()) - 1, {}};
        announce(change);
        rows.insert(rows.begin() + at, std::make_move_iterator(inserted.begin()),
                    std::make_move_iterator(inserted.end()));
        at += static_cast<int>(inserted.size());
        inserted.clear();
        done(change);
    };
    const auto remove = [&](int count) {
        if (count <= 0)
            return;
        const RowChange change{RowChange::Kind::Remove, at, at + count - 1, {}};
        announce(change);
        rows.erase(rows.begin() + at, rows.begin() + at + count);
        done(change);
    };

    for (Row& row : wanted) {
        const Key key = keyOf(row);
        int found = -1;
        if (const auto it = places.constFind(key); it != places.constEnd()) {
            size_t& next = used[key];
            while (next < it->size() && (*it)[next] < from)
                ++next;
            if (next < it->size())
                found = (*it)[next++];
        }
        if (found < 0) {
            flushValues();
            inserted.push_back(std::move(row));
            continue;
        }
        flushInserted();
        if (found > from) {
            flushValues();
            remove(found - from);
        }
        from = found + 1;
        Row& kept = rows[static_cast<size_t>(at)];
        if (kept == row) {
            flushValues();
        } else {
            kept = std::move(row);
            if (valuesFirst < 0)
                valuesFirst = at;
        }
        ++at;
    }
    flushValues();
    flushInserted();
    remove(static_cast<int>(rows.size()) - at);
}

}  // namespace vorlane
