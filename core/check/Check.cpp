#include "core/check/Check.h"

#include "core/legend/LegendEditing.h"
#include "core/text/Regex.h"
#include "core/text/TextOps.h"

#include <QHash>

#include <algorithm>

namespace vorlane {

namespace {

// Large working tables kept with the thread between runs, so that a run
// does not take fresh pages from the system each time. Whoever takes them
// hands them back in the state the next taker expects.
template <typename Tables>
Tables& ThreadSpare()
{
    thread_local Tables spare;
    return spare;
}

bool IsDigit(char16_t c)
{
    return static_cast<unsigned>(c - u'0') < 10u;
}

// Code units per piece of the check's pass over the text.
constexpr qsizetype Piece = qsizetype{1} << 14;

// Aho-Corasick automaton over UTF-16 code units. The code units of the
// literals form its alphabet, numbered densely as classes from 1; every other
// code unit is class 0, which no literal holds and which leads back to the
// root. Nodes are numbered breadth-first. The first of them, the shallow
// nodes where a scan spends nearly all its time, get a full row of
// transitions with the failure links already followed, as many as a fixed
// budget allows; deeper nodes keep their children in one compact array,
// sorted by class, and follow failure links on a miss.
//
// The scan's state is a number: for a node with a row, the offset of its
// row, so that one addition and one load make a transition; rows of nodes
// that end a literal come last, so one comparison tells whether there is a
// match to count. Deeper nodes follow all rows.
class LiteralAutomaton final {
public:
    explicit LiteralAutomaton(const std::vector<QStringView>& literals)
        : m_class(std::move(Spare().classes)), m_next(std::move(Spare().next)), m_literalCount(literals.size())
    {
        if (m_class.size() != 0x10000)
            m_class.assign(0x10000, 0);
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

    ~LiteralAutomaton()
    {
        for (const char16_t c : m_alphabet)
            m_class[c] = 0;
        Spare() = {std::move(m_class), std::move(m_next)};
    }

    LiteralAutomaton(const LiteralAutomaton&) = delete;
    LiteralAutomaton& operator=(const LiteralAutomaton&) = delete;

    // A scan of one text fed piece by piece, in order; it counts each
    // literal's non-overlapping occurrences, taken from the left.
    class Scan final {
    public:
        explicit Scan(const LiteralAutomaton& automaton)
            : a(automaton), m_counts(automaton.m_literalCount, 0), m_nextFree(automaton.m_literalCount, 0)
        {
        }

        // Scans [from, to) of the text at `d`, which continues the pieces
        // fed so far.
        void feed(const QChar* d, qsizetype from, qsizetype to)
        {
            const quint32* next = a.m_next.data();
            const quint16* classOf = a.m_class.data();
            const quint32 rowsEnd = a.m_rowsEnd;
            const quint32 reportFrom = a.m_reportFrom;
            const auto step = [&](quint32 state, QChar ch) {
                const quint16 cls = classOf[ch.unicode()];
                return state < rowsEnd ? next[state + cls] : a.deepStep(state, cls);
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
                if (middle - a.m_maxDepth < block) {
                    for (qsizetype i = block; i < end; ++i) {
                        state = step(state, d[i]);
                        if (state >= reportFrom) [[unlikely]]
                            take(state, i);
                    }
                    continue;
                }
                quint32 second = 0;
                qsizetype j = middle - a.m_maxDepth;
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

        // Per literal, its occurrences in the pieces fed so far.
        const std::vector<int>& counts() const { return m_counts; }

    private:
        // Counts the matches ending at `end` in `state`.
        [[gnu::noinline]] void take(quint32 state, qsizetype end)
        {
            for (int t = a.m_report[static_cast<size_t>(a.nodeOf(state))]; t > 0;
                 t = a.m_nextReport[static_cast<size_t>(t)]) {
                const Node& hit = a.m_nodes[static_cast<size_t>(t)];
                const size_t id = static_cast<size_t>(hit.literal);
                if (end + 1 - hit.depth >= m_nextFree[id]) {
                    ++m_counts[id];
                    m_nextFree[id] = end + 1;
                }
            }
        }
        // Keeps a match of a block's second scan for later.
        [[gnu::noinline]] void keep(quint32 state, qsizetype end, qsizetype middle)
        {
            if (end >= middle && a.m_report[static_cast<size_t>(a.nodeOf(state))] > 0)
                m_kept.emplace_back(end, state);
        }

        const LiteralAutomaton& a;
        quint32 m_state = 0;
        std::vector<int> m_counts;
        // Per literal, the first index at which its next counted match may start.
        std::vector<qsizetype> m_nextFree;
        std::vector<std::pair<qsizetype, quint32>> m_kept;
    };

private:
    // The two large tables stay with the thread between automatons, so that
    // a check does not take fresh pages from the system each time (which
    // costs more than filling them); the class table is handed back all zero.
    struct Tables {
        std::vector<quint16> classes;
        std::vector<quint32> next;
    };
    static Tables& Spare() { return ThreadSpare<Tables>(); }

    // Rows of at most this many transitions in all.
    static constexpr size_t DenseBudget = size_t{1} << 18;
    // Code units per block of a scan.
    static constexpr qsizetype Block = qsizetype{1} << 14;

    struct Edge {
        quint16 cls;
        int node;
    };
    struct Node {
        int childBegin = 0;  // children: m_edges[childBegin, childEnd)
        int childEnd = 0;
        int fail = 0;
        int depth = 0;
        int literal = -1;
    };

    quint16 classOf(QChar ch) const { return m_class[ch.unicode()]; }

    int nodeOf(quint32 state) const
    {
        return state < m_rowsEnd ? static_cast<int>(m_next[state + m_width])
                                 : static_cast<int>(m_denseNodes + (state - m_rowsEnd));
    }

    quint32 stateOf(int node) const
    {
        return static_cast<size_t>(node) < m_denseNodes ? m_rowOf[static_cast<size_t>(node)] * m_stride
                                                        : m_rowsEnd + static_cast<quint32>(static_cast<size_t>(node) - m_denseNodes);
    }

    // The child of `node` on `cls`, 0 when there is none.
    int child(int node, quint16 cls) const
    {
        const Node& at = m_nodes[static_cast<size_t>(node)];
        for (int k = at.childBegin; k < at.childEnd; ++k) {
            if (m_edges[static_cast<size_t>(k)].cls == cls)
                return m_edges[static_cast<size_t>(k)].node;
        }
        return 0;
    }

    quint32 deepStep(quint32 state, quint16 cls) const
    {
        int node = nodeOf(state);
        while (static_cast<size_t>(node) >= m_denseNodes) {
            if (const int next = child(node, cls))
                return stateOf(next);
            node = m_nodes[static_cast<size_t>(node)].fail;
        }
        return m_next[stateOf(node) + cls];
    }

    void build(const std::vector<QStringView>& literals)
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
        // children. Each row ends with its node.
        m_next.assign(static_cast<size_t>(m_rowsEnd), 0);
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
            row[m_width] = static_cast<quint32>(v);
        }
    }

    std::vector<quint16> m_class;  // code unit -> class
    std::vector<quint32> m_next;   // rows: state + class -> state, state + m_width -> node
    std::vector<char16_t> m_alphabet;  // the code units with a class
    size_t m_literalCount;
    qsizetype m_maxDepth = 0;
    quint32 m_width = 1;       // classes, class 0 included
    quint32 m_stride = 2;      // a row: a transition per class, then its node
    size_t m_denseNodes = 1;   // nodes 0 to m_denseNodes - 1 have a row
    quint32 m_rowsEnd = 0;     // states below are row offsets
    quint32 m_reportFrom = 0;  // states from here on may have a match
    std::vector<quint32> m_rowOf;  // node with a row -> its row
    std::vector<Node> m_nodes;     // node 0 is the root
    std::vector<Edge> m_edges;
    std::vector<int> m_report;      // node -> first node on its failure chain ending a literal; 0 none
    std::vector<int> m_nextReport;  // node ending a literal -> the next such node; 0 none
};

// Every distinct numeral of a text with its counts for both document modes,
// so that one pass serves before the mode is known. Runs of up to four
// digits find their slot in a dense table (the run's value plus an offset per
// length, so that "01" and "1" differ); longer runs in a hash.
class NumeralCounts final {
public:
    struct Slot {
        QStringView numeral;
        int description = 0;  // Description mode: occurrences that are no figure number
        int lines = 0;        // Claims mode: all occurrences
        int bodies = 0;       // Claims mode: occurrences in line bodies
    };

