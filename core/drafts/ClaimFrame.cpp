/*
 * Reads a set of claims as sentences: the trimmed text is cut after each "。", the separator is
 * taken once from its second character, and each sentence's head (text before its first "，")
 * decides whether it is independent, which in turn picks where its body starts. ClaimSentences
 * runs these steps in that order, and every result is a view into the caller's text.
 */
#include "core/drafts/ClaimFrame.h"

#include "core/text/TextOps.h"

namespace vorlane {

namespace {

constexpr char16_t SentenceEnd = u'。';
constexpr char16_t HeadEnd = u'，';
constexpr QStringView IndependentMark = u"一种";

// The text after the first occurrence of `mark`, or the whole text.
QStringView After(QStringView text, QStringView mark)
{
    const qsizetype at = IndexOf(text, mark);
    // Skipping mark.size() drops the mark itself; without a match the view comes back whole, never
    // empty.
    return at >= 0 ? text.sliced(at + mark.size()) : text;
}

}  // namespace

std::vector<QStringView> SplitAfterDelimiter(QStringView text, QChar delimiter)
{
    std::vector<QStringView> pieces;
    if (text.isEmpty())
        return pieces;
    qsizetype start = 0;
    // Each search starts just past the previous delimiter, so each is found once: "a。b。" gives
    // "a。", "b。" and "".
    for (qsizetype at = text.indexOf(delimiter); at >= 0; at = text.indexOf(delimiter, start)) {
        pieces.push_back(text.sliced(start, at + 1 - start));
        start = at + 1;
    }
    pieces.push_back(text.sliced(start));
    return pieces;
}

QStringView ClaimSeparator(QStringView trimmedText)
{
    // "1.一种…" gives "."; a text of fewer than two characters gives the null view.
    return trimmedText.size() < 2 ? QStringView() : trimmedText.sliced(1, 1);
}

QStringView SentenceHead(QStringView sentence, QStringView separator)
{
    const qsizetype comma = sentence.indexOf(QChar(HeadEnd));
    if (comma < 0)
        return QStringView();
    const QStringView head = TrimView(sentence.first(comma));
    return TrimView(After(head, separator));
}

bool IsIndependentHead(QStringView head)
{
    return Contains(head, IndependentMark);
}

QStringView SentenceBody(QStringView sentence, QStringView separator, bool independent)
{
    if (independent)
        return TrimView(After(sentence, separator));
    // The view spans the constant's single code unit.
    return TrimView(After(sentence, QStringView(&HeadEnd, 1)));
}

std::vector<ClaimSentence> ClaimSentences(QStringView documentText)
{
    const QStringView text = TrimView(documentText);
    const std::vector<QStringView> pieces = SplitAfterDelimiter(text, QChar(SentenceEnd));
    const QStringView separator = ClaimSeparator(text);
    std::vector<ClaimSentence> sentences;
    // Fewer than two pieces means no "。" at all, so there is no finished sentence.
    if (pieces.size() < 2)
        return sentences;
    sentences.reserve(pieces.size() - 1);
    // The bound skips the last piece, the text after the final "。".
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        ClaimSentence s;
        s.text = pieces[i];
        s.independent = IsIndependentHead(SentenceHead(s.text, separator));
        s.body = SentenceBody(s.text, separator, s.independent);
        sentences.push_back(s);
    }
    return sentences;
}

}  // namespace vorlane
