/*
 * Counts, for each legend row, how often its numeral and its name occur in a text, sets each row's
 * status, and gathers numerals found in the text but missing from the legend as suspects. In a
 * claims document, numerals are taken from each line's claim body; otherwise they are taken from
 * the whole text, skipping figure numbers. Names without regex metacharacters are counted together
 * in one pass of an Aho-Corasick automaton. The other names are compiled as regexes, each distinct
 * pattern once. RunCheck resets every row's counts and status before filling them in.
 */
#include "core/Check.h"

#include "core/LegendEditing.h"
#include "core/Regex.h"
#include "core/TextOps.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <memory>

namespace vorlane {

namespace {

// Aho-Corasick automaton over UTF-16 code units. Each node ends at most one
// (deduplicated) literal; `output` links to the nearest node on the failure
// chain that ends one.
class LiteralAutomaton final {
public:
    // Transitions from the root use a full heap table over all 65536 code units; deeper
    // transitions go into a hash keyed by node and code unit. Failure links are set only after
    // every literal is inserted.
    explicit LiteralAutomaton(const std::vector<QStringView>& literals)
        : m_rootNext(std::make_unique<std::array<int, 0x10000>>())
    {
        m_rootNext->fill(0);
        m_nodes.push_back(Node{});
        for (int id = 0; id < static_cast<int>(literals.size()); ++id)
            insert(literals[static_cast<size_t>(id)], id);
        linkFailures();
    }

    // Counts each literal's non-overlapping occurrences, taken from the left.
    std::vector<int> count(QStringView text, size_t literalCount) const
    {
        std::vector<int> counts(literalCount, 0);
        // The first index at which a literal may start its next counted match.
        std::vector<qsizetype> nextFree(literalCount, 0);
        int node = 0;
        const QChar* d = text.data();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = d[i].unicode();
            node = step(node, c);
            // Visits the literal ending at this node, if any, and then each output link, so every
            // literal that ends at position i is seen. The output value -1 ends the walk.
            for (int t = m_nodes[static_cast<size_t>(node)].literal >= 0 ? node : m_nodes[static_cast<size_t>(node)].output;
                 t > 0; t = m_nodes[static_cast<size_t>(t)].output) {
                const Node& hit = m_nodes[static_cast<size_t>(t)];
                const qsizetype start = i + 1 - hit.depth;
                const size_t id = static_cast<size_t>(hit.literal);
                // Counts stay non-overlapping per literal. For "aa" in "aaaa", matches end at i =
                // 1, 2 and 3: start 0 counts and sets nextFree to 2, start 1 is skipped, and start
                // 2 counts, giving 2.
                if (start >= nextFree[id]) {
                    ++counts[id];
                    nextFree[id] = i + 1;
                }
            }
        }
        return counts;
    }

private:
    struct Node {
        int fail = 0;
        int output = -1;  // -1: none
        int literal = -1;
        int depth = 0;
        std::vector<std::pair<char16_t, int>> children;
    };

    // Puts the node index in the upper bits and the code unit in the low 16 bits, so each pair
    // gets its own key.
    static quint64 Key(int node, char16_t c) { return (static_cast<quint64>(node) << 16) | c; }

    int child(int node, char16_t c) const
    {
        // A result of 0 means no transition; the root is never anyone's child, so 0 cannot be a
        // real target.
        if (node == 0)
            return (*m_rootNext)[c];
        return m_next.value(Key(node, c), 0);
    }

    // Follows failure links until a node has a transition on c; the root's table gives the final
    // answer, 0 when no literal starts with c.
    int step(int node, char16_t c) const
    {
        while (node != 0) {
            if (const int next = child(node, c))
                return next;
            node = m_nodes[static_cast<size_t>(node)].fail;
        }
        return (*m_rootNext)[c];
    }

    void insert(QStringView literal, int id)
    {
        int node = 0;
        for (const QChar ch : literal) {
            const char16_t c = ch.unicode();
            int next = child(node, c);
            if (next == 0) {
                next = static_cast<int>(m_nodes.size());
                Node created;
                created.depth = m_nodes[static_cast<size_t>(node)].depth + 1;
                m_nodes.push_back(std::move(created));
                m_nodes[static_cast<size_t>(node)].children.emplace_back(c, next);
                if (node == 0)
                    (*m_rootNext)[c] = next;
                else
                    m_next.insert(Key(node, c), next);
            }
            node = next;
        }
        m_nodes[static_cast<size_t>(node)].literal = id;
    }