    NumeralCounts() : m_short(std::move(Spare().shortSlots)), m_slots(std::move(Spare().entries))
    {
        if (m_short.size() != ShortKeys)
            m_short.assign(ShortKeys, -1);
        m_slots.clear();
    }

    ~NumeralCounts()
    {
        for (const Slot& slot : m_slots) {
            if (slot.numeral.size() <= ShortDigits)
                m_short[static_cast<size_t>(ShortKey(slot.numeral))] = -1;
        }
        m_slots.clear();
        Spare() = {std::move(m_short), std::move(m_slots)};
    }

    NumeralCounts(const NumeralCounts&) = delete;
    NumeralCounts& operator=(const NumeralCounts&) = delete;

    // Counts the numerals of [from, to) of the text at `d`, which continues
    // the pieces fed so far; no run of digits continues past `to`. A line
    // body is what follows the line's first "，", the whole line without
    // one: numerals before the first "，" wait until it is clear which.
    void feed(const QChar* d, qsizetype from, qsizetype to)
    {
        qsizetype i = from;
        while (i < to) {
            const char16_t c = d[i].unicode();
            if (IsDigit(c)) {
                const qsizetype start = i;
                while (++i < to && IsDigit(d[i].unicode())) {
                }
                const int k = add(QStringView(d + start, i - start));
                Slot& slot = m_slots[static_cast<size_t>(k)];
                if (start == 0 || d[start - 1].unicode() != u'图')
                    ++slot.description;
                ++slot.lines;
                if (m_inBody)
                    ++slot.bodies;
                else
                    m_pending.push_back(k);
                continue;
            }
            if (c == u'，' && !m_inBody) {
                m_pending.clear();
                m_inBody = true;
            } else if (c == u'\r' || c == u'\n') {
                endLine();
            }
            ++i;
        }
    }

