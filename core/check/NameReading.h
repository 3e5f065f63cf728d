#pragma once

#include "core/legend/Tables.h"
#include "core/text/LiteralCounting.h"

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace vorlane {

// How the legend's names are read in a text when the check counts as the
// text is written (CheckOptions::countAsWritten): through line-wrap blanks
// (「底 座」 is 底座), and a name inside a longer legend name (底座 in 底座板)
// not where the longer one stands. The check, its highlighting and the
// report's colours all read names through here.

// A text with its line-wrap blanks (IsLineWrapGap) left out, and the way
// back to the text. Without such blanks it is the text itself, no copy.
class NameText final {
public:
    NameText(QStringView text, bool fold);

    // The text names are read in.
    QStringView view() const { return m_view; }
    bool folded() const { return !m_gaps.empty(); }
    // The span of the text that [begin, end) of view() reads (0-based);
    // blanks left out inside it are part of it.
    std::pair<qsizetype, qsizetype> original(qsizetype begin, qsizetype end) const;

private:
    qsizetype originalOffset(qsizetype offset) const;

    QString m_copy;
    QStringView m_view;
    std::vector<qsizetype> m_gaps;  // offsets in the text of the blanks left out, ascending
};

// The legend's names that are plain text (IsLiteralPattern), not blank, each
// once in row order, and the claims keyword after them unless a name is it:
// the check counts these together, and a name inside the keyword does not
// count where the keyword stands.
std::vector<QStringView> CountedLiterals(const LegendTable& legend);
std::vector<QStringView> CountedLiterals(const std::vector<QString>& names);

// For each of `literals` (distinct, as `automaton` was built from them), the
// other literals that hold it (底座板 holds 底座).
std::vector<std::vector<int>> ContainingLiterals(const LiteralAutomaton& automaton,
                                                 const std::vector<QStringView>& literals);

// Which literals to record while scanning so that ResolveLongest can count
// `wanted` (none: every literal held by another): those and the literals
// that hold them; empty when no wanted literal is held by another.
std::vector<char> LiteralsToRecord(const std::vector<std::vector<int>>& containing, const std::vector<int>& wanted);

// Per literal, the starts (0-based, in the text scanned, ascending) of its
// occurrences, taken from the left without overlap and, with `longest`,
// none inside an occurrence of a longer literal; `recorded` is a scan's
// record (LiteralAutomaton::Scan::recorded). A literal is resolved right
// when the record holds it and every literal that holds it; the others come
// out as recorded.
std::vector<std::vector<qsizetype>> ResolveLongest(const std::vector<std::pair<qsizetype, int>>& recorded,
                                                   const std::vector<QStringView>& literals, bool longest = true);

// The occurrences in `text` of each of `literals` (distinct, non-empty: the
// legend's plain names) as the check counts them: from the left without
// overlap, with `longest` none inside an occurrence of a longer literal.
// `wanted`: only these literals (the others come out empty); none: all.
// Per literal, 0-based starts in `text`, ascending.
std::vector<std::vector<qsizetype>> LiteralOccurrences(QStringView text, const std::vector<QStringView>& literals,
                                                       bool longest, const std::vector<int>& wanted = {});

}  // namespace vorlane
