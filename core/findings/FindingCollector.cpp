/*
 * Gathers findings while the checks run and hands them over in one batch. add merges each place
 * into the finding with the same kind and three text fields, found either as the finding added
 * last or through the key map, and refuses a new finding once its kind reaches m_limit. Each Raw
 * keeps at most MaxKeptPlaces spans, the lowest by offset, and counts the rest. take resolves
 * every kept span to a line and column in one pass, orders the findings by their first place and
 * empties the collector; fullKinds reports the kinds that hit the limit.
 */
#include "core/findings/FindingCollector.h"

#include "core/findings/FindingPlaces.h"

#include <algorithm>

namespace vorlane::findings {

bool FindingCollector::add(FindingKind kind, const QString& numeral, const QString& name, const QString& expected,
                           const QString& message, qsizetype offset, qsizetype length)
{
    // The same finding as the place before, as most places of a long run
    // are: no key to build.
    if (m_last >= 0) {
        Raw& last = m_raw[static_cast<size_t>(m_last)];
        if (last.finding.kind == kind && last.finding.numeral == numeral && last.finding.name == name
            && last.finding.expected == expected) {
            last.add(offset, length);
            return true;
        }
    }
    const QString key = FindingKey(kind, numeral, name, expected);
    auto it = m_byKey.constFind(key);
    if (it == m_byKey.constEnd()) {
        const size_t k = static_cast<size_t>(kind);
        // The limit applies only to new findings; an existing finding keeps taking places. A limit
        // of zero or less means no limit.
        if (m_limit > 0 && m_counts[k] >= m_limit) {
            m_full[k] = true;
            return false;
        }
        ++m_counts[k];
        Finding probe;
        probe.kind = kind;
        probe.numeral = numeral;
        probe.name = name;
        probe.expected = expected;
        probe.message = message;
        // The map stores an index into m_raw, which only grows until take clears both.
        it = m_byKey.insert(key, static_cast<int>(m_raw.size()));
        m_raw.push_back(Raw{std::move(probe), {}});
    }
    m_last = *it;
    m_raw[static_cast<size_t>(*it)].add(offset, length);
    return true;
}

void FindingCollector::Raw::add(qsizetype offset, qsizetype length)
{
    const std::pair<qsizetype, qsizetype> span{offset, length};
    // After a cut, a span ordered after cutoff (by offset, then length) can never be among the
    // kept ones, so it is only counted; a span equal to the last dropped one is not counted again.
    if (cutoff.first >= 0 && span > cutoff) {
        if (span != lastDropped)
            ++dropped;
        lastDropped = span;
        return;
    }
    spans.push_back(span);
    // Trimming at twice the limit bounds memory: at 1000 spans, cut removes duplicates and keeps
    // the 500 lowest.
    if (static_cast<qsizetype>(spans.size()) >= 2 * MaxKeptPlaces)
        cut();
}

void FindingCollector::Raw::cut()
{
    std::sort(spans.begin(), spans.end());
    spans.erase(std::unique(spans.begin(), spans.end()), spans.end());
    if (static_cast<qsizetype>(spans.size()) <= MaxKeptPlaces)
        return;
    // For example, 1000 spans with 800 distinct add 300 to dropped, and cutoff becomes the 500th
    // span.
    dropped += static_cast<qsizetype>(spans.size()) - MaxKeptPlaces;
    spans.resize(static_cast<size_t>(MaxKeptPlaces));
    cutoff = spans.back();
}

std::vector<Finding> FindingCollector::take()
{
    // Every place of every finding in one ascending list, so that the text
    // is read once for lines and columns.
    struct Ref {
        qsizetype offset;
        qsizetype length;
        size_t finding;
    };
    std::vector<Ref> refs;
    for (size_t k = 0; k < m_raw.size(); ++k) {
        // A final cut removes duplicates and trims to MaxKeptPlaces, so placeCount is the kept
        // spans plus all the dropped ones.
        m_raw[k].cut();
        const auto& spans = m_raw[k].spans;
        m_raw[k].finding.placeCount = static_cast<qsizetype>(spans.size()) + m_raw[k].dropped;
        for (const auto& [offset, length] : spans)
            refs.push_back({offset, length, k});
    }
    // Spans at the same offset keep their finding order; MakePlaces returns places in step with
    // the spans, so index k maps back to refs[k].
    std::stable_sort(refs.begin(), refs.end(), [](const Ref& a, const Ref& b) { return a.offset < b.offset; });
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    spans.reserve(refs.size());
    for (const Ref& r : refs)
        spans.emplace_back(r.offset, r.length);
    std::vector<FindingPlace> places = MakePlaces(m_text, spans);
    for (size_t k = 0; k < refs.size(); ++k)
        m_raw[refs[k].finding].finding.places.push_back(std::move(places[k]));

    std::vector<Finding> out;
    out.reserve(m_raw.size());
    for (Raw& raw : m_raw)
        out.push_back(std::move(raw.finding));
    m_raw.clear();
    m_byKey.clear();
    m_last = -1;
    // A finding without places sorts as if at index 0; findings with the same first place follow
    // the enum order of their kinds.
    std::stable_sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) {
        const TextIndex ia = a.places.empty() ? 0 : a.places.front().index;
        const TextIndex ib = b.places.empty() ? 0 : b.places.front().index;
        if (ia != ib)
            return ia < ib;
        return static_cast<int>(a.kind) < static_cast<int>(b.kind);
    });
    return out;
}

std::vector<FindingKind> FindingCollector::fullKinds() const
{
    std::vector<FindingKind> out;
    for (const FindingKind kind : AllFindingKinds) {
        if (m_full[static_cast<size_t>(kind)])
            out.push_back(kind);
    }
    return out;
}

}  // namespace vorlane::findings