    // Ends the text.
    void finish() { endLine(); }

    // The slot of any text, -1 when it is no numeral of the text.
    int find(QStringView numeral) const
    {
        if (numeral.isEmpty())
            return -1;
        for (const QChar c : numeral) {
            if (!IsDigit(c.unicode()))
                return -1;
        }
        if (numeral.size() <= ShortDigits)
            return m_short[static_cast<size_t>(ShortKey(numeral))];
        return m_long.value(numeral, -1);
    }

    const std::vector<Slot>& all() const { return m_slots; }

private:
    // The tables stay with the thread between runs, handed back empty (the
    // dense table all -1): see LiteralAutomaton::Spare.
    struct Tables {
        std::vector<int> shortSlots;
        std::vector<Slot> entries;
    };
    static Tables& Spare() { return ThreadSpare<Tables>(); }

    static constexpr qsizetype ShortDigits = 4;
    static constexpr int ShortKeys = 11110;  // 10 + 100 + 1000 + 10000

    static int ShortKey(QStringView digits)
    {
        static constexpr int Offset[] = {0, 0, 10, 110, 1110};
        int value = 0;
        for (const QChar c : digits)
            value = value * 10 + (c.unicode() - u'0');
        return Offset[digits.size()] + value;
    }

    // The slot of a run of ASCII digits, made on first sight.
    int add(QStringView digits)
    {
        if (digits.size() <= ShortDigits) {
            int& slot = m_short[static_cast<size_t>(ShortKey(digits))];
            if (slot < 0)
                slot = newSlot(digits);
            return slot;
        }
        auto it = m_long.constFind(digits);
        if (it == m_long.constEnd())
            it = m_long.insert(digits, newSlot(digits));
        return *it;
    }

    int newSlot(QStringView digits)
    {
        m_slots.push_back(Slot{digits});
        return static_cast<int>(m_slots.size()) - 1;
    }

    void endLine()
    {
        for (const int k : m_pending)
            ++m_slots[static_cast<size_t>(k)].bodies;
        m_pending.clear();
        m_inBody = false;
    }

