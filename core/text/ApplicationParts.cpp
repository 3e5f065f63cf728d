/*
 * Splits a patent application text into its parts and page marks, names the part of a text given
 * on its own, and joins such texts into one. ReadApplicationParts reads the text line by line in
 * one pass and asks three things of each line: whether it is a page mark (IsPageMarkLine), a
 * part's heading (PartOfHeadingLine), or a description section heading. Both of the first two
 * tests read a line through the stack-held Compact copy of its non-blank units. The pass then
 * scans for page marks inside lines and for unheaded claims at the front. JoinedApplication orders
 * separate texts by what PartOfText reads from each.
 */
#include "core/text/ApplicationParts.h"

#include "core/text/CharClass.h"
#include "core/text/DocumentMode.h"
#include "core/text/Headings.h"
#include "core/text/Names.h"
#include "core/text/TextOps.h"
#include "core/text/UnitSearch.h"

#include <algorithm>
#include <array>

namespace vorlane {

namespace {

struct PartWordEntry {
    std::u16string_view heading;
    DocumentPart part;
};

// Compared whole against a line's compacted content, so unlike the prefix list in IsPageMarkLine
// the order of entries does not matter; 说明书摘要 and 摘要 both give the abstract.
constexpr PartWordEntry PartHeadings[] = {
    {u"权利要求书", DocumentPart::Claims},        {u"说明书", DocumentPart::Description},
    {u"说明书摘要", DocumentPart::Abstract},      {u"摘要", DocumentPart::Abstract},
    {u"摘要附图", DocumentPart::AbstractDrawing}, {u"说明书附图", DocumentPart::Drawings},
};

// The code units of a line that are no blanks, at most Max of them (a
// heading or a page mark is short; a longer line is neither). Read on every
// line, so kept off the heap.
template <qsizetype Max>
class Compact final {
public:
    explicit Compact(QStringView view)
    {
        for (const QChar c : view) {
            if (IsBlank(c))
                continue;
            // One unit past Max empties the view instead of truncating it, so a long line matches
            // no heading and fails every page-mark test; exactly Max units are kept.
            if (m_size == Max) {
                m_size = 0;
                return;
            }
            m_units[m_size++] = c;
        }
    }
    QStringView view() const { return QStringView(m_units, m_size); }

private:
    QChar m_units[Max];
    qsizetype m_size = 0;
};

bool IsDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// A line that is a page mark alone once its blanks are out: an optional
// publication number (CN, digits, a kind letter and digit), a part's
// heading word, then 「N/M页」.
bool IsPageMarkLine(QStringView line)
{
    // Cheap reject first: the last non-blank unit must be 页 before the line is compacted at all.
    qsizetype last = line.size();
    while (last > 0 && IsBlank(line[last - 1]))
        --last;
    if (last == 0 || line[last - 1] != u'页')
        return false;
    const Compact<64> held(line);
    const QStringView compact = held.view();
    if (compact.isEmpty())
        return false;
    qsizetype i = 0;
    if (compact.startsWith(u"CN")) {
        i = 2;
        const qsizetype digits = i;
        while (i < compact.size() && IsDigit(compact[i]))
            ++i;
        // The publication number needs at least six digits and an uppercase kind letter, with one
        // optional digit after it: 「CN213034612U」 passes, 「CN12345U」 does not.
        if (i - digits < 6 || i >= compact.size() || !(compact[i] >= u'A' && compact[i] <= u'Z'))
            return false;
        ++i;
        if (i < compact.size() && IsDigit(compact[i]))
            ++i;
    }
    bool word = false;
    // A prefix test, so the longer words must come before 说明书, which would otherwise match the
    // start of 说明书摘要 and 说明书附图; 摘要 alone is no page-mark word.
    for (const std::u16string_view w :
         {std::u16string_view(u"权利要求书"), std::u16string_view(u"说明书摘要"), std::u16string_view(u"说明书附图"),
          std::u16string_view(u"摘要附图"), std::u16string_view(u"说明书")}) {
        const QStringView wv(w.data(), static_cast<qsizetype>(w.size()));
        if (compact.sliced(i).startsWith(wv)) {
            i += wv.size();
            word = true;
            break;
        }
    }
    if (!word)
        return false;
    const qsizetype first = i;
    while (i < compact.size() && IsDigit(compact[i]))
        ++i;
    if (i == first || i >= compact.size() || compact[i] != u'/')
        return false;
    const qsizetype second = ++i;
    while (i < compact.size() && IsDigit(compact[i]))
        ++i;
    // Only the closing 页 may follow M. Trace 「CN213034612U权利要求书1/2页」: i is 12 after U, 17 after
    // the word, '/' sits at 18, '2' at 19, and i ends at 20, the index of 页 and size - 1.
    return i > second && i == compact.size() - 1;
}

// Whether a line of `text` is a part's heading line. Every heading word
// holds 书 or 摘, so only the lines holding one are read.
bool HoldsHeadingLine(QStringView text)
{
    const char16_t* d = text.utf16();
    const qsizetype n = text.size();
    // Jumps from one 书 or 摘 to the next and reads only the line around it, lines splitting at CR
    // and LF alone; the search resumes at that line's end, so a line holding several such units is
    // read once.
    for (qsizetype i = FindAnyUnit(d, 0, n, {u'书', u'摘'}); i < n;) {
        qsizetype begin = i;
        while (begin > 0 && d[begin - 1] != u'\r' && d[begin - 1] != u'\n')
            --begin;
        const qsizetype end = FindAnyUnit(d, i, n, {u'\r', u'\n'});
        if (PartOfHeadingLine(text.sliced(begin, end - begin)))
            return true;
        i = FindAnyUnit(d, end, n, {u'书', u'摘'});
    }
    return false;
}

}  // namespace

const PartSpan* ApplicationParts::find(DocumentPart part) const
{
    // A linear scan; each part occurs at most once in `parts`, so the first match is the only one.
    for (const PartSpan& span : parts) {
        if (span.part == part)
            return &span;
    }
    return nullptr;
}

std::optional<DocumentPart> PartOfHeadingLine(QStringView line)
{
    // Eight units hold the longest heading word (five units); a line with more non-blank units
    // compacts to empty and is no heading.
    const Compact<8> held(LineContent(line));
    const QStringView word = held.view();
    if (word.isEmpty())
        return std::nullopt;
    for (const PartWordEntry& entry : PartHeadings) {
        if (word == QStringView(entry.heading.data(), static_cast<qsizetype>(entry.heading.size())))
            return entry.part;
    }
    return std::nullopt;
}

ApplicationParts ReadApplicationParts(QStringView text)
{
    ApplicationParts out;
    // Parts open at heading lines only; a text of none is read no further.
    if (!HoldsHeadingLine(text))
        return out;
    // Indexed by the enum's value, one slot per enumerator; once a part is seen its later headings
    // are ignored, so a repeated 说明书 stays inside the first description.
    std::array<bool, 6> seen{};
    // The last line with content before the current one: the title of a
    // description that opens without its heading.
    qsizetype lastContentBegin = -1;
    qsizetype lastContentLine = 0;
    bool lastContentIsTitle = false;
    qsizetype lineNo = 0;
    // Closes the previous part at `begin` and runs the new one to the end of the text, so the
    // spans tile the text from the first part on and the last always ends at text.size().
    const auto open = [&](DocumentPart part, qsizetype begin, qsizetype body, qsizetype line) {
        if (!out.parts.empty())
            out.parts.back().end = begin;
        out.parts.push_back({part, begin, text.size(), body, line});
        seen[static_cast<size_t>(part)] = true;
    };
    qsizetype i = 0;
    while (i < text.size()) {
        ++lineNo;
        const qsizetype e = FindAnyUnit(text.utf16(), i, text.size(), {u'\r', u'\n'});
        qsizetype next = e;
        if (next < text.size() && text[next] == u'\r')
            ++next;
        // CR LF, a lone CR and a lone LF each end one line: the LF is taken only when it is the
        // break found or follows the CR just skipped.
        if (next < text.size() && text[next] == u'\n' && (next == e || text[next - 1] == u'\r'))
            ++next;
        const QStringView line = text.sliced(i, e - i);
        if (IsPageMarkLine(line)) {
            out.pageMarks.emplace_back(i, e);
        } else if (const std::optional<DocumentPart> part = PartOfHeadingLine(line);
                   part && !seen[static_cast<size_t>(*part)]) {
            open(*part, i, next, lineNo);
        } else if (const std::optional<Section> section = SectionOfHeadingLine(line);
                   section && IsDescriptionSection(*section) && !seen[static_cast<size_t>(DocumentPart::Description)]
                   && !out.parts.empty() && out.parts.back().part == DocumentPart::Claims) {
            // A description without a heading opens at its first section heading after the claims,
            // taking the content line before it along when that reads as a title and starts past
            // the claims' body; here body equals begin, since no heading line is skipped.
            if (lastContentIsTitle && lastContentBegin > out.parts.back().body)
                open(DocumentPart::Description, lastContentBegin, lastContentBegin, lastContentLine);
            else
                open(DocumentPart::Description, i, i, lineNo);
        }
        // Updated after the tests above, so that those tests see the content line before the
        // current one.
        const QStringView content = LineContent(line);
        if (!content.trimmed().isEmpty()) {
            lastContentBegin = i;
            lastContentLine = lineNo;
            const QChar last = content.back();
            // 「一种散热装置」 reads as a title; 「1.一种散热装置，」 does not (leading digit, trailing comma).
            lastContentIsTitle = content.size() <= 60 && !IsDigit(content.front()) && last != u'。' && last != u'；'
                                 && last != u';' && last != u'，' && last != u',';
        }
        i = next;
    }
    // Page marks inside lines: after the end of a sentence or at a line's
    // start, never inside a name (the name readers read through those).
    for (qsizetype k = FindAnyUnit(text.utf16(), 0, text.size(), {u'页'}); k < text.size();
         k = FindAnyUnit(text.utf16(), k + 1, text.size(), {u'页'})) {
        // PartFooterStart gives where a footer ending at this 页 begins, or a negative value; a
        // footer right after a name letter is left in place, and one reaching back into the last
        // mark recorded is skipped.
        const qsizetype start = PageFooterStart(text, k);
        if (start < 0 || (start > 0 && IsNameLetter(text[start - 1])))
            continue;
        if (!out.pageMarks.empty() && out.pageMarks.back().second > start)
            continue;
        out.pageMarks.emplace_back(start, k + 1);
    }
    // Inline marks were appended after all line marks, so the sort puts them back in text order.
    std::sort(out.pageMarks.begin(), out.pageMarks.end());
    // Text before the first heading: the claims when it reads as claims.
    if (!out.parts.empty() && !TrimView(text.first(out.parts.front().begin)).isEmpty()) {
        const qsizetype head = out.parts.front().begin;
        if (!seen[static_cast<size_t>(DocumentPart::Claims)]
            && ReadDocumentMode(text.first(head), true).basis == ModeBasis::ClaimForm) {
            out.parts.insert(out.parts.begin(), PartSpan{DocumentPart::Claims, 0, head, 0, 1});
        }
    }
    // A single part is no application: the parts are cleared, while the page marks found stay.
    if (out.parts.size() < 2)
        out.parts.clear();
    return out;
}

std::optional<DocumentPart> PartOfText(QStringView text)
{
    // Only the first line that is neither blank nor a page mark is asked for a heading, lines
    // splitting at every break of the table; the loop stops at that line whether it names a part
    // or not.
    for (qsizetype i = 0; i < text.size();) {
        qsizetype e = i;
        while (e < text.size() && !IsLineBreak(text[e]))
            ++e;
        const QStringView line = text.sliced(i, e - i);
        if (!TrimView(line).isEmpty() && !IsPageMarkLine(line)) {
            if (const std::optional<DocumentPart> part = PartOfHeadingLine(line))
                return part;
            break;
        }
        i = e + 1;
    }
    const ModeReading mode = ReadDocumentMode(text, true);
    if (mode.basis == ModeBasis::ClaimForm)
        return DocumentPart::Claims;
    if (mode.basis == ModeBasis::DescriptionHeadings)
        return DocumentPart::Description;
    // The fallback counts blanks too: any non-blank text of at most 600 units is taken for the
    // abstract.
    if (!TrimView(text).isEmpty() && text.size() <= 600)
        return DocumentPart::Abstract;
    return std::nullopt;
}

QString JoinedApplication(const std::vector<QString>& texts)
{
    // The break style follows the first text as given, not the first one after sorting.
    const QString lineBreak =
        !texts.empty() && texts.front().contains(u"\r\n") ? QStringLiteral("\r\n") : QStringLiteral("\n");
    std::vector<std::pair<int, size_t>> order;
    std::vector<bool> headed(texts.size(), false);
    for (size_t k = 0; k < texts.size(); ++k) {
        const std::optional<DocumentPart> part = PartOfText(texts[k]);
        // Rank 3 gathers drawings, abstract drawings and texts of no known part; stable_sort keeps
        // the given order within each rank.
        const int rank = part == DocumentPart::Claims        ? 0
                         : part == DocumentPart::Description ? 1
                         : part == DocumentPart::Abstract    ? 2
                                                             : 3;
        order.emplace_back(rank, k);
        const QStringView first = TrimView(texts[k]);
        const qsizetype firstBreak = first.indexOf(u'\n');
        // Only the first line of the trimmed text, cut at LF, is checked, so a text that opens
        // with its heading gets no second one.
        headed[k] = PartOfHeadingLine(firstBreak < 0 ? first : first.first(firstBreak)).has_value();
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QString out;
    for (const auto& [rank, k] : order) {
        if (!out.isEmpty() && !out.endsWith(u'\n'))
            out.append(lineBreak);
        // Rank 3 texts get no caption. Example: unheaded [abstract, claims] gives 权利要求书, the
        // claims, 说明书摘要, the abstract, each caption on its own line.
        if (!headed[k] && rank < 3)
            out.append(PartCaption(rank == 0   ? DocumentPart::Claims
                                   : rank == 1 ? DocumentPart::Description
                                               : DocumentPart::Abstract))
                .append(lineBreak);
        out.append(texts[k]);
    }
    return out;
}

QString WithoutPageMarks(QStringView text, const ApplicationParts& parts)
{
    QString out = text.toString();
    for (const auto& [begin, end] : parts.pageMarks) {
        // Each unit becomes a space so that indices and line numbers still match the text; line
        // marks end before their break.
        for (qsizetype k = begin; k < end; ++k)
            out[k] = u' ';
    }
    return out;
}

QString PartWord(DocumentPart part)
{
    switch (part) {
    case DocumentPart::Whole: return QStringLiteral("whole");
    case DocumentPart::Claims: return QStringLiteral("claims");
    case DocumentPart::Description: return QStringLiteral("description");
    case DocumentPart::Abstract: return QStringLiteral("abstract");
    case DocumentPart::AbstractDrawing: return QStringLiteral("abstract-drawing");
    case DocumentPart::Drawings: return QStringLiteral("drawings");
    }
    return {};
}

std::optional<DocumentPart> PartOfWord(QStringView word)
{
    // Goes through PartWord for every part, so the two mappings stay inverse; matching is exact
    // and case-sensitive.
    for (const DocumentPart part : {DocumentPart::Whole, DocumentPart::Claims, DocumentPart::Description,
                                    DocumentPart::Abstract, DocumentPart::AbstractDrawing, DocumentPart::Drawings}) {
        if (word == PartWord(part))
            return part;
    }
    return std::nullopt;
}

QString PartCaption(DocumentPart part)
{
    switch (part) {
    case DocumentPart::Whole: return {};
    case DocumentPart::Claims: return QStringLiteral("权利要求书");
    case DocumentPart::Description: return QStringLiteral("说明书");
    // The abstract is captioned 说明书摘要, though PartOfHeadingLine also reads 摘要 as the abstract.
    case DocumentPart::Abstract: return QStringLiteral("说明书摘要");
    case DocumentPart::AbstractDrawing: return QStringLiteral("摘要附图");
    case DocumentPart::Drawings: return QStringLiteral("说明书附图");
    }
    return {};
}

}  // namespace vorlane
