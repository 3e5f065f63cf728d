/*
 * Turns an Analysis of the editor's text into Word comments and shading for the document the text
 * came from. WordComments builds every comment and shade as a stretch of PastedText(documentText).
 * It gathers the first and last unit of each stretch, maps them all back to document positions in
 * one PastedTextSources call, and rebuilds each stretch as a document start and length.
 * AnnotatedWordCopy hands the result to AnnotateDocx. AnnotatedNewWordDocument first builds a docx
 * from the text and reads it back, so its positions come from ReadDocx.
 */
#include "report/WordComments.h"

#include "core/highlight/Highlight.h"
#include "core/text/DocumentText.h"
#include "core/text/PastedText.h"
#include "documents/DocxReader.h"
#include "report/ReportWords.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vorlane {

namespace {

// A stretch of the editor's text, 0-based: [start, end).
struct Stretch {
    qsizetype start = 0;
    qsizetype end = 0;
};

// A comment being built: its text and its stretch of the editor's text.
struct Pending {
    QString text;
    // Empty for a comment with no place: a finding without places, or a legend row whose highlight
    // finds nothing. Such a comment keeps DocxComment's own start and length.
    std::optional<Stretch> place;
};

// A stretch to colour, with its colour packed as 0xRRGGBB.
struct Shade {
    Stretch place;
    quint32 rgb = 0;
};

quint32 RgbOf(HighlightColor colour)
{
    const Rgb rgb = HighlightRgb(colour);
    // For example, red 255, green 204 and blue 0 pack to 0xFFCC00.
    return quint32(rgb.red) << 16 | quint32(rgb.green) << 8 | quint32(rgb.blue);
}

// The stretches of editor ranges (RichPositions) in the editor's text.
std::vector<Stretch> Stretches(QStringView text, const std::vector<HLColorRange>& ranges)
{
    // Each range gives two ends: its first position, tagged 2i, and its last position, tagged
    // 2i+1. A length of zero or less counts as 1, so the last end never falls before the first.
    std::vector<std::pair<RichPosition, size_t>> ends;
    ends.reserve(ranges.size() * 2);
    for (size_t i = 0; i < ranges.size(); ++i) {
        ends.emplace_back(ranges[i].position, 2 * i);
        ends.emplace_back(ranges[i].position + std::max<qsizetype>(ranges[i].length, 1) - 1, 2 * i + 1);
    }
    // Sorting lets one ToTextIndexes call convert every position in ascending order; the tags
    // record which range and which end each position came from.
    std::sort(ends.begin(), ends.end());
    std::vector<RichPosition> ascending;
    ascending.reserve(ends.size());
    for (const auto& end : ends)
        ascending.push_back(end.first);
    const std::vector<TextIndex> indexes = ToTextIndexes(text, ascending);
    std::vector<Stretch> stretches(ranges.size());
    // Even tags set the start to the index minus 1, because these indexes are 1-based, as the -1
    // shows. Odd tags set the end to the last unit's 1-based index, which is the 0-based index
    // just past it. A one-unit range at index 5 gives the stretch [4, 5).
    for (size_t k = 0; k < ends.size(); ++k) {
        Stretch& stretch = stretches[ends[k].second / 2];
        if (ends[k].second % 2 == 0)
            stretch.start = indexes[k] - 1;
        else
            stretch.end = indexes[k];
    }
    return stretches;
}

// "行:列" of a 0-based index of the editor's text, for many indexes at once.
class LineColumns final {
public:
    explicit LineColumns(QStringView text) : m_text(text) {}
    // Resumes scanning from the last index asked for, so indexes that arrive in ascending order
    // cost one pass over the text in all.
    QString at(qsizetype index)
    {
        // Indexes come in any order: a second pass starts over.
        if (index < m_scanned) {
            m_scanned = 0;
            m_line = 1;
            m_lineStart = 0;
        }
        // Stops at the end of the text; an index past the end still gets a column counted from the
        // last line start.
        for (; m_scanned < index && m_scanned < m_text.size(); ++m_scanned) {
            if (m_text[m_scanned] == u'\n') {
                ++m_line;
                m_lineStart = m_scanned + 1;
            }
        }
        return QStringLiteral("%1:%2").arg(m_line).arg(index - m_lineStart + 1);
    }

private:
    QStringView m_text;
    qsizetype m_scanned = 0;
    qsizetype m_line = 1;
    qsizetype m_lineStart = 0;
};

// Returns nothing when there is a single place. The first of more than MaxCommentedPlaces places
// says only that many carry a comment. Every other place gives its 1-based position: with count
// 350, index 0 says 350 places and the first 200 marked, and index 5 says place 6.
QString CountNote(size_t count, size_t index)
{
    if (count <= 1)
        return {};
    if (index == 0 && count > size_t(MaxCommentedPlaces))
        return QStringLiteral("（共 %1 处，只标注了前 %2 处）").arg(count).arg(MaxCommentedPlaces);
    return QStringLiteral("（共 %1 处，此为第 %2 处）").arg(count).arg(index + 1);
}

}  // namespace