    // Breadth-first order means a node's failure target, which is always shallower, is complete
    // before its children compute theirs from it. output points to the nearest node on the failure
    // chain that ends a literal.
    void linkFailures()
    {
        std::vector<int> queue;
        queue.reserve(m_nodes.size());
        for (const auto& [c, next] : m_nodes[0].children) {
            m_nodes[static_cast<size_t>(next)].fail = 0;
            queue.push_back(next);
        }
        for (size_t head = 0; head < queue.size(); ++head) {
            const int node = queue[head];
            for (const auto& [c, next] : m_nodes[static_cast<size_t>(node)].children) {
                const int fail = step(m_nodes[static_cast<size_t>(node)].fail, c);
                Node& n = m_nodes[static_cast<size_t>(next)];
                n.fail = fail;
                const Node& f = m_nodes[static_cast<size_t>(fail)];
                n.output = f.literal >= 0 ? fail : f.output;
                queue.push_back(next);
            }
        }
    }

    std::vector<Node> m_nodes;  // node 0 is the root
    std::unique_ptr<std::array<int, 0x10000>> m_rootNext;
    QHash<quint64, int> m_next;
};

}  // namespace

// For example, 3 numerals and 3 names give Ok, 2 numerals and 5 names give Error, and 5 numerals
// and 2 names give Warning. A zero on either side gives Warning in a claims document and Error
// otherwise.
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

// A pattern is treated as literal only when it is non-empty, has no surrogate code units and
// contains none of the listed metacharacters. Such patterns are counted by plain matching instead
// of as a regex.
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

// Maps each input position to a distinct literal. For {"x","y","x"}, distinct is {"x","y"} and
// idOf is {0,1,0}, so the result repeats x's count at positions 0 and 2. Returns an empty vector
// when no literal is given.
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
    const std::vector<int> counts = LiteralAutomaton(distinct).count(text, distinct.size());
    std::vector<int> out;
    out.reserve(literals.size());
    for (const int id : idOf)
        out.push_back(counts[static_cast<size_t>(id)]);
    return out;
}

