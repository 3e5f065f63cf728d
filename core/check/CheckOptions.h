#pragma once

namespace vorlane {

// How the check (and the highlighting that shows its occurrences) reads a
// real description. Every option is on by default; with all of them off
// (Strict()) the check is exactly the program's own: every result equals the
// one it gave before these options existed.
struct CheckOptions {
    // Description mode: a digit run directly inside [ ], 【 】 or ［ ］ is a
    // paragraph number, no candidate numeral, and is not counted.
    bool skipParagraphNumbers = true;
    // When the text holds the heading 具体实施方式 on a line of its own, the
    // numerals, names and suspects come from that heading on (FindCheckScope).
    bool scopeToEmbodiment = true;
    // Compound labels of the legend (2-1, 21a, 10') count as whole
    // occurrences and not as the digit runs inside them; a letter label (A)
    // counts only directly after its row's name (Labels.h).
    bool compoundLabels = true;

    static constexpr CheckOptions Strict() { return {false, false, false}; }
    bool isStrict() const { return !skipParagraphNumbers && !scopeToEmbodiment && !compoundLabels; }
    friend bool operator==(const CheckOptions&, const CheckOptions&) = default;
};

}  // namespace vorlane
