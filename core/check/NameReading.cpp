/*
 * Reads legend names in a text as it is written. NameText can drop line-wrap blanks into a copy of
 * the text and map spans of that copy back to the text. The literal helpers find each plain name's
 * occurrences without overlap, leaving out those inside a longer name. LiteralOccurrences ties
 * them together: it builds one automaton, picks the literals to record (ContainingLiterals,
 * LiteralsToRecord), scans once and hands the record to ResolveLongest. The views CountedLiterals
 * returns point into the legend's or the vector's strings, which must outlive them.
 */
#include "core/check/NameReading.h"

#include "core/text/CharClass.h"
#include "core/text/DocumentText.h"
#include "core/text/TextOps.h"
#include "core/text/UnitSearch.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace vorlane {

NameText::NameText(QStringView text, bool fold) : m_view(text)
{
    if (!fold)
        return;
    // Straight to the next blank (line breaks are no gap).
    const char16_t* d = text.utf16();
    const qsizetype n = text.size();
    // Only units 1 to n-2 are tested, so a blank at either end of the text is never left out;
    // m_gaps comes out ascending.
    for (qsizetype i = FindBlankOrBreak(d, 1, n - 1); i + 1 < n; i = FindBlankOrBreak(d, i + 1, n - 1)) {
        if (IsLineWrapGap(text, i))
            m_gaps.push_back(i);
    }
    if (m_gaps.empty())
        return;
    // Example: 底 座 with its gap at 1 gives the copy 底座; m_view then refers to m_copy and no longer
    // to the caller's text.
    m_copy.reserve(n - static_cast<qsizetype>(m_gaps.size()));
    qsizetype from = 0;
    for (const qsizetype gap : m_gaps) {
        m_copy.append(text.sliced(from, gap - from));
        from = gap + 1;
    }
    m_copy.append(text.sliced(from));
    m_view = m_copy;
}

qsizetype NameText::originalOffset(qsizetype offset) const
{
    // The gap k stands at m_gaps[k] - k in the view; every gap at or
    // before `offset` there moves it on by one.
    qsizetype lo = 0;
    qsizetype hi = static_cast<qsizetype>(m_gaps.size());
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        // Counts the gaps whose view position is at or before `offset`. Example: gaps {1} and view
        // offset 1 (座 of 底座): 1 - 0 <= 1, so lo = 1 and the text offset is 2.
        if (m_gaps[static_cast<size_t>(mid)] - mid <= offset)
            lo = mid + 1;
        else
            hi = mid;
    }
    return offset + lo;
}

std::pair<qsizetype, qsizetype> NameText::original(qsizetype begin, qsizetype end) const
{
    if (m_gaps.empty() || end <= begin)
        return {begin, end};
    // The end maps from its last unit, so a blank inside the span belongs to it but one just after
    // it does not: view [0, 2) of 底座 gives [0, 3) of 底 座.
    return {originalOffset(begin), originalOffset(end - 1) + 1};
}

namespace {

template <typename Rows, typename NameOf>
std::vector<QStringView> CountedLiteralsOf(const Rows& rows, NameOf nameOf)
{
    std::vector<QStringView> literals;
    QSet<QStringView> seen;
    for (const auto& row : rows) {
        const QString& name = nameOf(row);
        // The first row with a name gives its id; later rows with the same name, blank names and
        // patterns add nothing.
        if (TrimView(name).isEmpty() || !IsLiteralPattern(name) || seen.contains(name))
            continue;
        seen.insert(name);
        literals.push_back(name);
    }
    // The keyword's id is the last one, unless a legend name equals it; then that row's id stands
    // for it.
    if (!seen.contains(ClaimsKeyword))
        literals.push_back(ClaimsKeyword);
    return literals;
}

}  // namespace

std::vector<QStringView> CountedLiterals(const std::vector<QString>& names)
{
    return CountedLiteralsOf(names, [](const QString& name) -> const QString& { return name; });
}

std::vector<QStringView> CountedLiterals(const LegendTable& legend)
{
    return CountedLiteralsOf(legend, [](const LegendEntry& row) -> const QString& { return row.name; });
}

std::vector<std::vector<int>> ContainingLiterals(const LiteralAutomaton& automaton,
                                                 const std::vector<QStringView>& literals)
{
    std::vector<std::vector<int>> containing(literals.size());
    LiteralAutomaton::Scan scan(automaton);
    // Every literal is recorded, so any of them found inside `outer` is seen.
    scan.record(std::vector<char>(literals.size(), 1));
    // The loop reads the record from `seen` on, so entries read for earlier literals are not
    // attributed to `outer`.
    size_t seen = 0;
    for (size_t outer = 0; outer < literals.size(); ++outer) {
        scan.restart();
        scan.feed(literals[outer].data(), 0, literals[outer].size());
        const auto& recorded = scan.recorded();
        for (; seen < recorded.size(); ++seen) {
            const int inner = recorded[seen].second;
            // A literal always matches its own whole text, and that match is not a containing one.
            if (static_cast<size_t>(inner) != outer)
                containing[static_cast<size_t>(inner)].push_back(static_cast<int>(outer));
        }
    }
    for (std::vector<int>& outers : containing) {
        // A literal held twice (底座 in 底座底座) lists its holder twice until this.
        std::sort(outers.begin(), outers.end());
        outers.erase(std::unique(outers.begin(), outers.end()), outers.end());
    }
    return containing;
}

