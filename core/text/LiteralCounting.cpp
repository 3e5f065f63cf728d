#include "core/text/LiteralCounting.h"

#include "core/text/ThreadSpare.h"

#include <QHash>

#include <algorithm>
#include <new>

namespace vorlane {

namespace {

// Rows of at most this many transitions in all.
constexpr size_t DenseBudget = size_t{1} << 18;
// Code units per block of a scan.
constexpr qsizetype Block = qsizetype{1} << 14;

// The two large tables stay with the thread between automatons: taking
// fresh pages for them costs more than filling them (claims check of 1M
// characters with a 1 000-row legend: 12 ms with fresh tables, 5.5 ms kept,
// nearly all of the difference page faults). The class table is handed
// back all zero.
struct SpareTables {
    std::vector<quint16> classes;
    std::vector<quint32> next;
    // A scan's record of matches, kept for the same reason.
    std::vector<std::pair<qsizetype, int>> recorded;
};

using Spare = ThreadSpare<SpareTables>;

// Fills a kept table with `size` copies of `value`. glibc serves a large
// block from fresh pages of its own until it has had such a block back once;
// a table kept from such pages would leave every later large block of the
// thread on fresh pages, and the heap trimmed after each run (a 10 000-
// character check with a 1 000-row legend: 1.3 ms instead of 0.55 ms). So a
// new block is taken only after a block of its size was given back.
template <typename T>
void AssignKept(std::vector<T>& table, size_t size, T value)
{
    if (table.capacity() < size) {
        std::vector<T>().swap(table);
        // Called directly, not as a new-expression, so that it is not elided.
        ::operator delete(::operator new(size * sizeof(T)));
        table.reserve(size);
    }
    table.assign(size, value);
}

}  // namespace

bool IsLiteralPattern(QStringView pattern)
{
    constexpr QStringView Metacharacters = u"\\^$.|?*+()[]{}";
    if (pattern.isEmpty())
        return false;
    for (const QChar c : pattern) {
        if (c.isSurrogate() || Metacharacters.contains(c))
            return false;
    }
    return true;
}

std::vector<int> CountLiterals(QStringView text, const std::vector<QStringView>& literals)
{
    // Equal literals share one entry of the automaton.
    QHash<QStringView, int> ids;
    std::vector<QStringView> distinct;
    std::vector<int> idOf;
    idOf.reserve(literals.size());
    for (const QStringView literal : literals) {
        auto it = ids.constFind(literal);
        if (it == ids.constEnd()) {
            it = ids.insert(literal, static_cast<int>(distinct.size()));
            distinct.push_back(literal);
        }
        idOf.push_back(*it);
    }
    if (distinct.empty())
        return {};
    const LiteralAutomaton automaton(distinct);
    LiteralAutomaton::Scan scan(automaton);
    scan.feed(text.data(), 0, text.size());
    std::vector<int> out;
    out.reserve(literals.size());
    for (const int id : idOf)
        out.push_back(scan.counts()[static_cast<size_t>(id)]);
    return out;
}

LiteralAutomaton::LiteralAutomaton(const std::vector<QStringView>& literals)
    : m_class(Spare::Take(&SpareTables::classes)),
      m_next(Spare::Take(&SpareTables::next)),
      m_literalCount(literals.size())
{
    if (m_class.size() != 0x10000)
        AssignKept<quint16>(m_class, 0x10000, 0);
    quint16 classes = 0;
    for (const QStringView literal : literals) {
        for (const QChar ch : literal) {
            quint16& cls = m_class[ch.unicode()];
            if (cls == 0) {
                cls = ++classes;
                m_alphabet.push_back(ch.unicode());
            }
        }
    }
    m_width = static_cast<quint32>(classes) + 1;
    build(literals);
}

LiteralAutomaton::~LiteralAutomaton()
{
    SpareTables* spare = Spare::Get();
    if (spare == nullptr)
        return;
    for (const char16_t c : m_alphabet)
        m_class[c] = 0;
    spare->classes = std::move(m_class);
    spare->next = std::move(m_next);
}

int LiteralAutomaton::nodeOf(quint32 state) const
{
    return static_cast<int>(m_denseNodes + (state - m_rowsEnd));
}

inline int LiteralAutomaton::reportOf(quint32 state) const
{
    return state < m_rowsEnd ? static_cast<int>(m_next[state + m_width]) : m_report[static_cast<size_t>(nodeOf(state))];
}

quint32 LiteralAutomaton::stateOf(int node) const
{
    return static_cast<size_t>(node) < m_denseNodes
               ? m_rowOf[static_cast<size_t>(node)] * m_stride
               : m_rowsEnd + static_cast<quint32>(static_cast<size_t>(node) - m_denseNodes);
}

// The child of `node` on `cls`, 0 when there is none.
int LiteralAutomaton::child(int node, quint16 cls) const
{
    const Node& at = m_nodes[static_cast<size_t>(node)];
    for (int k = at.childBegin; k < at.childEnd; ++k) {
        if (m_edges[static_cast<size_t>(k)].cls == cls)
            return m_edges[static_cast<size_t>(k)].node;
    }
    return 0;
}

quint32 LiteralAutomaton::deepStep(quint32 state, quint16 cls) const
{
    int node = nodeOf(state);
    while (static_cast<size_t>(node) >= m_denseNodes) {
        if (const int next = child(node, cls))
            return stateOf(next);
        node = m_nodes[static_cast<size_t>(node)].fail;
    }
    return m_next[stateOf(node) + cls];
}

void LiteralAutomaton::build(const std::vector<QStringView>& literals)
{
    // A plain trie first.
    std::vector<std::vector<Edge>> children(1);
    std::vector<int> literalOf(1, -1);
    std::vector<int> depthOf(1, 0);
    for (size_t id = 0; id < literals.size(); ++id) {
        int node = 0;
        for (const QChar ch : literals[id]) {
            const quint16 cls = classOf(ch);
            int next = 0;
            for (const Edge& e : children[static_cast<size_t>(node)]) {
                if (e.cls == cls) {
                    next = e.node;
                    break;
                }
            }
            if (next == 0) {
                next = static_cast<int>(children.size());
                children.emplace_back();
                literalOf.push_back(-1);
                depthOf.push_back(depthOf[static_cast<size_t>(node)] + 1);
                children[static_cast<size_t>(node)].push_back({cls, next});
            }
            node = next;
        }
        literalOf[static_cast<size_t>(node)] = static_cast<int>(id);
        m_maxDepth = std::max(m_maxDepth, literals[id].size());
    }

    // Renumbered breadth-first, children side by side and sorted by class.
    const size_t count = children.size();
    std::vector<int> order;
    order.reserve(count);
    order.push_back(0);
    std::vector<int> renumbered(count, 0);
    for (size_t head = 0; head < order.size(); ++head) {
        auto& list = children[static_cast<size_t>(order[head])];
        std::sort(list.begin(), list.end(), [](const Edge& a, const Edge& b) { return a.cls < b.cls; });
        for (const Edge& e : list) {
            renumbered[static_cast<size_t>(e.node)] = static_cast<int>(order.size());
            order.push_back(e.node);
        }
    }
    m_nodes.resize(count);
    m_edges.reserve(count - 1);
    for (size_t v = 0; v < count; ++v) {
        const size_t old = static_cast<size_t>(order[v]);
        Node& at = m_nodes[v];
        at.depth = depthOf[old];
        at.literal = literalOf[old];
        at.childBegin = static_cast<int>(m_edges.size());
        for (const Edge& e : children[old])
            m_edges.push_back({e.cls, renumbered[static_cast<size_t>(e.node)]});
        at.childEnd = static_cast<int>(m_edges.size());
    }

    // Failure links in breadth-first order: a node's failure target is
    // shallower, so its own link is in place.
    for (size_t v = 0; v < count; ++v) {
        const Node& at = m_nodes[v];
        for (int k = at.childBegin; k < at.childEnd; ++k) {
            const Edge e = m_edges[static_cast<size_t>(k)];
            int fail = 0;
            if (v != 0) {
                int f = at.fail;
                while (f != 0 && child(f, e.cls) == 0)
                    f = m_nodes[static_cast<size_t>(f)].fail;
                fail = child(f, e.cls);
            }
            m_nodes[static_cast<size_t>(e.node)].fail = fail;
        }
    }

    // Matches: each node leads to the nodes on its failure chain,
    // itself included, that end a literal.
    m_report.assign(count, 0);
    m_nextReport.assign(count, 0);
    for (size_t v = 1; v < count; ++v) {
        const Node& at = m_nodes[v];
        m_nextReport[v] = m_report[static_cast<size_t>(at.fail)];
        m_report[v] = at.literal >= 0 ? static_cast<int>(v) : m_report[static_cast<size_t>(at.fail)];
    }
    m_hits.resize(count);
    for (size_t v = 1; v < count; ++v)
        m_hits[v] = Hit{m_nodes[v].literal, m_nodes[v].depth, m_nextReport[v]};

    // States: rows of the first nodes, those without a match first, then
    // the deeper nodes.
    m_stride = m_width + 1;
    m_denseNodes = std::min(count, std::max<size_t>(1, DenseBudget / m_stride));
    m_rowOf.assign(m_denseNodes, 0);
    quint32 rows = 0;
    for (const bool reporting : {false, true}) {
        for (size_t v = 0; v < m_denseNodes; ++v) {
            if ((m_report[v] > 0) == reporting)
                m_rowOf[v] = rows++;
        }
        if (!reporting)
            m_reportFrom = rows * m_stride;
    }
    m_rowsEnd = static_cast<quint32>(m_denseNodes) * m_stride;

    // A row is its failure target's row with its own children put in;
    // the root's row leads back to the root (state 0) but for its
    // children. Each row ends with its node's first match (m_report).
    AssignKept<quint32>(m_next, static_cast<size_t>(m_rowsEnd), 0);
    for (size_t v = 0; v < m_denseNodes; ++v) {
        const Node& at = m_nodes[v];
        const auto row = m_next.begin() + static_cast<std::ptrdiff_t>(stateOf(static_cast<int>(v)));
        if (v > 0) {
            const auto failRow = m_next.begin() + static_cast<std::ptrdiff_t>(stateOf(at.fail));
            std::copy(failRow, failRow + m_width, row);
        }
        for (int k = at.childBegin; k < at.childEnd; ++k) {
            const Edge e = m_edges[static_cast<size_t>(k)];
            row[e.cls] = stateOf(e.node);
        }
        row[m_width] = static_cast<quint32>(m_report[v]);
    }
}

LiteralAutomaton::Scan::Scan(const LiteralAutomaton& automaton)
    : m_automaton(automaton),
      m_counts(automaton.m_literalCount, 0),
      m_nextFree(automaton.m_literalCount, 0),
      m_recorded(Spare::Take(&SpareTables::recorded))
{
    m_recorded.clear();
}

LiteralAutomaton::Scan::~Scan()
{
    if (SpareTables* spare = Spare::Get())
        spare->recorded = std::move(m_recorded);
}

void LiteralAutomaton::Scan::feed(const QChar* d, qsizetype from, qsizetype to)
{
    const quint32* next = m_automaton.m_next.data();
    const quint16* classOf = m_automaton.m_class.data();
    const quint32 rowsEnd = m_automaton.m_rowsEnd;
    const quint32 reportFrom = m_automaton.m_reportFrom;
    const auto step = [&](quint32 state, QChar ch) {
        const quint16 cls = classOf[ch.unicode()];
        return state < rowsEnd ? next[state + cls] : m_automaton.deepStep(state, cls);
    };

    // Block by block, each block's two halves side by side: the
    // transitions of one scan depend on each other, those of the two
    // do not. The second scan starts from the root one longest
    // literal before the middle, which brings it to the state a
    // single scan is in there, and keeps its matches from the middle
    // on; they are counted after the first half's, in text order. It
    // ends the block in the state the next block starts from.
    quint32 state = m_state;
    for (qsizetype block = from; block < to; block += Block) {
        const qsizetype end = std::min(to, block + Block);
        const qsizetype middle = block + (end - block) / 2;
        if (middle - m_automaton.m_maxDepth < block) {
            for (qsizetype i = block; i < end; ++i) {
                state = step(state, d[i]);
                if (state >= reportFrom) [[unlikely]]
                    take(state, i);
            }
            continue;
        }
        quint32 second = 0;
        qsizetype j = middle - m_automaton.m_maxDepth;
        for (qsizetype i = block; i < middle; ++i, ++j) {
            state = step(state, d[i]);
            second = step(second, d[j]);
            if (state >= reportFrom) [[unlikely]]
                take(state, i);
            if (second >= reportFrom) [[unlikely]]
                keep(second, j, middle);
        }
        for (; j < end; ++j) {
            second = step(second, d[j]);
            if (second >= reportFrom)
                keep(second, j, middle);
        }
        for (const auto& [at, hit] : m_kept)
            take(hit, at);
        m_kept.clear();
        state = second;
    }
    m_state = state;
}

// Counts the matches ending at `end` in `state`.
[[gnu::noinline]] void LiteralAutomaton::Scan::take(quint32 state, qsizetype end)
{
    for (int t = m_automaton.reportOf(state); t > 0;) {
        const Hit& hit = m_automaton.m_hits[static_cast<size_t>(t)];
        t = hit.next;
        const size_t id = static_cast<size_t>(hit.literal);
        if (!m_record.empty() && m_record[id])
            m_recorded.emplace_back(end, hit.literal);
        if (end + 1 - hit.depth >= m_nextFree[id]) {
            ++m_counts[id];
            m_nextFree[id] = end + 1;
        }
    }
}

// Keeps a match of a block's second scan for later.
[[gnu::noinline]] void LiteralAutomaton::Scan::keep(quint32 state, qsizetype end, qsizetype middle)
{
    if (end >= middle && m_automaton.reportOf(state) > 0)
        m_kept.emplace_back(end, state);
}

}  // namespace vorlane