DocxAnnotations WordComments(QStringView documentText, const Analysis& analysis, const WordCommentChoice& choice)
{
    // Every index in the analysis refers to this editor text, not to documentText.
    const QString text = PastedText(documentText);
    std::vector<Pending> pending;
    for (const Finding& finding : analysis.findings.findings) {
        // An ignored finding is skipped entirely, so none of its places gets a comment.
        if (choice.ignored.contains(FindingKey(finding)))
            continue;
        const QString says = QStringLiteral("【%1】%2").arg(FindingKindCaption(finding.kind), finding.message);
        // A finding with no places still gets one comment, which has no stretch.
        if (finding.places.empty())
            pending.push_back({says, std::nullopt});
        const size_t shown = std::min(finding.places.size(), size_t(MaxCommentedPlaces));
        for (size_t i = 0; i < shown; ++i) {
            const FindingPlace& place = finding.places[i];
            // place.index is 1-based. The length is at least 1, so a zero-length place still marks
            // one unit.
            const qsizetype start = place.index - 1;
            // The note counts the larger of placeCount and the number of places listed, so the
            // total can go beyond the capped list.
            pending.push_back({says
                                   + CountNote(static_cast<size_t>(std::max<qsizetype>(
                                                   finding.placeCount, static_cast<qsizetype>(finding.places.size()))),
                                               i),
                               Stretch{start, start + std::max<qsizetype>(place.length, 1)}});
        }
    }
    if (choice.suspects) {
        for (int row = 0; row < analysis.suspects.rowCount(); ++row) {
            // One comment for each highlight stretch of the suspect row, capped like the findings.
            const std::vector<Stretch> places = Stretches(text, AnalysisSuspectHighlight(text, analysis, row));
            const QString says =
                QStringLiteral("【可疑数字】“%1”不在图例说明中").arg(analysis.suspects.row(row).numeral);
            const size_t shown = std::min(places.size(), size_t(MaxCommentedPlaces));
            for (size_t i = 0; i < shown; ++i)
                pending.push_back({says + CountNote(places.size(), i), places[i]});
        }
    }
    // Only rows whose status is a warning or an error get a comment, and only after a check; each
    // gets one comment.
    if (choice.rows && analysis.checked()) {
        for (int row = 0; row < analysis.legend.rowCount(); ++row) {
            const LegendEntry& entry = analysis.legend.row(row);
            if (entry.status != StatusIcon::Warning && entry.status != StatusIcon::Error)
                continue;
            const std::vector<Stretch> places = Stretches(text, AnalysisLegendHighlight(text, analysis, row));
            // The highlight ranges are not ordered by position, so the smallest start is searched
            // for. No stretch at all leaves the comment without a place.
            const auto first = std::min_element(places.begin(), places.end(),
                                                [](const Stretch& a, const Stretch& b) { return a.start < b.start; });
            pending.push_back({QStringLiteral("【图例说明%1】“%2、%3”：标号出现 %4 次，名称出现 %5 次")
                                   .arg(StatusCaption(entry.status), entry.numeral, entry.name)
                                   .arg(entry.numeralCount)
                                   .arg(entry.nameCount),
                               first == places.end() ? std::nullopt : std::optional<Stretch>(*first)});
        }
    }
    std::vector<Shade> shades;
    if (choice.highlight && analysis.checked()) {
        // Stretches returns one stretch per range in input order, so places[i] belongs with
        // ranges[i].
        const std::vector<HLColorRange> ranges = AnalysisHighlight(text, analysis);
        const std::vector<Stretch> places = Stretches(text, ranges);
        for (size_t i = 0; i < ranges.size(); ++i)
            shades.push_back({places[i], RgbOf(ranges[i].color)});
    }

    // Every first and last unit, mapped back to the document's text at once.
    std::vector<qsizetype> units;
    for (const Pending& comment : pending) {
        if (comment.place)
            units.insert(units.end(), {comment.place->start, comment.place->end - 1});
    }
    for (const Shade& shade : shades)
        units.insert(units.end(), {shade.place.start, shade.place.end - 1});
    // Sorted and deduplicated, so each unit appears once and its mapped source sits at the same
    // index in `sources`.
    std::sort(units.begin(), units.end());
    units.erase(std::unique(units.begin(), units.end()), units.end());
    const std::vector<qsizetype> sources = PastedTextSources(documentText, units);
    // Every unit looked up was inserted above, so lower_bound always lands exactly on it.
    const auto source = [&](qsizetype unit) {
        return sources[size_t(std::lower_bound(units.begin(), units.end(), unit) - units.begin())];
    };

    DocxAnnotations annotations;
    annotations.date = choice.date;
    // Comments come in the order they were built, not by position, so LineColumns may start over
    // for some of them.
    LineColumns lines(text);
    for (const Pending& comment : pending) {
        DocxComment out;
        out.text = comment.text;
        if (comment.place) {
            out.start = source(comment.place->start);
            // For example, a stretch [10, 13) whose first unit maps to 12 and last unit to 15 gets
            // length 15 + 1 − 12 = 4.
            out.length = source(comment.place->end - 1) + 1 - out.start;
            // The location is line:column in the editor's text, not in the document's.
            out.location = lines.at(comment.place->start);
        }
        annotations.comments.push_back(std::move(out));
    }
    for (const Shade& shade : shades) {
        const qsizetype start = source(shade.place.start);
        annotations.shades.push_back({start, source(shade.place.end - 1) + 1 - start, shade.rgb});
    }
    return annotations;
}

DocxAnnotated AnnotatedWordCopy(const QByteArray& docx, QStringView documentText, const Analysis& analysis,
                                const WordCommentChoice& choice)
{
    return AnnotateDocx(docx, WordComments(documentText, analysis, choice));
}

DocxAnnotated AnnotatedNewWordDocument(QStringView text, const Analysis& analysis, const WordCommentChoice& choice)
{
    // The document's text is read back with ReadDocx, because WordComments needs the text exactly
    // as ReadDocx gives it.
    const QByteArray docx = NewDocx(text);
    const DocumentRead read = ReadDocx(docx);
    // On a failed read the result holds only the read failure and no document.
    if (!read.ok()) {
        DocxAnnotated failed;
        failed.failure = read;
        return failed;
    }
    return AnnotatedWordCopy(docx, read.text, analysis, choice);
}

QString AnnotatedCopyPath(const QString& original)
{
    const QFileInfo file(original);
    // completeBaseName drops only the last suffix, so "a.b.docx" becomes "a.b-批注.docx" and "x.doc"
    // becomes "x-批注.docx", both in the same folder.
    return file.dir().filePath(file.completeBaseName() + QStringLiteral("-批注.docx"));
}

}  // namespace vorlane
