#pragma once

#include "core/legend/Tables.h"
#include "core/text/Labels.h"
#include "core/text/Regex.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

namespace vorlane {

// The compound labels of a legend, found as whole occurrences in a text.
//
// An occurrence is a whole label chain of the text (ReadLabelChain), taken
// from a digit run together with one ASCII letter directly before it when
// that letter itself follows no ASCII letter or digit. The chain is compared
// whole, in canonical form, with the labels: so 「2-1」 is found in 「部件2-1，」,
// 「部件2- 1」 and 「部件2‑1」, never inside 「12-1」, 「2-10」, 「2-1-1」, 「2-1a」,
// 「E2-1」 or 「2-1'」. A chain that is no label of the set is no occurrence at
// all, and its digit runs stay plain numerals (as they are without compound
// labels).
class CompoundLabels final {
public:
    CompoundLabels() = default;
    // The distinct canonical forms of the numerals that ClassifyLabel takes
    // as Compound, in first-seen order.
    explicit CompoundLabels(const std::vector<QStringView>& numerals);
    explicit CompoundLabels(const LegendTable& legend);

    bool isEmpty() const { return m_labels.isEmpty(); }
    int size() const { return static_cast<int>(m_labels.size()); }
    const QString& label(int id) const { return m_labels[id]; }
    // The id of a numeral's canonical form, -1 when it is no label of the set.
    int find(QStringView numeral) const;

    struct Occurrence {
        qsizetype offset = 0;  // 0-based start in the text
        qsizetype length = 0;  // code units, blanks after "-" included
        int label = -1;        // id of the label
        bool figure = false;   // directly after "图": a figure reference such as 「图2-1」
        friend bool operator==(const Occurrence&, const Occurrence&) = default;
    };

    // Calls `onOccurrence` for every occurrence in text order. One pass;
    // nothing is looked up for a digit run that no "-", letter or prime
    // touches.
    void scan(QStringView text, const std::function<void(const Occurrence&)>& onOccurrence) const;
    std::vector<Occurrence> occurrences(QStringView text) const;

private:
    void add(QStringView numeral);

    QStringList m_labels;
    QHash<QString, int> m_ids;
};

// The pattern that finds the letter label `letters` where it directly follows
// its row's name: the name is a regular expression as everywhere in the
// check, and the letters must not run on into a further ASCII letter or digit.
// A match covers the letters only: with the name 原轮廓, 「原轮廓A」 gives the
// 「A」, while 「轮廓A」, 「A型」 and 「原轮廓AB」 give nothing.
QString LetterLabelPattern(QStringView name, QStringView letters);

// The letter-label occurrences of `letters` after `name` in `text` (spans of
// the letters). Throws RegexError when the name is no valid pattern, and
// RegexMatchError when the scan runs past a limit or `deadline`.
std::vector<Match> LetterLabelOccurrences(QStringView text, QStringView name, QStringView letters,
                                          ScanDeadline deadline = NoDeadline);

}  // namespace vorlane
