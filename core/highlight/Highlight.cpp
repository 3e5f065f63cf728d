#include "core/highlight/Highlight.h"

#include "core/check/NameReading.h"
#include "core/check/NumeralMask.h"
#include "core/legend/Labels.h"
#include "core/text/CheckScope.h"
#include "core/text/DocumentMode.h"
#include "core/text/LiteralCounting.h"
#include "core/text/ParagraphNumbers.h"
#include "core/text/Regex.h"
#include "core/text/TextOps.h"

#include <QHash>
#include <QSet>

#include <algorithm>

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

// A document text read under check options: its mode and scope, the
// compound-label occurrences in it, the numbers that are no signs and the
// text names are read in, as the check reads them. Offsets are 0-based in
// the whole text.
struct OptionsReading {
    OptionsReading(QStringView text, const LegendTable& legend, const CheckOptions& options,
                   const CheckReading& reading)
        : text(text),
          options(options),
          mode(reading.mode),
          scope(reading.scope),
          part(scope.of(text)),
          labels(options.compoundLabels ? CompoundLabels(legend) : CompoundLabels()),
          names(part, options.countAsWritten)
    {
        if (options.countAsWritten) {
            for (const auto& [start, end] : NumbersInFiguresAndClaims(part, mode))
                notSigns.emplace_back(scope.offset() + start, scope.offset() + end);
            dashIsRange = CompoundLabels(legend).isEmpty();
        }
        labels.scan(part, [this](const CompoundLabels::Occurrence& o) {
            CompoundLabels::Occurrence whole = o;
            whole.offset += scope.offset();
            compounds.push_back(whole);
        });
    }

    // Calls `onDigits(offset, length)` for each digit run of the scope that
    // is a numeral under the options: not inside a compound occurrence, no
    // number that is no sign and, in Description mode, no paragraph number.
    // Figure numbers included, unless no signs.
    template <typename F>
    void forEachNumeral(F&& onDigits) const
    {
        size_t next = 0;
        size_t nextNoSign = 0;
        ForEachNumeral(part, [&](const Match& m) {
            const qsizetype at = scope.offset() + m.offset();
            while (next < compounds.size() && compounds[next].offset + compounds[next].length <= at)
                ++next;
            if (next < compounds.size() && compounds[next].offset <= at)
                return;
            while (nextNoSign < notSigns.size() && notSigns[nextNoSign].second <= at)
                ++nextNoSign;
            if (nextNoSign < notSigns.size() && notSigns[nextNoSign].first <= at)
                return;
            if (options.countAsWritten && IsNoSignNumber(part, m.offset(), m.end(), dashIsRange))
                return;
            if (mode == DocumentMode::Description && options.skipParagraphNumbers
                && IsParagraphNumber(text, at, m.length))
                return;
            onDigits(at, m.length);
        });
    }

    // A compound occurrence counts: not after 图 (Description mode, or as
    // written) and holding no number that is no sign.
    bool compoundCounts(const CompoundLabels::Occurrence& o) const
    {
        if (!options.countAsWritten)
            return !o.figure;
        const auto it =
            std::lower_bound(notSigns.begin(), notSigns.end(), std::make_pair(o.offset + o.length, qsizetype{0}));
        return !o.figure && !(it != notSigns.begin() && std::prev(it)->second > o.offset);
    }

    // Claims mode: line bodies only, unless counting as written.
    bool claimsByLine() const { return mode == DocumentMode::Claims && !options.countAsWritten; }

    // Spans [start, end) of names.view() as spans of the text.
    std::pair<qsizetype, qsizetype> inText(qsizetype start, qsizetype end) const
    {
        const auto [b, e] = names.original(start, end);
        return {scope.offset() + b, scope.offset() + e};
    }

    // Appends the matches of `name`, a pattern, in the text names are read
    // in, as (offset, length) spans of the text. False, and nothing
    // appended, for a name that is no valid pattern or runs past the
    // matching limits or its time budget: it colours nothing.
    bool addPatternSpans(const QString& name, std::vector<std::pair<qsizetype, qsizetype>>& spans) const
    {
        const size_t before = spans.size();
        try {
            const Regex pattern(name);
            pattern.scan(
                names.view(),
                [&](const Match& m) {
                    const auto [at, end] = inText(m.offset(), m.end());
                    spans.emplace_back(at, end - at);
                    return true;
                },
                std::chrono::steady_clock::now() + NameScanBudget);
            return true;
        } catch (const std::exception&) {
            spans.resize(before);
            return false;
        }
    }

