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
    // The mode by the text's form as well (ReadDocumentMode): numbered
    // claims (「1.一种…」, 「2.根据权利要求1所述的…」) are claims without
    // 其特征在于, and a text with the headings of a description is a
    // description even if it quotes 其特征在于.
    bool claimsByForm = true;
    // Count as the text is written, so that a red or yellow row points at an
    // error:
    //  - numbers that are no reference signs (NumeralMask.h: decimals,
    //    units, angles, model numbers, figure lists such as 「如图5和6所示」,
    //    and in claims the claim numbers and references) are neither counted
    //    nor suspects; claims count their numerals wherever they stand
    //    instead of after each line's first "，";
    //  - names count through line-wrap blanks (「底 座」), and a name inside
    //    a longer legend name (底座 in 底座板) does not count where the longer
    //    one stands (NameReading.h).
    bool countAsWritten = true;

    static constexpr CheckOptions Strict() { return {false, false, false, false, false}; }
    bool isStrict() const
    {
        return !skipParagraphNumbers && !scopeToEmbodiment && !compoundLabels && !claimsByForm && !countAsWritten;
    }
    friend bool operator==(const CheckOptions&, const CheckOptions&) = default;
};

}  // namespace vorlane
