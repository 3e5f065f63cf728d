/*
 * Builds a character trie of names whose edges all live in one open-addressed hash table. It then
 * walks the trie over a text, one code unit at a time, to find the names that start or end at a
 * given position. The constructor sizes the table once, and the walks only read it through
 * child(). Once the first unit of a name has matched, a walk reads through a line-wrap gap.
 */
#include "core/findings/NameTrie.h"

#include "core/text/CharClass.h"

namespace vorlane::findings {

NameTrie::NameTrie(const std::vector<QStringView>& names, Direction direction)
{
    size_t units = 0;
    for (const QStringView name : names)
        units += static_cast<size_t>(name.size());
    // The table is a power of two at least twice the code units of all names, and there is at most
    // one edge per unit. So it is never more than half full, and every probe run reaches a free
    // slot. For example, 10 units give 32 slots.
    size_t capacity = 16;
    while (capacity < 2 * units)
        capacity *= 2;
    m_keys.assign(capacity, 0);
    m_children.assign(capacity, 0);
    m_mask = capacity - 1;
    m_names.reserve(units + 1);
    m_names.push_back(-1);

    for (size_t id = 0; id < names.size(); ++id) {
        const QStringView name = names[id];
        int node = 0;
        for (qsizetype k = 0; k < name.size(); ++k) {
            // A Backward trie stores each name reversed, so a walk leftwards from an end follows
            // it.
            const char16_t unit = (direction == Direction::Forward ? name[k] : name[name.size() - 1 - k]).unicode();
            const quint64 key = EdgeKey(node, unit) + 1;
            size_t slot = slotOf(key);
            while (m_keys[slot] != 0 && m_keys[slot] != key)
                slot = (slot + 1) & m_mask;
            // A free slot means the edge is new, and its child takes the next node number, which
            // is also its index in m_names.
            if (m_keys[slot] == 0) {
                m_keys[slot] = key;
                m_children[slot] = static_cast<int>(m_names.size());
                m_names.push_back(-1);
            }
            node = m_children[slot];
        }
        // The first of equal names keeps the node.
        if (!name.isEmpty() && m_names[static_cast<size_t>(node)] < 0)
            m_names[static_cast<size_t>(node)] = static_cast<int>(id);
    }
}

int NameTrie::child(int node, char16_t unit) const
{
    const quint64 key = EdgeKey(node, unit) + 1;
    // Probing follows the same sequence as insertion, and a free slot ends it. 0 can mean "none"
    // because the root is never anyone's child.
    for (size_t slot = slotOf(key);; slot = (slot + 1) & m_mask) {
        if (m_keys[slot] == key)
            return m_children[slot];
        if (m_keys[slot] == 0)
            return 0;
    }
}

int NameTrie::namesEndingAt(QStringView text, qsizetype end, Hit* hits, int max) const
{
    if (isEmpty())
        return 0;
    int count = 0;
    int node = 0;
    // The walk goes leftwards from end-1, and each deeper node is one unit longer, so hits come
    // shortest first. Hits beyond max are dropped, but the walk goes on.
    qsizetype i = end - 1;
    while (i >= 0) {
        const QChar c = text[i];
        if (node != 0 && IsLineWrapGap(text, i)) {
            --i;
            continue;
        }
        node = child(node, c.unicode());
        if (node == 0)
            break;
        const int name = m_names[static_cast<size_t>(node)];
        if (name >= 0 && count < max)
            hits[count++] = {name, i, end};
        --i;
    }
    return count;
}

NameTrie::Hit NameTrie::longestStartingAt(QStringView text, qsizetype begin) const
{
    Hit best;
    if (isEmpty())
        return best;
    int node = 0;
    const qsizetype n = text.size();
    for (qsizetype i = begin; i < n; ++i) {
        const QChar c = text[i];
        if (node != 0 && IsLineWrapGap(text, i))
            continue;
        node = child(node, c.unicode());
        if (node == 0)
            break;
        const int name = m_names[static_cast<size_t>(node)];
        // best is overwritten at each node that ends a name, so the longest one stays, and begin
        // never moves.
        if (name >= 0)
            best = {name, begin, i + 1};
    }
    return best;
}

int NameTrie::namesStartingAt(QStringView text, qsizetype begin, qsizetype limit, Hit* hits, int max) const
{
    if (isEmpty())
        return 0;
    int count = 0;
    int node = 0;
    for (qsizetype i = begin; i < limit; ++i) {
        const QChar c = text[i];
        // A gap at limit-1 is not read through; it is probed as an ordinary unit.
        if (node != 0 && i + 1 < limit && IsLineWrapGap(text, i))
            continue;
        node = child(node, c.unicode());
        if (node == 0)
            break;
        const int name = m_names[static_cast<size_t>(node)];
        if (name >= 0 && count < max)
            hits[count++] = {name, begin, i + 1};
    }
    return count;
}

}  // namespace vorlane::findings