    QStringView text;
    CheckOptions options;
    DocumentMode mode;
    CheckScope scope;
    QStringView part;
    CompoundLabels labels;
    NameText names;
    std::vector<std::pair<qsizetype, qsizetype>> notSigns;  // NumbersInFiguresAndClaims, in the text
    bool dashIsRange = false;
    std::vector<CompoundLabels::Occurrence> compounds;
};

// Claims mode: whether offsets of the whole text, asked in non-decreasing
// order, lie in the part of their line that is read. Strict: the program's
// own colouring (see AddClaimsNumerals). Otherwise the part the check counts
// (its line bodies): after the line's first "，", the whole line without
// one. Each line is looked at once.
class ClaimsParts final {
public:
    ClaimsParts(QStringView text, bool strict) : m_text(text), m_strict(strict) {}

    bool contains(qsizetype at)
    {
        if (at >= m_lineEnd) {
            qsizetype start = at;
            while (start > 0 && m_text[start - 1] != u'\r' && m_text[start - 1] != u'\n')
                --start;
            start = std::max(start, m_lineEnd);
            qsizetype end = at;
            while (end < m_text.size() && m_text[end] != u'\r' && m_text[end] != u'\n')
                ++end;
            const QStringView line = m_text.sliced(start, end - start);
            m_partStart = start;
            if (!m_strict || Contains(line, ClaimsKeyword)) {
                if (const qsizetype comma = line.indexOf(u'，'); comma >= 0)
                    m_partStart = start + comma + (m_strict ? 0 : 1);
            }
            m_lineEnd = end;
        }
        return at >= m_partStart;
    }

private:
    QStringView m_text;
    bool m_strict;
    qsizetype m_lineEnd = 0;  // the line looked at last: up to here
    qsizetype m_partStart = 0;
};

