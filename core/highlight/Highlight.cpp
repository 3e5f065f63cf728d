#include "core/highlight/Highlight.h"

#include "core/text/Regex.h"
#include "core/text/TextOps.h"

namespace vorlane {

namespace {

bool SameText(QStringView text, const Match& m, QStringView numeral)
{
    return m.length == numeral.size() && text.sliced(m.offset(), m.length) == numeral;
}

// Numeral occurrences in Claims mode. Positions are built from the line
// starts: each line starts after all preceding lines and one position for
// every break between them.
void AddClaimsNumerals(QStringView text, QStringView numeral, std::vector<HLColorRange>& out)
{
    RichPosition lineStart = 0;
    for (const LineSpan& span : SplitLineSpans(text)) {
        const QStringView line = text.sliced(span.start, span.length);
        qsizetype partOffset = 0;
        if (Contains(line, ClaimsKeyword)) {
            const qsizetype comma = line.indexOf(u'，');
            if (comma >= 0)
                partOffset = comma;
        }
        const QStringView part = line.sliced(partOffset);
        ForEachNumeral(part, [&](const Match& m) {
            if (SameText(part, m, numeral))
                out.push_back({lineStart + partOffset + m.offset(), m.length, HighlightColor::LegendNumeral});
        });
        lineStart += span.length + 1;
    }
}

void AddDescriptionNumerals(QStringView text, QStringView numeral, std::vector<HLColorRange>& out)
{
    RichPositionCursor cursor(text);
    ForEachNumeral(text, [&](const Match& m) {
        if (!IsFigureNumber(text, m.index) && SameText(text, m, numeral))
            out.push_back({cursor.map(m.index), m.length, HighlightColor::LegendNumeral});
    });
}

}  // namespace

std::vector<HLColorRange> SuspectHighlight(QStringView text, QStringView numeral)
{
    std::vector<HLColorRange> out;
    RichPositionCursor cursor(text);
    ForEachNumeral(text, [&](const Match& m) {
        if (SameText(text, m, numeral))
            out.push_back({cursor.map(m.index), m.length, HighlightColor::Suspect});
    });
    return out;
}

std::vector<HLColorRange> LegendHighlight(QStringView text, QStringView numeral, const QString& name,
                                          std::chrono::milliseconds nameBudget)
{
    std::vector<HLColorRange> out;
    if (DocumentModeOf(text) == DocumentMode::Claims)
        AddClaimsNumerals(text, numeral, out);
    else
        AddDescriptionNumerals(text, numeral, out);

    if (TrimView(name).isEmpty())
        return out;
    const size_t numerals = out.size();
    try {
        // The name as stored, untrimmed, is the pattern.
        const Regex pattern(name);
        RichPositionCursor cursor(text);
        pattern.scan(
            text,
            [&](const Match& m) {
                out.push_back({cursor.map(m.index), m.length, HighlightColor::LegendName});
                return true;
            },
            std::chrono::steady_clock::now() + nameBudget);
    } catch (const RegexError&) {
        // A name that is no valid pattern colours nothing; the numerals stand.
    } catch (const RegexMatchError&) {
        // Nor does one whose scan could not finish: part of its matches
        // would pass for all of them.
        out.resize(numerals);
    }
    return out;
}

std::vector<HLColorRange> FigureReferenceHighlight(QStringView text)
{
    // "图[0-9]+" matches exactly the maximal digit runs that follow a "图",
    // each together with that "图".
    std::vector<HLColorRange> out;
    RichPositionCursor cursor(text);
    ForEachNumeral(text, [&](const Match& m) {
        if (IsFigureNumber(text, m.index))
            out.push_back({cursor.map(m.index - 1), m.length + 1, HighlightColor::FigureReference});
    });
    return out;
}

}  // namespace vorlane
