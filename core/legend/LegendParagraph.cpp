#include "core/legend/LegendParagraph.h"

#include "core/legend/LegendReader.h"
#include "core/legend/LegendRecognition.h"
#include "core/text/CharClass.h"
#include "core/text/Headings.h"
#include "core/text/ParagraphNumbers.h"

#include <algorithm>

namespace vorlane {

namespace {

// Where a heading phrase ends: a colon, an entry separator, a blank, a line
// break, a table bar or a paragraph number.
bool EndsPhrase(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    return c == u'：' || c == u':' || c == u'；' || c == u';' || c == u'，' || c == u',' || c == u'。' || IsBlank(c)
           || IsLineBreak(c) || c == u'|' || ParagraphNumberTokenAt(text, i) > 0;
}

// What the reader found in one paragraph.
struct Unit {
    int number = -1;
    LegendReader::Role first = LegendReader::Role::Loose;  // its first piece other than a rule
    bool started = false;
    int entries = 0;
    int loose = 0;
    qsizetype end = -1;  // after its last entry

    // Made of entries: it starts with one and holds no more loose pieces
    // than entries.
    bool holdsLegend() const
    {
        return (first == LegendReader::Role::Entry || first == LegendReader::Role::Continuation) && entries >= loose;
    }
};

struct LegendExtent {
    qsizetype end = -1;      // -1: no legend
    bool continues = false;  // the paragraphs after it go on with entries
};

// The end of the legend that a heading at `at` opens: the reader goes on
// while paragraphs are made of entries (a loose piece among them stays, and
// is a doubt of its own); prose after the last entry of a paragraph is left
// out. Then it looks at the paragraph that ended the legend and the one
// after it: entries there mean the legend may go on.
LegendExtent LegendEnd(QStringView text, qsizetype at)
{
    LegendReader reader(text, at, text.size());
    LegendReader::Step step;
    LegendExtent extent;
    enum class Phase { Legend, Ending, Following, Done } phase = Phase::Legend;
    // Takes a whole paragraph.
    const auto finish = [&](const Unit& unit) {
        if (!unit.started)
            return;
        switch (phase) {
        case Phase::Legend:
            if (unit.holdsLegend()) {
                extent.end = std::max(extent.end, unit.end);
                return;
            }
            phase = Phase::Ending;
            [[fallthrough]];
        case Phase::Ending:
            extent.continues = unit.entries > 0;
            phase = extent.continues ? Phase::Done : Phase::Following;
            return;
        case Phase::Following:
            extent.continues = unit.holdsLegend() && unit.entries >= 2;
            phase = Phase::Done;
            return;
        case Phase::Done: return;
        }
    };
    Unit unit;
    bool opening = true;
    while (phase != Phase::Done && reader.next(step)) {
        if (step.unit != unit.number) {
            finish(unit);
            unit = Unit{step.unit};
        }
        const bool heading = step.role == LegendReader::Role::Heading && opening;
        opening = false;
        if (step.role == LegendReader::Role::Rule || heading)
            continue;
        if (!unit.started) {
            unit.first = step.role;
            unit.started = true;
        }
        if (step.role == LegendReader::Role::Entry || step.role == LegendReader::Role::Continuation) {
            ++unit.entries;
            unit.end = step.end;
        } else {
            ++unit.loose;
        }
    }
    finish(unit);
    if (extent.end < 0)
        return {};
    while (extent.end > at && IsBlank(text[extent.end - 1]))
        --extent.end;
    return extent;
}

// The doubt on the last row when the paragraphs after the legend go on
// with entries.
LegendDoubt ContinuesDoubt(const LegendTable& rows, const RowPlace& lastPlace)
{
    const int last = rows.rowCount() - 1;
    return {LegendDoubtKind::ContinuesAfter, last,
            QStringLiteral("图例说明在") + u'“' + rows.row(last).name
                + QStringLiteral("”之后结束，但下一段仍是“标号、名称”的写法，图例说明可能没有读全"),
            lastPlace.offset, lastPlace.length};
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
                const QChar c = text[i];
                if (IsBlank(c) || c == u'|' || (lineStart && (c == u'#' || c == u'*'))) {
                    ++i;
                } else if (lineStart && IsListMarkAt(text, i)) {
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
                const LegendExtent extent = LegendEnd(text, i);
                if (extent.end > i) {
                    result.found = true;
                    result.span = Match{i + 1, extent.end - i};
                    result.text = text.sliced(i, extent.end - i).toString();
                    RecognizedLegend recognized = RecognizeLegendWithDoubts(result.text);
                    result.legend = std::move(recognized.rows);
                    result.doubts = std::move(recognized.doubts);
                    if (extent.continues && !result.legend.isEmpty())
                        result.doubts.push_back(ContinuesDoubt(result.legend, recognized.places.back()));
                    for (LegendDoubt& doubt : result.doubts)
                        doubt.offset += i;
                    return result;
                }
            }
            continue;
        }
        const QChar c = text[i];
        if (IsLineBreak(c)) {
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
