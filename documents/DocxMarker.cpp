/*
 * Rewrites the XML of word/document.xml in one streaming pass: DocxWalk parses it and calls
 * Marker's start, end and units for each element and stretch of text. Marker copies input bytes to
 * the output lazily and inserts Word comment range marks and colour properties at the text
 * positions of a DocxMarkPlan. Each anchorable run is held back ("pending") until its first
 * content, so marks can stand before the run and its properties can be rewritten with a colour. A
 * run is split into copies wherever a comment start, a comment end or a change of shade falls
 * inside it, and comment marks whose ids are in the plan's removed set are dropped. Cursors over
 * the plan's starts, ends and shades only move forward, so those lists are consumed in ascending
 * unit order; finish then inserts, at offsets already written, whatever could only be placed once
 * the whole text was seen.
 */
#include "documents/DocxMarker.h"

#include "documents/DocxWalk.h"
#include "documents/XmlStream.h"

#include <QChar>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace vorlane {

namespace {

// Lies outside the 24-bit 0xRRGGBB range, so it can never equal a shade's colour; it means "no
// shade" for a run piece.
constexpr quint32 NoColour = 0xFFFFFFFFu;

// Word's highlight colours by name; any other colour becomes a shading.
const char* HighlightName(quint32 rgb)
{
    // Looked up linearly by exact value: 0x00FFFF gives "cyan", while 0x123456 gives nullptr and
    // is written as a w:shd fill instead.
    struct Named {
        quint32 rgb;
        const char* name;
    };
    static const Named names[] = {
        {0xFFFF00, "yellow"},    {0x00FF00, "green"},       {0x00FFFF, "cyan"},     {0xFF00FF, "magenta"},
        {0x0000FF, "blue"},      {0xFF0000, "red"},         {0x000080, "darkBlue"}, {0x008080, "darkCyan"},
        {0x008000, "darkGreen"}, {0x800080, "darkMagenta"}, {0x800000, "darkRed"},  {0x808000, "darkYellow"},
        {0x808080, "darkGray"},  {0xC0C0C0, "lightGray"},   {0x000000, "black"},    {0xFFFFFF, "white"},
    };
    for (const Named& named : names) {
        if (named.rgb == rgb)
            return named.name;
    }
    return nullptr;
}

// The place of a run property in the order Word's schema gives them
// (CT_RPr); properties it does not know go last.
int PropertyRank(std::string_view local)
{
    // The new highlight or shd element is inserted before the first existing Word property ranked
    // later. For example, "highlight" has rank 25, so it goes before a "u" (rank 26).
    static constexpr std::string_view Order[] = {
        "rStyle",
        "rFonts",
        "b",
        "bCs",
        "i",
        "iCs",
        "caps",
        "smallCaps",
        "strike",
        "dstrike",
        "outline",
        "shadow",
        "emboss",
        "imprint",
        "noProof",
        "snapToGrid",
        "vanish",
        "webHidden",
        "color",
        "spacing",
        "w",
        "kern",
        "position",
        "sz",
        "szCs",
        "highlight",
        "u",
        "effect",
        "bdr",
        "shd",
        "fitText",
        "vertAlign",
        "rtl",
        "cs",
        "em",
        "lang",
        "eastAsianLayout",
        "specVanish",
        "oMath",
        "rPrChange",
    };
    for (int i = 0; i < int(std::size(Order)); ++i) {
        if (Order[i] == local)
            return i;
    }
    return int(std::size(Order));
}

// An empty prefix means the Word namespace is the default one, so names stay bare; prefix "w" with
// "r" gives "w:r".
std::string Qualified(const std::string& prefix, std::string_view local)
{
    return prefix.empty() ? std::string(local) : prefix + ':' + std::string(local);
}

// The UTF-8 length of the UTF-16 unit `unit`; a pair counts its four bytes
// on its first half.
int Utf8Length(char16_t unit)
{
    if (unit < 0x80)
        return 1;
    if (unit < 0x800)
        return 2;
    if (QChar::isHighSurrogate(unit))
        return 4;
    if (QChar::isLowSurrogate(unit))
        return 0;
    return 3;
}

// One per pass. Its output offsets (m_startOffsets, m_textTagOut, m_startPoint, m_bodyPoint) index
// m_out and stay valid because m_out is only appended to until finish.
class Marker final : public DocxWalkSink {
public:
    Marker(std::string_view in, const DocxMarkPlan& plan, QByteArray& out) : m_in(in), m_plan(plan), m_out(out) {}

