#pragma once

#include <QStringView>
#include <QtGlobal>

#include <vector>

namespace vorlane::findings {

// A trie of names, read either forwards (names that start at a place) or
// backwards (names that end at a place). A line-wrap space in the text
// (IsLineWrapGap) is read through. Each step
// of a walk is one probe of an open-addressed table of (node, code unit)
// edges; building costs one probe per code unit of the names.
class NameTrie final {
public:
    enum class Direction { Forward, Backward };

    NameTrie(const std::vector<QStringView>& names, Direction direction);

    bool isEmpty() const { return m_names.size() <= 1; }

    // A name found in the text: its id (its index in the list built from)
    // and where it stands, [begin, end) 0-based.
    struct Hit {
        int id = -1;
        qsizetype begin = 0;
        qsizetype end = 0;
    };

    // Backward tries: the names that end at `end`, shortest first, at most
    // `max` of them; returns how many were written to `hits`.
    int namesEndingAt(QStringView text, qsizetype end, Hit* hits, int max) const;
    // Forward tries: the longest name that starts at `begin` (id -1: none).
    Hit longestStartingAt(QStringView text, qsizetype begin) const;
    // Forward tries: the names that start at `begin` and end by `limit`,
    // shortest first, at most `max`; returns how many were written.
    int namesStartingAt(QStringView text, qsizetype begin, qsizetype limit, Hit* hits, int max) const;

private:
    static quint64 EdgeKey(int node, char16_t unit) { return (static_cast<quint64>(node) << 16) | unit; }
    size_t slotOf(quint64 key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & m_mask; }
    // The child of `node` on `unit`, 0 for none.
    int child(int node, char16_t unit) const;

    std::vector<int> m_names;  // node -> the id of the name it ends, -1 for none; node 0 is the root
    // Edges, open-addressed: key (node, unit) + 1 so that 0 marks a free slot.
    std::vector<quint64> m_keys;
    std::vector<int> m_children;
    size_t m_mask = 0;
};

}  // namespace vorlane::findings
