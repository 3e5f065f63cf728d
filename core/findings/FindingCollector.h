#pragma once

#include "core/findings/Finding.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <vector>

namespace vorlane::findings {

// Gathers the findings of one run: places of the same error (same key) join
// one finding, which keeps its first MaxKeptPlaces places and the count of
// all of them (a place added twice counts once, unless it lies past the kept
// ones and other places came between); each kind keeps at most
// `limitPerKind` findings (0: no limit) and says when it had more. Memory
// is proportional to the places kept.
class FindingCollector final {
public:
    FindingCollector(QStringView text, int limitPerKind) : m_text(text), m_limit(limitPerKind) {}

    // Adds the place [offset, offset + length) to the finding with these
    // fields, making it (with `message`) when it is new. False when the kind
    // is full and the finding was new.
    bool add(FindingKind kind, const QString& numeral, const QString& name, const QString& expected,
             const QString& message, qsizetype offset, qsizetype length);

    // True once a finding of `kind` was refused for the limit.
    bool isFull(FindingKind kind) const { return m_full[static_cast<size_t>(kind)]; }
    // Marks `kind` as having had more findings than it keeps.
    void markFull(FindingKind kind) { m_full[static_cast<size_t>(kind)] = true; }
    int count(FindingKind kind) const { return m_counts[static_cast<size_t>(kind)]; }
    // The findings each kind keeps (0: no limit).
    int limit() const { return m_limit; }

    // The findings with their places, each finding's places in text order
    // and the findings ordered by their first place, then by kind.
    std::vector<Finding> take();
    std::vector<FindingKind> fullKinds() const;

private:
    // The places of one finding: at most 2 × MaxKeptPlaces spans at a time,
    // cut back to the first MaxKeptPlaces when full; the spans past the
    // last one kept are only counted.
    struct Raw {
        Finding finding;
        std::vector<std::pair<qsizetype, qsizetype>> spans;
        qsizetype dropped = 0;                           // distinct places past the kept ones
        std::pair<qsizetype, qsizetype> cutoff{-1, -1};  // the last kept once cut, {-1, -1} before
        std::pair<qsizetype, qsizetype> lastDropped{-1, -1};
        void add(qsizetype offset, qsizetype length);
        void cut();
    };
    static constexpr size_t KindCount = std::size(AllFindingKinds);

    QStringView m_text;
    int m_limit;
    std::vector<Raw> m_raw;
    QHash<QString, int> m_byKey;
    int m_last = -1;  // the finding of the last place added
    std::array<int, KindCount> m_counts{};
    std::array<bool, KindCount> m_full{};
};

}  // namespace vorlane::findings