// Offsets (ascending) to ranges of one colour.
std::vector<HLColorRange> ToRanges(QStringView text, std::vector<std::pair<qsizetype, qsizetype>> spans,
                                   HighlightColor color)
{
    std::sort(spans.begin(), spans.end());
    std::vector<HLColorRange> out;
    out.reserve(spans.size());
    RichPositionCursor cursor(text);
    for (const auto& [offset, length] : spans)
        out.push_back({cursor.map(offset + 1), length, color});
    return out;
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

namespace vorlane {

CheckReading ReadingOf(QStringView text, const CheckOptions& options)
{
    return {ReadDocumentMode(text, options.claimsByForm).mode,
            options.scopeToEmbodiment ? FindCheckScope(text) : WholeTextScope(text)};
}

std::vector<HLColorRange> SuspectHighlight(QStringView text, QStringView numeral, const LegendTable& legend,
                                           const CheckOptions& options)
{
    return SuspectHighlight(text, numeral, legend, options, ReadingOf(text, options));
}

namespace {

std::vector<HLColorRange> LegendRanges(QStringView text, const LegendTable& legend, int row,
                                       const CheckOptions& options, const CheckReading& read, bool bodies);
std::vector<HLColorRange> CheckRanges(QStringView text, const LegendTable& legend, const SuspectTable& suspects,
                                      const CheckOptions& options, const CheckReading& read, bool bodies);

}  // namespace

std::vector<HLColorRange> LegendHighlight(QStringView text, const LegendTable& legend, int row,
                                          const CheckOptions& options)
{
    return LegendRanges(text, legend, row, options, ReadingOf(text, options), false);
}

std::vector<HLColorRange> LegendHighlight(QStringView text, const LegendTable& legend, int row,
                                          const CheckOptions& options, const CheckReading& reading)
{
    return LegendRanges(text, legend, row, options, reading, true);
}

std::vector<HLColorRange> CheckHighlight(QStringView text, const LegendTable& legend, const SuspectTable& suspects,
                                         const CheckOptions& options)
{
    return CheckRanges(text, legend, suspects, options, ReadingOf(text, options), false);
}

std::vector<HLColorRange> CheckHighlight(QStringView text, const LegendTable& legend, const SuspectTable& suspects,
                                         const CheckOptions& options, const CheckReading& reading)
{
    return CheckRanges(text, legend, suspects, options, reading, true);
}

std::vector<HLColorRange> SuspectHighlight(QStringView text, QStringView numeral, const LegendTable& legend,
                                           const CheckOptions& options, const CheckReading& reading)
{
    if (options.isStrict())
        return SuspectHighlight(text, numeral);
    const OptionsReading read(text, legend, options, reading);
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    read.forEachNumeral([&](qsizetype at, qsizetype length) {
        if (text.sliced(at, length) == numeral)
            spans.emplace_back(at, length);
    });
    return ToRanges(text, std::move(spans), HighlightColor::Suspect);
}

namespace {

// A row's colours; `bodies`: in Claims mode its numerals in the line bodies
// the check counts, else in each line's part the program's own colouring
// scans (AddClaimsNumerals).
std::vector<HLColorRange> LegendRanges(QStringView text, const LegendTable& legend, int row,
                                       const CheckOptions& options, const CheckReading& read, bool bodies)
{
    if (!legend.isValidIndex(row))
        return {};
    const LegendEntry& entry = legend.row(row);
    if (options.isStrict())
        return LegendHighlight(text, entry.numeral, entry.name);

    const OptionsReading reading(text, legend, options, read);
    const bool claims = reading.mode == DocumentMode::Claims;
    // Claims mode: only the part of each line read, unless counting as
    // written; offsets come in order.
    ClaimsParts parts(text, !bodies);
    const auto inPart = [&](qsizetype at) { return !reading.claimsByLine() || parts.contains(at); };
    std::vector<std::pair<qsizetype, qsizetype>> numerals;
    const QStringView numeral = entry.numeral;
    switch (options.compoundLabels ? ClassifyLabel(numeral) : LabelKind::Digits) {
    case LabelKind::Digits:
        reading.forEachNumeral([&](qsizetype at, qsizetype length) {
            if (text.sliced(at, length) != numeral)
                return;
            if (claims ? inPart(at) : !IsFigureNumber(text, at + 1))
                numerals.emplace_back(at, length);
        });
        break;
    case LabelKind::Compound: {
        const int id = reading.labels.find(numeral);
        for (const CompoundLabels::Occurrence& o : reading.compounds) {
            if (o.label == id && (claims && !options.countAsWritten ? inPart(o.offset) : reading.compoundCounts(o)))
                numerals.emplace_back(o.offset, o.length);
        }
        break;
    }
    case LabelKind::Letters:
        if (!TrimView(entry.name).isEmpty()) {
            try {
                for (const Match& m : LetterLabelOccurrences(reading.names.view(), entry.name, numeral,
                                                             std::chrono::steady_clock::now() + NameScanBudget)) {
                    const auto [at, end] = reading.inText(m.offset(), m.end());
                    if (inPart(at))
                        numerals.emplace_back(at, end - at);
                }
            } catch (const std::exception&) {
                // As for the name below: nothing coloured, no message.
            }
        }
        break;
    case LabelKind::Empty:
    case LabelKind::Other: break;
    }
    std::vector<HLColorRange> out = ToRanges(text, std::move(numerals), HighlightColor::LegendNumeral);

    if (TrimView(entry.name).isEmpty())
        return out;
    std::vector<std::pair<qsizetype, qsizetype>> names;
    if (options.countAsWritten && IsLiteralPattern(entry.name)) {
        // As the check counts plain names: a name inside a longer one does
        // not count where the longer one stands.
        const std::vector<QStringView> literals = CountedLiterals(legend);
        const int id =
            static_cast<int>(std::find(literals.begin(), literals.end(), QStringView(entry.name)) - literals.begin());
        const std::vector<std::vector<qsizetype>> starts =
            LiteralOccurrences(reading.names.view(), literals, true, {id});
        for (const qsizetype start : starts[static_cast<size_t>(id)]) {
            const auto [at, end] = reading.inText(start, start + entry.name.size());
            names.emplace_back(at, end - at);
        }
    } else if (!reading.addPatternSpans(entry.name, names)) {
        return out;  // the numerals stand
    }
    const std::vector<HLColorRange> nameRanges = ToRanges(text, std::move(names), HighlightColor::LegendName);
    out.insert(out.end(), nameRanges.begin(), nameRanges.end());
    return out;
}

}  // namespace

}  // namespace vorlane

namespace vorlane {

namespace {

// Appends the spans (offsets of the text) in text order as ranges of one
// colour, each span once.
void AppendRanges(QStringView text, std::vector<std::pair<qsizetype, qsizetype>>& spans, HighlightColor color,
                  std::vector<HLColorRange>& out)
{
    std::sort(spans.begin(), spans.end());
    spans.erase(std::unique(spans.begin(), spans.end()), spans.end());
    RichPositionCursor cursor(text);
    for (const auto& [offset, length] : spans)
        out.push_back({cursor.map(offset + 1), length, color});
}

// Every colour at once; `bodies` as for LegendRanges.
std::vector<HLColorRange> CheckRanges(QStringView text, const LegendTable& legend, const SuspectTable& suspects,
                                      const CheckOptions& options, const CheckReading& read, bool bodies)
{
    const OptionsReading reading(text, legend, options, read);
    const bool claims = reading.mode == DocumentMode::Claims;
    const bool strict = options.isStrict() || !bodies;

    QSet<QStringView> suspectNumerals;
    for (const SuspectEntry& suspect : suspects)
        suspectNumerals.insert(suspect.numeral);
    QSet<QStringView> digitRows;
    QSet<int> compoundRows;
    std::vector<int> letterRows;
    QSet<QStringView> names;
    std::vector<QStringView> patternNames;
    for (int row = 0; row < legend.rowCount(); ++row) {
        const LegendEntry& entry = legend.row(row);
        switch (options.compoundLabels ? ClassifyLabel(entry.numeral) : LabelKind::Digits) {
        case LabelKind::Digits: digitRows.insert(entry.numeral); break;
        case LabelKind::Compound: compoundRows.insert(reading.labels.find(entry.numeral)); break;
        case LabelKind::Letters: letterRows.push_back(row); break;
        case LabelKind::Empty:
        case LabelKind::Other: break;
        }
        if (TrimView(entry.name).isEmpty() || names.contains(entry.name))
            continue;
        names.insert(entry.name);
        if (!IsLiteralPattern(entry.name))
            patternNames.push_back(entry.name);
    }

    std::vector<std::pair<qsizetype, qsizetype>> suspectSpans;
    std::vector<std::pair<qsizetype, qsizetype>> numeralSpans;
    {
        ClaimsParts parts(text, strict);
        reading.forEachNumeral([&](qsizetype at, qsizetype length) {
            const QStringView digits = text.sliced(at, length);
            if (suspectNumerals.contains(digits))
                suspectSpans.emplace_back(at, length);
            const bool counted = claims ? !reading.claimsByLine() || parts.contains(at) : !IsFigureNumber(text, at + 1);
            if (digitRows.contains(digits) && counted)
                numeralSpans.emplace_back(at, length);
        });
    }
    {
        ClaimsParts parts(text, strict);
        for (const CompoundLabels::Occurrence& o : reading.compounds) {
            const bool counted =
                claims && !options.countAsWritten ? parts.contains(o.offset) : reading.compoundCounts(o);
            if (compoundRows.contains(o.label) && counted)
                numeralSpans.emplace_back(o.offset, o.length);
        }
    }
    for (const int row : letterRows) {
        const LegendEntry& entry = legend.row(row);
        if (TrimView(entry.name).isEmpty())
            continue;
        ClaimsParts parts(text, strict);
        try {
            for (const Match& m : LetterLabelOccurrences(reading.names.view(), entry.name, entry.numeral,
                                                         std::chrono::steady_clock::now() + NameScanBudget)) {
                const auto [at, end] = reading.inText(m.offset(), m.end());
                if (!reading.claimsByLine() || parts.contains(at))
                    numeralSpans.emplace_back(at, end - at);
            }
        } catch (const std::exception&) {
            // As in LegendHighlight: nothing coloured, no message.
        }
    }

    std::vector<std::pair<qsizetype, qsizetype>> nameSpans;
    {
        const std::vector<QStringView> literals = CountedLiterals(legend);
        const std::vector<std::vector<qsizetype>> starts =
            LiteralOccurrences(reading.names.view(), literals, options.countAsWritten);
        for (size_t id = 0; id < literals.size(); ++id) {
            if (literals[id] == ClaimsKeyword && !names.contains(ClaimsKeyword))
                continue;
            for (const qsizetype start : starts[id]) {
                const auto [at, end] = reading.inText(start, start + literals[id].size());
                nameSpans.emplace_back(at, end - at);
            }
        }
    }
    for (const QStringView name : patternNames)
        reading.addPatternSpans(name.toString(), nameSpans);

    std::vector<HLColorRange> out;
    out.reserve(suspectSpans.size() + numeralSpans.size() + nameSpans.size());
    AppendRanges(text, suspectSpans, HighlightColor::Suspect, out);
    AppendRanges(text, numeralSpans, HighlightColor::LegendNumeral, out);
    AppendRanges(text, nameSpans, HighlightColor::LegendName, out);
    return out;
}

}  // namespace

}  // namespace vorlane