    void start(const DocxStep& step) override;
    void end(const DocxStep& step) override;
    void units(QStringView units, std::string_view utf8, const DocxStep& step) override;
    void replaceLast(char16_t) override {}
    // Copies the rest and puts in the comment at the start.
    void finish();

    // Ids of comments whose start fell on a unit where no mark can stand, or past the end of the
    // text.
    std::vector<qint64> unplaced;
    // Set by finish only when the listing comment found a point in the output.
    bool startMarked = false;
    std::string prefix;  // of the document's Word elements

private:
    struct PropertyChild {
        std::string local;
        bool word = false;
        qint64 start = 0;
        qint64 end = 0;
    };
    // The anchorable run being copied. Its start tag and properties are written by openPiece, once
    // for each piece the run is split into.
    struct Run {
        bool active = false;
        bool pending = true;  // start tag and properties not written yet
        bool content = false;
        int depth = 0;
        // The span of the run's own start tag, copied again before every piece.
        XmlSpan tag;
        std::string prefix;
        // The span of the rPr start tag; propertiesEnd is the input offset after the whole rPr
        // element.
        std::optional<XmlSpan> propertiesTag;
        qint64 propertiesEnd = -1;
        // The rPr's direct children with their byte spans, so that runProperties can re-emit them
        // around a new colour element.
        std::vector<PropertyChild> properties;
        std::vector<XmlSpan> skips;  // taken-out marks inside while pending
        // The colour of the piece now open, compared in arrive to decide whether a split is
        // needed.
        quint32 colour = NoColour;
    };

    // m_copied only grows. Moving it past bytes without copying them (as end does for removed
    // marks) drops those bytes from the output.
    void copyTo(qint64 offset)
    {
        if (offset > m_copied) {
            m_out.append(m_in.data() + m_copied, offset - m_copied);
            m_copied = offset;
        }
    }
    QByteArrayView in(qint64 from, qint64 to) const { return QByteArrayView(m_in.data() + from, to - from); }
    quint32 colourAt(qsizetype unit);
    std::vector<qint64> startsAt(qsizetype unit);
    void endsAt(qsizetype unit);
    void writeStarts(const std::vector<qint64>& ids, const std::string& pre);
    void writeEnds(const std::string& pre);
    QByteArray runProperties(quint32 colour) const;
    void openPiece(quint32 colour, bool inText);
    void flushRun(qint64 at, const std::vector<qint64>& starts, quint32 colour);
    void arrive(qsizetype unit, qint64 at, bool inText);
    void unanchored(qsizetype unit);
    QByteArray endMarks(qint64 id, const std::string& pre) const;

