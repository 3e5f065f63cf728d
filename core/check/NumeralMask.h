#pragma once

#include "core/text/DocumentText.h"

#include <QStringView>

#include <utility>
#include <vector>

namespace vorlane {

// The digit runs of a text that are no reference signs when the check
// counts as the text is written (CheckOptions::countAsWritten), as the
// findings read them too. Some are told by what stands right around them
// (IsNoSignNumber), the others by the structure of the text
// (NumbersInFiguresAndClaims).

// True when the digit run [start, end) of `text` is no reference sign by
// what stands around it:
//  - a quantity (IsQuantity of core/text/Numbers.h): 「0.5L」, 「1.5倍」,
//    「30度」, 「0.25mm」, 「2～3」; a dash makes a range with `dashIsRange`
//    (a legend without compound labels);
//  - digits right after an ASCII letter, part of a word or a model number
//    (「M8」, 「LED1」).
bool IsNoSignNumber(QStringView text, qsizetype start, qsizetype end, bool dashIsRange);

// The digit runs that are no reference signs by the structure of the text:
//  - the figures of figure references: 图5, and the 6 of 「如图5和6所示」 and
//    「图5、6」;
//  - Claims mode: claim numbers and the numbers of claim references
//    (「权利要求1-3」), by the claims' grammar (ClaimForm.h).
// Ascending, disjoint 0-based [start, end) spans of `text`.
std::vector<std::pair<qsizetype, qsizetype>> NumbersInFiguresAndClaims(QStringView text, DocumentMode mode);

// The union of two lists of ascending, disjoint spans, ascending and
// disjoint (spans that overlap or touch are joined).
std::vector<std::pair<qsizetype, qsizetype>> JoinSpans(const std::vector<std::pair<qsizetype, qsizetype>>& a,
                                                       const std::vector<std::pair<qsizetype, qsizetype>>& b);

}  // namespace vorlane