CheckOutcome RunCheck(QStringView text, LegendTable& legend, SuspectTable& suspects)
{
    // These early returns leave the rows' previous counts and statuses untouched.
    if (TrimView(text).isEmpty())
        return {CheckResult::BlankText, CheckBlankTextMessage};
    if (legend.isEmpty())
        return {CheckResult::EmptyLegend, CheckEmptyLegendMessage};

    for (LegendEntry& row : legend.rows()) {
        row.numeralCount = 0;
        row.nameCount = 0;
        row.status = StatusIcon::None;
    }

    const DocumentMode mode = DocumentModeOf(text);
    const bool claims = mode == DocumentMode::Claims;
    const std::vector<LineSpan> lines = claims ? SplitLineSpans(text) : std::vector<LineSpan>{};

    // Every legend row is counted on its own, so a numeral maps to all rows
    // holding it. The keys view the rows' numerals, which stay in place.
    QHash<QStringView, std::vector<int>> legendRows;
    // Rows that share a numeral are all listed under it, and each of them gets every occurrence.
    for (int r = 0; r < legend.rowCount(); ++r)
        legendRows[QStringView(legend.row(r).numeral)].push_back(r);

    // Candidate numerals, distinct, in the order first seen.
    QSet<QStringView> seen;
    std::vector<QStringView> candidates;
    const auto collect = [&seen, &candidates](QStringView numeral) {
        if (!seen.contains(numeral)) {
            seen.insert(numeral);
            candidates.push_back(numeral);
        }
    };
    // In claims mode, candidates come only from line bodies, while suspects are later counted over
    // whole lines.
    if (claims) {
        for (const LineSpan& span : lines) {
            const QStringView body = ClaimLineBody(text.sliced(span.start, span.length));
            ForEachNumeral(body, [&](const Match& m) { collect(body.sliced(m.offset(), m.length)); });
        }
    } else {
        ForEachNumeral(text, [&](const Match& m) {
            if (!IsFigureNumber(text, m.index))
                collect(text.sliced(m.offset(), m.length));
        });
    }
    // Text order; for runs of ASCII digits it is also what a case-insensitive
    // locale comparison gives.
    std::sort(candidates.begin(), candidates.end(), NumeralTextLess);

    suspects.clear();
    QHash<QStringView, int> suspectRow;
    // Suspects are the candidates the legend lacks; each starts at 0 occurrences and is counted in
    // the pass below.
    for (const QStringView numeral : candidates) {
        if (legendRows.contains(numeral))
            continue;
        suspectRow.insert(numeral, suspects.rowCount());
        suspects.addRow(SuspectEntry{numeral.toString(), 0, StatusIcon::Warning});
    }

    const auto countSuspect = [&suspects, &suspectRow](QStringView numeral) {
        const auto it = suspectRow.constFind(numeral);
        if (it != suspectRow.constEnd())
            ++suspects.row(*it).occurrences;
    };
    const auto countLegend = [&legend, &legendRows](QStringView numeral) {
        const auto it = legendRows.constFind(numeral);
        if (it != legendRows.constEnd()) {
            for (const int r : *it)
                ++legend.row(r).numeralCount;
        }
    };
    if (claims) {
        // A suspect counts whole lines, a legend numeral only line bodies.
        for (const LineSpan& span : lines) {
            const QStringView line = text.sliced(span.start, span.length);
            ForEachNumeral(line, [&](const Match& m) { countSuspect(line.sliced(m.offset(), m.length)); });
            const QStringView body = ClaimLineBody(line);
            ForEachNumeral(body, [&](const Match& m) { countLegend(body.sliced(m.offset(), m.length)); });
        }
    } else {
        ForEachNumeral(text, [&](const Match& m) {
            // Figure numbers count neither as suspects nor as legend numerals.
            if (IsFigureNumber(text, m.index))
                return;
            const QStringView numeral = text.sliced(m.offset(), m.length);
            countSuspect(numeral);
            countLegend(numeral);
        });
    }

    // Names. Compile each distinct pattern once, in table order, up to the
    // first that fails: the rows before it still get their counts. Literal
    // names are counted together in one pass.
    CheckOutcome outcome;
    // Rows from here on get no name count when a pattern fails to compile.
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
    for (int r = 0; r < legend.rowCount(); ++r) {
        const QStringView name = legend.row(r).name;
        // A blank name keeps id -1 and its name count stays 0.
        if (TrimView(name).isEmpty())
            continue;
        NameSource& source = sources[static_cast<size_t>(r)];
        if (IsLiteralPattern(name)) {
            auto it = literalId.constFind(name);
            if (it == literalId.constEnd()) {
                it = literalId.insert(name, static_cast<int>(literals.size()));
                literals.push_back(name);
            }
            source = {true, *it};
            continue;
        }
        auto it = patternId.constFind(name);
        if (it == patternId.constEnd()) {
            // The first pattern that fails to compile ends the scan; outcome records that row, and
            // the rows before it are still counted.
            try {
                patterns.emplace_back(legend.row(r).name);
            } catch (const RegexError& e) {
                outcome = {CheckResult::InvalidName, e.message(), r};
                countedRows = r;
                break;
            }
            // Rows whose names are equal share one compiled pattern and its count.
            it = patternId.insert(name, static_cast<int>(patterns.size()) - 1);
        }
        source = {false, *it};
    }

    // Literal names are counted without overlap, left to right, for each literal on its own.
    const std::vector<int> literalCounts = CountLiterals(text, literals);
    std::vector<int> patternCounts;
    patternCounts.reserve(patterns.size());
    for (const Regex& pattern : patterns)
        patternCounts.push_back(static_cast<int>(pattern.count(text)));
    for (int r = 0; r < countedRows; ++r) {
        const NameSource& source = sources[static_cast<size_t>(r)];
        if (source.id >= 0)
            legend.row(r).nameCount = (source.literal ? literalCounts : patternCounts)[static_cast<size_t>(source.id)];
    }
    // Returning here leaves every row's status None, as reset above, while the counted rows keep
    // their numbers.
    if (outcome.result == CheckResult::InvalidName)
        return outcome;

    // Statuses are set only once every name has compiled.
    for (LegendEntry& row : legend.rows())
        row.status = CheckStatus(mode, row.numeralCount, row.nameCount);
    return outcome;
}

}  // namespace vorlane