    std::string_view m_in;
    const DocxMarkPlan& m_plan;
    QByteArray& m_out;
    // Input offset up to which bytes are written or deliberately dropped.
    qint64 m_copied = 0;
    int m_depth = 0;
    size_t m_nextStart = 0;
    size_t m_nextEnd = 0;
    size_t m_nextShade = 0;
    // Ids whose commentRangeStart has been written. endsAt ignores the ends of all others, since
    // they are listed as unplaced instead.
    std::unordered_set<qint64> m_placed;
    // Ids whose start is written but whose end is not yet. Any left at finish get an empty range
    // at their start.
    std::unordered_map<qint64, qsizetype> m_startOffsets;  // out offset after each placed start
    std::vector<qint64> m_pendingEnds;
    Run m_run;
    bool m_inProperties = false;
    bool m_inText = false;
    bool m_textArrived = false;
    bool m_textPreserved = false;
    // Output offset and length of the open w:t start tag, so that xml:space can later be inserted
    // just before its '>'.
    qsizetype m_textTagOut = 0;
    qint64 m_textTagLength = 0;
    std::string m_textPrefix;
    // Removed comment marks: where the one being skipped started.
    bool m_skippingMark = false;
    bool m_skipInRun = false;
    qint64 m_skipStart = 0;
    // The point at the start of the document where the listing comment goes.
    int m_awaitDepth = -1;
    std::optional<qsizetype> m_startPoint;
    std::string m_startPrefix;
    // Output offset just after the body start tag, used when no anchorable paragraph was found.
    std::optional<qsizetype> m_bodyPoint;
};

// Skips every shade that ends at or before the unit. With a single shade {start 2, end 5, red},
// unit 4 gives red and unit 5 gives NoColour.
quint32 Marker::colourAt(qsizetype unit)
{
    const auto& shades = m_plan.shades;
    while (m_nextShade < shades.size() && shades[m_nextShade].end <= unit)
        ++m_nextShade;
    return m_nextShade < shades.size() && shades[m_nextShade].start <= unit ? shades[m_nextShade].rgb : NoColour;
}

// Takes every start not yet consumed at or before the unit, so starts passed over in between are
// not lost.
std::vector<qint64> Marker::startsAt(qsizetype unit)
{
    std::vector<qint64> ids;
    const auto& starts = m_plan.starts;
    while (m_nextStart < starts.size() && starts[m_nextStart].unit <= unit)
        ids.push_back(starts[m_nextStart++].id);
    return ids;
}

// Ends are only queued here; they are written before the next piece or at the end of the run or
// paragraph, so the range covers the unit just passed.
void Marker::endsAt(qsizetype unit)
{
    const auto& ends = m_plan.ends;
    while (m_nextEnd < ends.size() && ends[m_nextEnd].unit <= unit) {
        if (m_placed.contains(ends[m_nextEnd].id))
            m_pendingEnds.push_back(ends[m_nextEnd].id);
        ++m_nextEnd;
    }
}

// The recorded offset lies just after the mark, which is where finish puts an end mark that never
// found a place.
void Marker::writeStarts(const std::vector<qint64>& ids, const std::string& pre)
{
    const QByteArray tag = QByteArray::fromStdString(Qualified(pre, "commentRangeStart"));
    const QByteArray id = QByteArray::fromStdString(Qualified(pre, "id"));
    for (const qint64 comment : ids) {
        m_out += '<' + tag + ' ' + id + "=\"" + QByteArray::number(comment) + "\"/>";
        m_placed.insert(comment);
        m_startOffsets[comment] = m_out.size();
    }
}

// Word closes a comment with commentRangeEnd followed by a run holding its commentReference.
QByteArray Marker::endMarks(qint64 id, const std::string& pre) const
{
    const QByteArray idName = QByteArray::fromStdString(Qualified(pre, "id"));
    const QByteArray number = QByteArray::number(id);
    const QByteArray run = QByteArray::fromStdString(Qualified(pre, "r"));
    return '<' + QByteArray::fromStdString(Qualified(pre, "commentRangeEnd")) + ' ' + idName + "=\"" + number + "\"/><"
           + run + "><" + QByteArray::fromStdString(Qualified(pre, "commentReference")) + ' ' + idName + "=\"" + number
           + "\"/></" + run + '>';
}

void Marker::writeEnds(const std::string& pre)
{
    for (const qint64 id : m_pendingEnds) {
        m_out += endMarks(id, pre);
        // Closed comments leave m_startOffsets, so the ids left at finish are exactly those still
        // open.
        m_startOffsets.erase(id);
    }
    m_pendingEnds.clear();
}

// Without a colour, the original rPr bytes are reused unchanged, or nothing if there were none.
// Otherwise the rPr is rebuilt: a self-closing start tag is reopened, any existing Word property
// of the same kind is dropped, and the new one goes at its schema place. For a fill colour of
// 0x00A0F0, the hex digits "a0f0" are padded to "00A0F0".
QByteArray Marker::runProperties(quint32 colour) const
{
    const Run& run = m_run;
    if (colour == NoColour)
        return run.propertiesTag ? in(run.propertiesTag->offset, run.propertiesEnd).toByteArray() : QByteArray();
    const char* highlight = HighlightName(colour);
    const std::string kind = highlight ? "highlight" : "shd";
    QByteArray element = '<' + QByteArray::fromStdString(Qualified(run.prefix, kind)) + ' ';
    const QByteArray val = QByteArray::fromStdString(Qualified(run.prefix, "val"));
    if (highlight) {
        element += val + "=\"" + highlight + "\"/>";
    } else {
        element += val + "=\"clear\" " + QByteArray::fromStdString(Qualified(run.prefix, "color")) + "=\"auto\" "
                   + QByteArray::fromStdString(Qualified(run.prefix, "fill")) + "=\""
                   + QByteArray::number(colour, 16).rightJustified(6, '0').toUpper() + "\"/>";
    }
    const QByteArray name = QByteArray::fromStdString(Qualified(run.prefix, "rPr"));
    QByteArray properties;
    if (run.propertiesTag) {
        QByteArray open = in(run.propertiesTag->offset, run.propertiesTag->end()).toByteArray();
        // A self-closing rPr such as <w:rPr /> loses "/>" and its trailing blanks, becoming
        // <w:rPr>, so that children can follow.
        if (open.endsWith("/>")) {
            open.chop(2);
            while (open.endsWith(' ') || open.endsWith('\t') || open.endsWith('\n') || open.endsWith('\r'))
                open.chop(1);
            open += '>';
        }
        properties = open;
    } else {
        properties = '<' + name + '>';
    }
    const int rank = PropertyRank(kind);
    bool placed = false;
    for (const PropertyChild& child : run.properties) {
        if (child.word && child.local == kind)
            continue;
        if (!placed && child.word && PropertyRank(child.local) > rank) {
            properties += element;
            placed = true;
        }
        properties += in(child.start, child.end);
    }
    if (!placed)
        properties += element;
    return properties + "</" + name + '>';
}

// Inside text, the new w:t is always marked to preserve spaces, because the split may leave blanks
// at its edges.
void Marker::openPiece(quint32 colour, bool inText)
{
    m_out += in(m_run.tag.offset, m_run.tag.end());
    m_out += runProperties(colour);
    m_run.colour = colour;
    if (inText) {
        const QByteArray tag =
            '<' + QByteArray::fromStdString(Qualified(m_textPrefix, "t")) + " xml:space=\"preserve\">";
        m_textTagOut = m_out.size();
        m_textTagLength = tag.size();
        m_textPreserved = true;
        m_out += tag;
    }
}

// The first write of a pending run. Queued ends and new starts go before the run's start tag, so
// marks stand between runs, not inside one. The run is then written with its colour, followed by
// the bytes after its properties up to `at`, less any removed marks recorded as skips.
void Marker::flushRun(qint64 at, const std::vector<qint64>& starts, quint32 colour)
{
    writeEnds(m_run.prefix);
    writeStarts(starts, m_run.prefix);
    openPiece(colour, false);
    // What follows the properties inside the run, without the marks taken out.
    qint64 from = m_run.propertiesTag ? m_run.propertiesEnd : m_run.tag.end();
    for (const XmlSpan& skip : m_run.skips) {
        if (skip.offset >= from) {
            m_out += in(from, skip.offset);
            from = skip.end();
        }
    }
    m_out += in(from, std::max(from, at));
    // The later of the two, so bytes already written from the skips' gaps are not copied a second
    // time.
    m_copied = std::max(from, at);
    m_run.pending = false;
    m_run.content = true;
}

// Called at a unit that may need marks or a new colour, with `at` the input byte offset of that
// unit. If nothing changes, the current piece simply continues. Otherwise the open w:t and run are
// closed at `at`, queued ends and new starts are written between them, and a copy of the run is
// opened. With "ab cd" and a start at unit 3, the first piece ends with "ab ".
void Marker::arrive(qsizetype unit, qint64 at, bool inText)
{
    const std::vector<qint64> starts = startsAt(unit);
    const quint32 colour = colourAt(unit);
    if (m_run.pending) {
        flushRun(at, starts, colour);
        return;
    }
    if (starts.empty() && m_pendingEnds.empty() && colour == m_run.colour)
        return;
    copyTo(at);
    if (inText) {
        if (!m_textPreserved) {
            // The first half keeps its blanks too.
            m_out.insert(m_textTagOut + m_textTagLength - 1, " xml:space=\"preserve\"");
            m_textPreserved = true;
        }
        m_out += "</" + QByteArray::fromStdString(Qualified(m_textPrefix, "t")) + '>';
    }
    m_out += "</" + QByteArray::fromStdString(Qualified(m_run.prefix, "r")) + '>';
    writeEnds(m_run.prefix);
    writeStarts(starts, m_run.prefix);
    openPiece(colour, inText);
}

// No mark can stand on this unit, so its starts become unplaced. Its ends stay queued and are
// written at the next point where a mark may stand.
void Marker::unanchored(qsizetype unit)
{
    for (const qint64 id : startsAt(unit))
        unplaced.push_back(id);
    endsAt(unit);
}

void Marker::start(const DocxStep& step)
{
    ++m_depth;
    // The awaited paragraph's first child other than its pPr. The listing comment is to go before
    // it, because pPr must stay first in a paragraph.
    if (m_awaitDepth >= 0 && m_depth == m_awaitDepth + 1 && step.role != DocxRole::ParagraphProperties) {
        copyTo(step.span.offset);
        m_startPoint = m_out.size();
        m_awaitDepth = -1;
    }
    // Only direct children of the current run; elements nested deeper belong to that child.
    const bool inRun = m_run.active && m_depth == m_run.depth + 1;
    switch (step.role) {
    case DocxRole::Document: prefix = std::string(step.prefix); return;
    case DocxRole::Body:
        // Copies through the body start tag, so the fallback point lies just inside the body.
        copyTo(step.span.end());
        m_bodyPoint = m_out.size();
        return;
    case DocxRole::Paragraph:
        if (step.anchorable && !m_startPoint && m_awaitDepth < 0) {
            m_awaitDepth = m_depth;
            m_startPrefix = std::string(step.prefix);
        }
        return;
    case DocxRole::Run:
        if (step.anchorable) {
            // Copies up to the run's start tag but not the tag itself: openPiece writes the tag
            // once the run has content. A run that is not anchorable is copied as plain bytes.
            copyTo(step.span.offset);
            m_run = Run();
            m_run.active = true;
            m_run.depth = m_depth;
            m_run.tag = step.span;
            m_run.prefix = std::string(step.prefix);
        }
        return;
    case DocxRole::RunProperties:
        if (inRun && m_run.pending) {
            m_run.propertiesTag = step.span;
            m_inProperties = true;
        }
        return;
    case DocxRole::CommentMark:
        if (m_plan.removed.contains(step.commentId)) {
            m_skippingMark = true;
            m_skipStart = step.span.offset;
            // In a pending run nothing has been written yet, so the mark is recorded as a skip for
            // flushRun. Elsewhere the output is brought up to the mark, and end then jumps
            // m_copied past it.
            m_skipInRun = inRun && m_run.pending;
            if (!m_skipInRun)
                copyTo(step.span.offset);
            return;
        }
        break;
    case DocxRole::Text:
        if (inRun && step.anchorable) {
            const qint64 end = step.span.end();
            // A w:t counts as empty when it is self-closing or its end tag follows at once; it has
            // no unit to split at.
            const bool empty = m_in.substr(size_t(step.span.offset), size_t(step.span.length)).ends_with("/>")
                               || m_in.substr(size_t(end), 2) == "</";
            m_textPrefix = std::string(step.prefix);
            if (!empty)
                arrive(step.position, step.span.offset, false);
            else if (m_run.pending)
                flushRun(step.span.offset, {}, NoColour);
            copyTo(end);
            m_inText = true;
            // Tells units that its first unit has already been handled here.
            m_textArrived = true;
            // The tag was just copied, so it ends the output; its position lets arrive add
            // xml:space to it later.
            m_textTagOut = m_out.size() - step.span.length;
            m_textTagLength = step.span.length;
            m_textPreserved = m_in.substr(size_t(step.span.offset), size_t(step.span.length)).find("xml:space")
                              != std::string_view::npos;
            return;
        }
        break;
    case DocxRole::Item:
        if (inRun && step.anchorable) {
            // Marks and colour changes go before a run item such as a tab, which has no inner text
            // to split.
            arrive(step.position, step.span.offset, false);
            return;
        }
        break;
    case DocxRole::Skipped:
        if (m_inProperties && m_depth == m_run.depth + 2) {
            // The span covers only the start tag; end widens it to the whole child.
            m_run.properties.push_back({std::string(step.local), step.word, step.span.offset, step.span.end()});
            return;
        }
        break;
    default: break;
    }
    // Any other content of a run written as it is.
    if (inRun && m_run.pending)
        flushRun(step.span.offset, {}, NoColour);
}

void Marker::end(const DocxStep& step)
{
    const bool inRun = m_run.active && m_depth == m_run.depth + 1;
    switch (step.role) {
    case DocxRole::CommentMark:
        if (m_skippingMark) {
            m_skippingMark = false;
            // The span runs from the mark's start tag to the end of its end tag.
            if (m_skipInRun)
                m_run.skips.push_back({m_skipStart, step.span.end() - m_skipStart});
            else
                m_copied = step.span.end();
        }
        break;
    case DocxRole::Skipped:
        if (m_inProperties && m_depth == m_run.depth + 2 && !m_run.properties.empty())
            m_run.properties.back().end = step.span.end();
        break;
    case DocxRole::RunProperties:
        if (inRun && m_inProperties) {
            m_run.propertiesEnd = step.span.end();
            m_inProperties = false;
        }
        break;
    case DocxRole::Text:
        if (inRun)
            m_inText = false;
        break;
    case DocxRole::Run:
        if (m_run.active && m_depth == m_run.depth) {
            // A run never flushed but with skips held nothing kept but its properties, so it is
            // dropped whole. A run never flushed and without skips is copied later as plain bytes.
            if (m_run.pending && !m_run.skips.empty())
                m_copied = step.span.end();  // a run that held only taken-out marks
            else if (!m_run.pending) {
                copyTo(step.span.end());
                // Ends reached in the run's last unit go right after the run.
                writeEnds(m_run.prefix);
            }
            m_run = Run();
        }
        break;
    case DocxRole::Paragraph:
        if (step.anchorable) {
            // If the awaited paragraph had no child but its pPr, the listing comment goes just
            // before its end tag.
            copyTo(step.span.offset);
            if (m_awaitDepth == m_depth) {
                m_startPoint = m_out.size();
                m_awaitDepth = -1;
            }
            // Comments still open close at the paragraph's end.
            writeEnds(std::string(step.prefix));
        }
        break;
    default: break;
    }
    --m_depth;
}

void Marker::units(QStringView units, std::string_view utf8, const DocxStep& step)
{
    const qsizetype first = step.position;
    if (step.role == DocxRole::Text && step.anchorable && m_run.active && m_inText) {
        // True when the input bytes are the plain UTF-8 of the units, with no entities or
        // character references. Only then can a byte offset be found for each unit. For "aé€" the
        // units start at +0, +1 and +3.
        const bool literal = qint64(utf8.size()) == step.span.length
                             && std::memcmp(m_in.data() + step.span.offset, utf8.data(), utf8.size()) == 0;
        qint64 at = step.span.offset;
        for (qsizetype i = 0; i < units.size(); ++i) {
            const char16_t unit = units[i].unicode();
            // A second units call for the same w:t has no earlier arrive, so its first unit
            // arrives here.
            if (i == 0 && !m_textArrived)
                arrive(first, at, true);
            else if (i > 0 && literal && !QChar::isLowSurrogate(unit))
                arrive(first + i, at, true);
            else if (i > 0)
                unanchored(first + i);
            m_textArrived = false;
            // Queued after the unit's own arrive, so the end is written at the following split or
            // at the end of the run.
            endsAt(first + i);
            at += literal ? Utf8Length(unit) : 0;
        }
        return;
    }
    // Only the first unit of an anchorable item can close comments; the item's other units, and
    // text outside running text (such as field results), cannot hold a mark.
    const bool item = step.role == DocxRole::Item && step.anchorable && m_run.active;
    for (qsizetype i = 0; i < units.size(); ++i) {
        if (item && i == 0)
            endsAt(first);
        else
            unanchored(first + i);
    }
}

// Runs only after a parse without failure, with every element already seen.
void Marker::finish()
{
    copyTo(qint64(m_in.size()));
    // Places past the end of the text were never met.
    for (; m_nextStart < m_plan.starts.size(); ++m_nextStart)
        unplaced.push_back(m_plan.starts[m_nextStart].id);
    // Insertions at points already written, from the last point back.
    std::vector<std::pair<qsizetype, QByteArray>> inserts;
    // A comment whose end never met a place for a mark (the rest of the
    // document was a field result) ends where it starts.
    for (const qint64 id : m_pendingEnds) {
        // Such a comment gets its end marks right after its start mark, giving an empty range.
        if (const auto at = m_startOffsets.find(id); at != m_startOffsets.end())
            inserts.emplace_back(at->second, endMarks(id, prefix));
    }
    m_pendingEnds.clear();
    if (m_plan.startComment || !unplaced.empty()) {
        // Uses the awaited paragraph's prefix when it was found, else the document's. Without a
        // body either, the comment is not written and startMarked stays false.
        const std::string pre = m_startPoint ? m_startPrefix : prefix;
        const qint64 id = m_plan.startId;
        QByteArray marks = '<' + QByteArray::fromStdString(Qualified(pre, "commentRangeStart")) + ' '
                           + QByteArray::fromStdString(Qualified(pre, "id")) + "=\"" + QByteArray::number(id) + "\"/>"
                           + endMarks(id, pre);
        if (m_startPoint) {
            inserts.emplace_back(*m_startPoint, marks);
            startMarked = true;
        } else if (m_bodyPoint) {
            const QByteArray p = QByteArray::fromStdString(Qualified(pre, "p"));
            inserts.emplace_back(*m_bodyPoint, '<' + p + '>' + marks + "</" + p + '>');
            startMarked = true;
        }
    }
    // Applied from the highest offset down, so each insertion leaves the offsets still to come
    // valid.
    std::stable_sort(inserts.begin(), inserts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [at, bytes] : inserts)
        m_out.insert(at, bytes);
}

}  // namespace

DocxMarked MarkDocument(std::string_view xml, const DocxMarkPlan& plan)
{
    DocxMarked marked;
    const auto size = static_cast<qsizetype>(xml.size());
    // Leaves room of one eighth more, plus a fixed margin, for added marks and split runs, to cut
    // reallocation.
    marked.xml.reserve(size + size / 8 + 4096);
    Marker marker(xml, plan, marked.xml);
    DocxWalk walk(marker);
    marked.failure = ParseXml(walk, QString::fromLatin1("word/document.xml"), xml);
    // On a parse failure the partial output is discarded, and finish is never called.
    if (marked.failure) {
        marked.xml.clear();
        return marked;
    }
    marker.finish();
    marked.unplaced = std::move(marker.unplaced);
    marked.startMarked = marker.startMarked;
    // Copies the walk's namespace and encoding, and the prefix seen by Marker, into the result for
    // the caller.
    marked.wordNamespace = std::string(walk.wordNamespace());
    marked.prefix = marker.prefix;
    marked.encoding = walk.encoding();
    return marked;
}

}  // namespace vorlane
