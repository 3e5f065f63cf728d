#pragma once

#include <QChar>
#include <QStringView>

#include <vector>

namespace vorlane {

// The claim frame that both generators read a set of claims through.
// Everything here returns views into the text it was given: the caller keeps
// that text alive while the views are used.

// Cuts `text` after every `delimiter`. A non-empty text with k delimiters
// gives k + 1 pieces, each of the first k ending with its delimiter; the last
// piece is whatever follows the last delimiter (empty when the text ends with
// it). An empty text gives no pieces at all. One pass over the text.
std::vector<QStringView> SplitAfterDelimiter(QStringView text, QChar delimiter);

// The character at position 2 of the trimmed text: "." for claims numbered
// 「1.」, "、" for 「1、」. Taken once per run and used for every sentence;
// the empty text (found nowhere) when the text is shorter than two.
QStringView ClaimSeparator(QStringView trimmedText);

// The text before the sentence's first "，" (empty without one), trimmed,
// then with everything up to and including the first separator removed
// (nothing when it does not occur) and trimmed again.
QStringView SentenceHead(QStringView sentence, QStringView separator);

// An independent claim has "一种" anywhere in its head; every other
// sentence, a sentence without "，" included, is a dependent claim.
bool IsIndependentHead(QStringView head);

// Trimmed in both cases: for an independent claim the text after the first
// separator of the whole sentence (drops the line break and the claim
// number); for a dependent claim the text after the first "，" (drops the
// number and the back-reference). The whole sentence when the mark is absent.
QStringView SentenceBody(QStringView sentence, QStringView separator, bool independent);

// One claim of the frame: a piece of the split at "。" with its reading.
struct ClaimSentence {
    QStringView text;  // from after the previous "。" up to and including its own
    bool independent = false;
    QStringView body;
};

// Trims `documentText`, splits it at "。", takes the separator and reads
// every piece but the last (what follows the last "。" is never a claim).
std::vector<ClaimSentence> ClaimSentences(QStringView documentText);

}  // namespace vorlane
