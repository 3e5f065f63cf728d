#include "core/legend/LegendParagraph.h"

#include "core/legend/LegendReader.h"
#include "core/legend/LegendRecognition.h"
#include "core/text/ParagraphNumbers.h"

#include <algorithm>

namespace vorlane {

namespace {

constexpr bool IsBreak(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == u'\u2028' || c == u'\u2029';
}

constexpr bool IsBlank(char16_t c)
{
    return (c <= 0x20 && !IsBreak(c)) || c == u'\u3000' || c == u'\u00A0';
}

// Where a heading phrase ends: a colon, an entry separator, a blank, a line
// break, a table bar or a paragraph number.
bool EndsPhrase(QStringView text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    return c == u'：' || c == u':' || c == u'；' || c == u';' || c == u'，' || c == u',' || c == u'。' || IsBlank(c)
           || IsBreak(c) || c == u'|' || ParagraphNumberTokenAt(text, i) > 0;
}

// The end of the legend that a heading at `at` opens, or -1: the reader goes
// on while whole paragraphs are made of entries.
qsizetype LegendEnd(QStringView text, qsizetype at)
{
    LegendReader reader(text, at, text.size());
    LegendReader::Step step;
    int unit = -1;
    qsizetype unitEnd = -1;
    qsizetype end = -1;
    bool first = true;
    bool stopped = false;
    while (reader.next(step)) {
        if (step.unit != unit) {
            end = std::max(end, unitEnd);  // the paragraph before was whole
            unit = step.unit;
            unitEnd = -1;
        }
        const bool opening = first;
        first = false;
        if (step.role == LegendReader::Role::Entry || step.role == LegendReader::Role::Continuation) {
            unitEnd = step.end;
        } else if (step.role == LegendReader::Role::Rule || (step.role == LegendReader::Role::Heading && opening)) {
            continue;
        } else {
            stopped = true;
            break;
        }
    }
    if (!stopped)
        end = std::max(end, unitEnd);
    if (end < 0)
        return -1;
    while (end > at && IsBlank(text[end - 1].unicode()))
        --end;
    return end;
}

}  // namespace

LegendParagraph FindLegendParagraph(QStringView text)
{
    LegendParagraph result;
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool paragraphStart = true;
    bool lineStart = true;
    while (i < n) {
        if (paragraphStart) {
            // Skip what may stand before a heading, then read a phrase.
            while (i < n) {
                const char16_t c = text[i].unicode();
                if (IsBlank(c) || c == u'|' || (lineStart && (c == u'#' || c == u'*'))) {
                    ++i;
                } else if (lineStart && c == u'-' && i + 1 < n && IsBlank(text[i + 1].unicode())) {
                    i += 2;
                } else if (const qsizetype token = ParagraphNumberTokenAt(text, i); token > 0) {
                    i += token;
                } else {
                    break;
                }
            }
            paragraphStart = false;
            lineStart = false;
            qsizetype k = i;
            while (k < n && k - i <= 20 && !EndsPhrase(text, k))
                ++k;
            if (k > i && (k == n || EndsPhrase(text, k)) && LegendReader::IsHeadingPhrase(text.sliced(i, k - i))) {
                const qsizetype end = LegendEnd(text, i);
                if (end > i) {
                    result.found = true;
                    result.span = Match{i + 1, end - i};
                    result.text = text.sliced(i, end - i).toString();
                    result.legend = RecognizeLegend(result.text);
                    return result;
                }
            }
            continue;
        }
        const char16_t c = text[i].unicode();
        if (IsBreak(c)) {
            ++i;
            paragraphStart = lineStart = true;
        } else if (const qsizetype token = ParagraphNumberTokenAt(text, i); token > 0) {
            i += token;
            paragraphStart = true;
        } else if (c == u'|' || c == u'。' || c == u'；') {
            // A legend also follows the last figure sentence in its paragraph:
            // 「图3为剖视图。图中：1、…」.
            ++i;
            paragraphStart = true;
        } else {
            ++i;
        }
    }
    return result;
}

}  // namespace vorlane
