#pragma once

#include <QString>
#include <QStringView>

namespace vorlane {

// The grammar of reference labels, the one every reader uses (the legend
// readers, the check and its highlighting, the findings): plain digit runs,
// letter labels such as 「A」 (「A、原轮廓」) and compound labels such as
// 「2-1」, 「2-1-1」, 「21a」, 「10'」, 「E12」, 「1E1」, 「4M2」, 「11W」.
//
//   part     = digits ( letter digits )* letter?
//   compound = letter? part ( dash blanks* part )* prime?
//
// with ASCII letters and digits, any dash of the character table (-, ‑, –,
// －, …) and blanks after a dash only: converted texts write 「2- 1」 and
// 「2-　1」 for 2-1. A letter is no suffix when another letter follows it
// (「10mm」 runs on into a word).

enum class LabelKind {
    Empty,     // no label
    Digits,    // a run of ASCII digits: the program's own numerals
    Letters,   // ASCII letters only: 「A」, 「B」
    Compound,  // the grammar above, not a plain digit run
    Other,     // anything else (「１」 full width, 「1 」, 「A-」): matches nothing
};

LabelKind ClassifyLabel(QStringView numeral);

// The label with every dash written "-", the blanks after a dash removed and
// "′" written "'": 「2- 1- 1」 → 「2-1-1」, 「2‑1」 → 「2-1」, 「10′」 → 「10'」.
// Nothing else changes.
QString CanonicalLabel(QStringView label);

// A label chain read from a letter or digit of a text: the places where a
// label could end, so that a reader takes the longest one it has a use for
// (the one the legend holds, the one a separator follows).
struct LabelChain {
    static constexpr int MaxStops = 32;
    enum class After { Digits, Letter, Prime };
    struct Stop {
        qsizetype end = 0;        // where the label would end in the text
        qsizetype canonical = 0;  // the length of its canonical form
        After after = After::Digits;
        bool compound = false;  // it holds a dash or a letter between digits (2-1, 3A1)
    };
    qsizetype begin = 0;  // the chain's first code unit
    QString canonical;    // of the whole chain
    Stop stops[MaxStops];
    int stopCount = 0;
    // A letter or digit stands right after the chain, which then is part of
    // a word (「10mm」, 「2-1a3b」).
    bool runsOn = false;

    const Stop& last() const { return stops[stopCount - 1]; }
    qsizetype end() const { return last().end; }
    QStringView canonicalOf(const Stop& stop) const { return QStringView(canonical).first(stop.canonical); }
};

// Reads the chain that starts at `at` (a digit, or a letter with a digit
// after it, or a single letter: a letter label) and ends by `limit`. False
// when no label starts there (a letter that starts a word).
bool ReadLabelChain(QStringView text, qsizetype at, qsizetype limit, LabelChain& chain);

}  // namespace vorlane