    std::vector<int> m_short;
    QHash<QStringView, int> m_long;
    std::vector<Slot> m_slots;
    bool m_inBody = false;         // the current line has had its "，"
    std::vector<int> m_pending;    // slots of the numerals before it
};

}  // namespace

StatusIcon CheckStatus(DocumentMode mode, int numerals, int names)
{
    if (numerals == 0 || names == 0)
        return mode == DocumentMode::Claims ? StatusIcon::Warning : StatusIcon::Error;
    if (numerals == names)
        return StatusIcon::Ok;
    if (numerals < names)
        return StatusIcon::Error;
    return StatusIcon::Warning;
}

bool IsLiteralPattern(QStringView pattern)
{
    if (pattern.isEmpty())
        return false;
    for (const QChar c : pattern) {
        if (c.isSurrogate())
            return false;
        switch (c.unicode()) {
        case u'\\': case u'^': case u'$': case u'.': case u'|': case u'?': case u'*': case u'+':
        case u'(': case u')': case u'[': case u']': case u'{': case u'}':
            return false;
        default:
            break;
        }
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

CheckOutcome RunCheck(QStringView text, LegendTable& legend, SuspectTable& suspects)
{
    if (TrimView(text).isEmpty())
        return {CheckResult::BlankText, CheckBlankTextMessage};
    if (legend.isEmpty())
        return {CheckResult::EmptyLegend, CheckEmptyLegendMessage};

    for (LegendEntry& row : legend.rows()) {
        row.numeralCount = 0;
        row.nameCount = 0;
        row.status = StatusIcon::None;
    }

    // Names. Compile each distinct pattern once, in table order, up to the
    // first that fails: the rows before it still get their counts. Literal
    // names are counted together, in the same pass as the numerals.
    CheckOutcome outcome;
    int countedRows = legend.rowCount();
    QHash<QStringView, int> literalId;
    std::vector<QStringView> literals;
    QHash<QStringView, int> patternId;
    std::vector<Regex> patterns;
    struct NameSource {
        bool literal = false;
        int id = -1;  // -1: blank name, nothing to count
    };
    std::vector<NameSource> sources(static_cast<size_t>(legend.rowCount()));
    const auto literalOf = [&](QStringView literal) {
        auto it = literalId.constFind(literal);
        if (it == literalId.constEnd()) {
            it = literalId.insert(literal, static_cast<int>(literals.size()));
            literals.push_back(literal);
        }
        return *it;
    };
    for (int r = 0; r < legend.rowCount(); ++r) {
        const QStringView name = legend.row(r).name;
        if (TrimView(name).isEmpty())
            continue;
        NameSource& source = sources[static_cast<size_t>(r)];
        if (IsLiteralPattern(name)) {
            source = {true, literalOf(name)};
            continue;
        }
        auto it = patternId.constFind(name);
        if (it == patternId.constEnd()) {
            try {
                patterns.emplace_back(legend.row(r).name);
            } catch (const RegexError& e) {
                outcome = {CheckResult::InvalidName, e.message(), r};
                countedRows = r;
                break;
            }
            it = patternId.insert(name, static_cast<int>(patterns.size()) - 1);
        }
        source = {false, *it};
    }
    // The claims keyword decides the mode (DocumentModeOf); it is found in
    // the same pass as one more literal.
    const int keyword = literalOf(ClaimsKeyword);

    // One pass over the text, piece by piece so that each piece is read from
    // memory once: numerals counted for both modes, literals counted.
    NumeralCounts numerals;
    const LiteralAutomaton automaton(literals);
    LiteralAutomaton::Scan scan(automaton);
    const QChar* d = text.data();
    const qsizetype n = text.size();
    for (qsizetype from = 0; from < n;) {
        qsizetype to = std::min(n, from + Piece);
        while (to < n && IsDigit(d[to].unicode()))
            ++to;
        numerals.feed(d, from, to);
        scan.feed(d, from, to);
        from = to;
    }
    numerals.finish();
    const std::vector<int>& literalCounts = scan.counts();
    const DocumentMode mode = literalCounts[static_cast<size_t>(keyword)] > 0 ? DocumentMode::Claims
                                                                               : DocumentMode::Description;
    const bool claims = mode == DocumentMode::Claims;

    // Claims mode takes candidates and legend counts from the line bodies
    // while a suspect counts whole lines; Description mode skips figure
    // numbers everywhere.
    using Slot = NumeralCounts::Slot;
    const auto legendCount = [claims](const Slot& slot) { return claims ? slot.bodies : slot.description; };
    const auto suspectCount = [claims](const Slot& slot) { return claims ? slot.lines : slot.description; };
    std::vector<char> inLegend(numerals.all().size(), 0);
    for (LegendEntry& row : legend.rows()) {
        const int slot = numerals.find(row.numeral);
        if (slot < 0)
            continue;
        row.numeralCount = legendCount(numerals.all()[static_cast<size_t>(slot)]);
        inLegend[static_cast<size_t>(slot)] = 1;
    }

    // The candidates no legend row holds, in text order; for runs of ASCII
    // digits it is also what a case-insensitive locale comparison gives.
    std::vector<const Slot*> unknown;
    for (size_t k = 0; k < numerals.all().size(); ++k) {
        const Slot& slot = numerals.all()[k];
        if (legendCount(slot) > 0 && !inLegend[k])
            unknown.push_back(&slot);
    }
    std::sort(unknown.begin(), unknown.end(),
              [](const Slot* a, const Slot* b) { return NumeralTextLess(a->numeral, b->numeral); });
    suspects.clear();
    suspects.rows().reserve(unknown.size());
    for (const Slot* slot : unknown)
        suspects.addRow(SuspectEntry{slot->numeral.toString(), suspectCount(*slot), StatusIcon::Warning});

    std::vector<int> patternCounts;
    patternCounts.reserve(patterns.size());
    for (const Regex& pattern : patterns)
        patternCounts.push_back(static_cast<int>(pattern.count(text)));
    for (int r = 0; r < countedRows; ++r) {
        const NameSource& source = sources[static_cast<size_t>(r)];
        if (source.id >= 0)
            legend.row(r).nameCount = (source.literal ? literalCounts : patternCounts)[static_cast<size_t>(source.id)];
    }
    if (outcome.result == CheckResult::InvalidName)
        return outcome;

    for (LegendEntry& row : legend.rows())
        row.status = CheckStatus(mode, row.numeralCount, row.nameCount);
    return outcome;
}

}  // namespace vorlane