std::vector<char> LiteralsToRecord(const std::vector<std::vector<int>>& containing, const std::vector<int>& wanted)
{
    std::vector<char> flags(containing.size(), 0);
    bool any = false;
    const auto want = [&](int id) {
        const std::vector<int>& outers = containing[static_cast<size_t>(id)];
        // A literal that no other holds needs no resolving and flags nothing here;
        // LiteralOccurrences records the wanted literals itself.
        if (outers.empty())
            return;
        any = true;
        flags[static_cast<size_t>(id)] = 1;
        for (const int outer : outers)
            flags[static_cast<size_t>(outer)] = 1;
    };
    if (wanted.empty()) {
        for (size_t id = 0; id < containing.size(); ++id)
            want(static_cast<int>(id));
    } else {
        for (const int id : wanted)
            want(id);
    }
    // Empty tells the caller that nothing beyond the wanted literals needs recording.
    return any ? flags : std::vector<char>();
}

std::vector<std::vector<qsizetype>> ResolveLongest(const std::vector<std::pair<qsizetype, int>>& recorded,
                                                   const std::vector<QStringView>& literals, bool longest)
{
    // The record comes in the order of the matches' ends. Seen from the
    // last end back, an occurrence lies inside a longer one exactly when an
    // occurrence ending at or after it starts at or before it: the one of a
    // later end, or a longer one of the same end.
    const size_t n = recorded.size();
    std::vector<char> covered(n, 0);
    if (longest) {
        // The smallest start among occurrences whose end lies after the current group; the maximum
        // means there are none yet.
        qsizetype firstStart = std::numeric_limits<qsizetype>::max();  // of the ends after the group
        for (size_t groupEnd = n; groupEnd > 0;) {
            const qsizetype last = recorded[groupEnd - 1].first;
            size_t groupBegin = groupEnd;
            qsizetype groupFirst = std::numeric_limits<qsizetype>::max();
            while (groupBegin > 0 && recorded[groupBegin - 1].first == last) {
                --groupBegin;
                const qsizetype length = literals[static_cast<size_t>(recorded[groupBegin].second)].size();
                groupFirst = std::min(groupFirst, last + 1 - length);
            }
            for (size_t k = groupBegin; k < groupEnd; ++k) {
                const qsizetype start = last + 1 - literals[static_cast<size_t>(recorded[k].second)].size();
                // Example: 底座 and 底座板 in 底座板. 底座板 (end 2, start 0) is seen first and sets
                // firstStart to 0, so 底座 (end 1, start 0) is covered because 0 <= 0. Within one
                // end, only a strictly earlier start, which belongs to a longer literal, covers.
                covered[k] = static_cast<char>(firstStart <= start || groupFirst < start);
            }
            firstStart = std::min(firstStart, groupFirst);
            groupEnd = groupBegin;
        }
    }
    // Each literal's own occurrences from the left without overlap; the
    // record's order is that of the ends, which for one literal is that of
    // the starts.
    std::vector<std::vector<qsizetype>> starts(literals.size());
    std::vector<qsizetype> nextFree(literals.size(), 0);
    for (size_t k = 0; k < n; ++k) {
        const size_t id = static_cast<size_t>(recorded[k].second);
        const qsizetype length = literals[id].size();
        const qsizetype start = recorded[k].first + 1 - length;
        // Example: aa in aaa ends at 1 and 2. Start 0 is taken, and start 1 lies below nextFree 2
        // and is skipped. A covered occurrence does not move nextFree.
        if (covered[k] || start < nextFree[id])
            continue;
        starts[id].push_back(start);
        nextFree[id] = start + length;
    }
    return starts;
}

std::vector<std::vector<qsizetype>> LiteralOccurrences(QStringView text, const std::vector<QStringView>& literals,
                                                       bool longest, const std::vector<int>& wanted)
{
    if (literals.empty())
        return {};
    const LiteralAutomaton automaton(literals);
    // With no `wanted`, every literal is recorded, and every holder with it.
    std::vector<char> flags(literals.size(), wanted.empty() ? 1 : 0);
    for (const int id : wanted)
        flags[static_cast<size_t>(id)] = 1;
    if (longest && !wanted.empty()) {
        // The holders of the wanted literals must be recorded too, or ResolveLongest could not see
        // where a longer name covers them.
        const std::vector<char> holding = LiteralsToRecord(ContainingLiterals(automaton, literals), wanted);
        for (size_t id = 0; id < holding.size(); ++id)
            flags[id] = static_cast<char>(flags[id] || holding[id]);
    }
    LiteralAutomaton::Scan scan(automaton);
    scan.record(flags);
    scan.feed(text.data(), 0, text.size());
    std::vector<std::vector<qsizetype>> starts = ResolveLongest(scan.recorded(), literals, longest);
    // Holders that were recorded only to cover wanted literals are cleared from the result.
    if (!wanted.empty()) {
        std::vector<char> keep(literals.size(), 0);
        for (const int id : wanted)
            keep[static_cast<size_t>(id)] = 1;
        for (size_t id = 0; id < starts.size(); ++id) {
            if (!keep[id])
                starts[id].clear();
        }
    }
    return starts;
}

}  // namespace vorlane
