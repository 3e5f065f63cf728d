#pragma once

#include <QChar>
#include <QStringView>

#include <utility>
#include <vector>

namespace vorlane {

// True when `pattern` is non-empty and holds none of the characters that
// make a pattern more than its literal text (\ ^ $ . | ? * + ( ) [ ] { })
// and no surrogate code unit: scanning with it then finds exactly its
// occurrences as plain text.
bool IsLiteralPattern(QStringView pattern);

// For each of `literals` (non-empty), how many times scanning `text` with it
// as a pattern matches: its occurrences taken from left to right without
// overlap. All literals are counted in one pass over the text.
std::vector<int> CountLiterals(QStringView text, const std::vector<QStringView>& literals);

// Aho-Corasick automaton over UTF-16 code units, for counting many literals
// in one pass that a caller may share with other work (CountLiterals does it
// alone). The literals must be distinct and non-empty and outlive the
// automaton.
//
// The code units of the literals form its alphabet, numbered densely as
// classes from 1; every other code unit is class 0, which no literal holds
// and which leads back to the root. Nodes are numbered breadth-first. The
// first of them, the shallow nodes where a scan spends nearly all its time,
// get a full row of transitions with the failure links already followed, as
// many as a fixed budget allows; deeper nodes keep their children in one
// compact array, sorted by class, and follow failure links on a miss.
//
// The scan's state is a number: for a node with a row, the offset of its
// row, so that one addition and one load make a transition; rows of nodes
// that end a literal come last, so one comparison tells whether there is a
// match to count. Deeper nodes follow all rows.
class LiteralAutomaton final {
public:
    explicit LiteralAutomaton(const std::vector<QStringView>& literals);
    ~LiteralAutomaton();
    LiteralAutomaton(const LiteralAutomaton&) = delete;
    LiteralAutomaton& operator=(const LiteralAutomaton&) = delete;

    // A scan of one text fed piece by piece, in order; it counts each
    // literal's non-overlapping occurrences, taken from the left.
    class Scan final {
    public:
        explicit Scan(const LiteralAutomaton& automaton);
        ~Scan();
        Scan(const Scan&) = delete;
        Scan& operator=(const Scan&) = delete;

        // Scans [from, to) of the text at `d`, which continues the pieces
        // fed so far.
        void feed(const QChar* d, qsizetype from, qsizetype to);

        // Per literal, in the automaton's order, its occurrences in the
        // pieces fed so far.
        const std::vector<int>& counts() const { return m_counts; }

        // From now on, every match of a literal whose flag is set (one per
        // literal, in the automaton's order), counted or not, is kept as
        // (its last code unit's index, the literal) in text order.
        void record(std::vector<char> flags) { m_record = std::move(flags); }
        const std::vector<std::pair<qsizetype, int>>& recorded() const { return m_recorded; }

        // The next piece starts a text of its own: no match runs across.
        void restart() { m_state = 0; }

    private:
        void take(quint32 state, qsizetype end);
        void keep(quint32 state, qsizetype end, qsizetype middle);

        const LiteralAutomaton& m_automaton;
        quint32 m_state = 0;
        std::vector<int> m_counts;
        // Per literal, the first index at which its next counted match may start.
        std::vector<qsizetype> m_nextFree;
        // Matches of a block's second half, counted after the first half's.
        std::vector<std::pair<qsizetype, quint32>> m_kept;
        std::vector<char> m_record;  // empty: nothing recorded
        std::vector<std::pair<qsizetype, int>> m_recorded;
    };

private:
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
    // The node of a state past the rows.
    int nodeOf(quint32 state) const;
    // The first node ending a literal on the failure chain of a state's node; 0 none.
    int reportOf(quint32 state) const;
    quint32 stateOf(int node) const;
    int child(int node, quint16 cls) const;
    quint32 deepStep(quint32 state, quint16 cls) const;
    void build(const std::vector<QStringView>& literals);

    std::vector<quint16> m_class;      // code unit -> class
    std::vector<char16_t> m_alphabet;  // the code units with a class
    std::vector<quint32> m_next;       // rows: state + class -> state, state + m_width -> the node's m_report
    size_t m_literalCount;
    qsizetype m_maxDepth = 0;
    quint32 m_width = 1;           // classes, class 0 included
    quint32 m_stride = 2;          // a row: a transition per class, then its node
    size_t m_denseNodes = 1;       // nodes 0 to m_denseNodes - 1 have a row
    quint32 m_rowsEnd = 0;         // states below are row offsets
    quint32 m_reportFrom = 0;      // states from here on may have a match
    std::vector<quint32> m_rowOf;  // node with a row -> its row
    std::vector<Node> m_nodes;     // node 0 is the root
    std::vector<Edge> m_edges;
    std::vector<int> m_report;      // node -> first node on its failure chain ending a literal; 0 none
    std::vector<int> m_nextReport;  // node ending a literal -> the next such node; 0 none
    // What a scan needs of a node ending a literal, side by side.
    struct Hit {
        int literal = -1;
        int depth = 0;
        int next = 0;  // m_nextReport
    };
    std::vector<Hit> m_hits;
};

}  // namespace vorlane
