/*
 * Turns the parse events of word/document.xml into the text units of the body and reports each
 * element it keeps to a DocxWalkSink, with the unit position where it stands. startElement and
 * endElement keep a stack of open elements by role. A skip depth lets whole subtrees pass
 * unreported, and counters of open runs, fields and closed contexts (alternate content, simple
 * fields) decide which steps are anchorable. Units come from w:t character data, run items such as
 * tabs and breaks, and paragraph, cell and row ends. m_position counts them in UTF-16 code units,
 * and m_last keeps the last one so a cell or row end can replace it.
 */
#include "documents/DocxWalk.h"

#include <charconv>

namespace vorlane {

namespace {

constexpr std::string_view CompatibilityNamespace = "http://schemas.openxmlformats.org/markup-compatibility/2006";

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Elements whose content is no text of the document: properties, deleted
// and moved-away text, field instructions, references to other parts.
bool SkipsContent(std::string_view local)
{
    // Matched on the local name alone: any name ending in Pr, such as sectPr or tblPr, is skipped
    // here, while rPr in a run and pPr in a paragraph are caught earlier in startElement.
    return EndsWith(local, "Pr") || EndsWith(local, "PrEx") || EndsWith(local, "PrChange") || local == "del"
           || local == "moveFrom" || local == "delText" || local == "instrText" || local == "delInstrText"
           || local == "footnoteReference" || local == "endnoteReference";
}

// The unit an element of a run stands for, or 0.
char16_t ItemUnit(std::string_view local)
{
    if (local == "tab" || local == "ptab")
        return u'\t';
    if (local == "br" || local == "cr")
        return u'\n';
    if (local == "noBreakHyphen")
        return u'-';
    return 0;
}

// The character of a w:sym, or 0. A symbol font's character stays the
// private-use code Word stores: its meaning depends on the font.
char32_t SymbolCharacter(std::optional<std::string_view> code)
{
    if (!code)
        return 0;
    unsigned long value = 0;
    // Parsed as hex and whole: "00E9" gives 0xE9, while "12G", an empty code, zero, a surrogate or
    // anything past 0x10FFFF give 0.
    const auto [end, error] = std::from_chars(code->data(), code->data() + code->size(), value, 16);
    if (error != std::errc() || end != code->data() + code->size() || value == 0 || value > 0x10FFFF
        || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return static_cast<char32_t>(value);
}

qint64 CommentId(std::optional<std::string_view> id)
{
    if (!id)
        return -1;
    qint64 value = -1;
    // Parsed as decimal and whole; "-3" parses but is refused, so -1 always means no usable id.
    const auto [end, error] = std::from_chars(id->data(), id->data() + id->size(), value);
    return error == std::errc() && end == id->data() + id->size() && value >= 0 ? value : -1;
}

}  // namespace

DocxStep DocxWalk::step(DocxRole role, bool anchorable, XmlSpan span, const XmlName& name) const
{
    DocxStep step;
    step.role = role;
    step.anchorable = anchorable;
    step.position = m_position;
    step.span = span;
    step.prefix = name.prefix;
    step.local = name.local;
    // `word` tells the sink whether the element is in the namespace the document's root used.
    step.word = name.uri == m_word;
    return step;
}

bool DocxWalk::anchorableHere() const
{
    // Nothing is anchorable while a field is between its begin and end, or inside alternate
    // content or a simple field.
    return m_fields == 0 && m_closedContexts == 0;
}

void DocxWalk::addUnit(char16_t unit, DocxStep at)
{
    at.position = m_position;
    m_sink.units(QStringView(&unit, 1), {}, at);
    ++m_position;
    m_last = unit;
}

// Replacing leaves m_position unchanged. Cells "a" and "b" in one row: "a\n" becomes "a\t", then
// "a\tb\t", and the row's end makes it "a\tb\n".
void DocxWalk::endWith(char16_t replaced, char16_t unit, const DocxStep& at)
{
    if (m_last == replaced) {
        m_sink.replaceLast(unit);
        m_last = unit;
    } else {
        addUnit(unit, at);
    }
}

void DocxWalk::startElement(const XmlName& name, const XmlAttributes& attributes, XmlSpan tag)
{
    // Inside a skipped subtree only the depth is counted, so the matching end tag can be found.
    if (m_skipDepth > 0) {
        ++m_skipDepth;
        return;
    }
    if (!m_rootSeen) {
        m_rootSeen = true;
        // A root that is no document of either namespace makes the whole part skipped; sawBody
        // then stays false, and the reader reports no body.
        if (!(name.is(WordNamespace, "document") || name.is(StrictWordNamespace, "document"))) {
            m_skipDepth = 1;
            return;
        }
        m_word = name.uri == WordNamespace ? WordNamespace : StrictWordNamespace;
        m_open.push_back({DocxRole::Document, false, false});
        m_sink.start(step(DocxRole::Document, false, tag, name));
        return;
    }
    const bool word = name.uri == m_word;
    if (!m_inBody) {
        // Of the root's children only w:body is read.
        if (m_open.size() == 1 && word && name.local == "body") {
            m_inBody = true;
            m_sawBody = true;
            m_open.push_back({DocxRole::Body, false, false});
            m_sink.start(step(DocxRole::Body, false, tag, name));
        } else {
            m_skipDepth = 1;
        }
        return;
    }

    const DocxRole parent = m_open.back().role;
    // Skipped elements that get a step are still pushed, so their end pops them and the sink sees
    // a matching end.
    const auto skip = [&](DocxRole role, DocxStep at) {
        m_skipDepth = 1;
        m_sink.start(at);
        m_open.push_back({role, false, false});
    };
    if (parent == DocxRole::RunProperties) {
        skip(DocxRole::Skipped, step(DocxRole::Skipped, false, tag, name));
        return;
    }
    if (!word) {
        // Of markup-compatibility content only Fallback is dropped, so the Choice is read;
        // AlternateContent counts as a closed context while open, and any other foreign element
        // passes through as Other.
        if (name.uri == CompatibilityNamespace && name.local == "Fallback") {
            skip(DocxRole::Skipped, step(DocxRole::Skipped, false, tag, name));
            return;
        }
        const bool closed = name.uri == CompatibilityNamespace && name.local == "AlternateContent";
        m_closedContexts += closed ? 1 : 0;
        m_open.push_back({DocxRole::Other, false, closed});
        m_sink.start(step(DocxRole::Other, false, tag, name));
        return;
    }

    const std::string_view local = name.local;
    // Units of the document's own running text: directly in a run that is
    // itself in no field result, text box or alternate content.
    const bool runText = parent == DocxRole::Run && m_runs == 1 && m_open.back().anchorable && anchorableHere();
    // Comment marks are reported with their id (-1 when missing or not a number) and skip their
    // content.
    if (local == "commentRangeStart" || local == "commentRangeEnd" || local == "commentReference") {
        DocxStep at = step(DocxRole::CommentMark, false, tag, name);
        at.commentId = CommentId(attributes.value(name.uri, "id"));
        at.reference = local == "commentReference";
        skip(DocxRole::CommentMark, at);
        return;
    }
    // Run properties are pushed without a skip; each child is then skipped by the run-properties
    // check above.
    if (local == "rPr" && parent == DocxRole::Run) {
        m_open.push_back({DocxRole::RunProperties, false, false});
        m_sink.start(step(DocxRole::RunProperties, false, tag, name));
        return;
    }
    if (local == "pPr" && parent == DocxRole::Paragraph) {
        skip(DocxRole::ParagraphProperties, step(DocxRole::ParagraphProperties, false, tag, name));
        return;
    }
    // A begin raises the count of open fields and an end lowers it, never below zero; the fldChar
    // itself is then skipped.
    if (local == "fldChar") {
        const std::optional<std::string_view> type = attributes.value(name.uri, "fldCharType");
        if (type == "begin")
            ++m_fields;
        else if (type == "end" && m_fields > 0)
            --m_fields;
    }
    if (SkipsContent(local) || local == "fldChar") {
        skip(DocxRole::Skipped, step(DocxRole::Skipped, false, tag, name));
        return;
    }
    if (local == "t") {
        m_open.push_back({DocxRole::Text, runText, false});
        m_sink.start(step(DocxRole::Text, runText, tag, name));
        return;
    }
    char16_t unit = ItemUnit(local);
    char32_t symbol = 0;
    if (local == "sym")
        symbol = SymbolCharacter(attributes.value(name.uri, "char"));
    // A w:sym whose code is refused still opens an Item step but adds no unit.
    if (unit != 0 || local == "sym") {
        const DocxStep at = step(DocxRole::Item, runText, tag, name);
        m_open.push_back({DocxRole::Item, runText, false});
        m_sink.start(at);
        if (unit != 0) {
            addUnit(unit, at);
        } else if (symbol != 0) {
            // A character past U+FFFF gives two units, so the position grows by two and m_last is
            // the second of the pair.
            const QString units = QString::fromUcs4(&symbol, 1);
            m_sink.units(units, {}, at);
            m_position += units.size();
            m_last = units.back().unicode();
        }
        // Nothing inside an item is read.
        m_skipDepth = 1;
        return;
    }
    DocxRole role = DocxRole::Other;
    bool anchorable = false;
    bool closed = false;
    if (local == "p") {
        role = DocxRole::Paragraph;
        // A paragraph or run inside another run is never anchorable; m_runs counts the runs open
        // now.
        anchorable = m_runs == 0 && anchorableHere();
    } else if (local == "r") {
        role = DocxRole::Run;
        anchorable = m_runs == 0 && anchorableHere();
        ++m_runs;
    } else if (local == "tc") {
        role = DocxRole::TableCell;
    } else if (local == "tr") {
        role = DocxRole::TableRow;
    } else if (local == "fldSimple") {
        // Text of a simple field is read but is not anchorable until the field closes.
        closed = true;
        ++m_closedContexts;
    }
    m_open.push_back({role, anchorable, closed});
    m_sink.start(step(role, anchorable, tag, name));
}

void DocxWalk::endElement(const XmlName& name, XmlSpan tag)
{
    // Still inside a skipped subtree, so only the depth goes down.
    if (m_skipDepth > 1) {
        --m_skipDepth;
        return;
    }
    if (m_skipDepth == 1) {
        m_skipDepth = 0;
        // Inside the body every skipped element was a step; outside it none.
        if (!m_inBody)
            return;
        const Open open = m_open.back();
        m_open.pop_back();
        m_sink.end(step(open.role, open.anchorable, tag, name));
        return;
    }
    // End tags with nothing open, such as after the root has closed, are ignored.
    if (m_open.empty())
        return;
    const Open open = m_open.back();
    m_open.pop_back();
    const DocxStep at = step(open.role, open.anchorable, tag, name);
    switch (open.role) {
    case DocxRole::Paragraph: addUnit(u'\n', at); break;
    // A cell's end turns its last paragraph's break into the tab after it,
    // a row's end the last cell's tab into the break after it.
    case DocxRole::TableCell: endWith(u'\n', u'\t', at); break;
    case DocxRole::TableRow: endWith(u'\t', u'\n', at); break;
    case DocxRole::Run: --m_runs; break;
    case DocxRole::Body: m_inBody = false; break;
    default: break;
    }
    // An element that opened a closed context gives it back here.
    if (open.field)
        --m_closedContexts;
    m_sink.end(at);
}

void DocxWalk::characters(std::string_view utf8, XmlSpan source)
{
    // Character data counts only directly inside a w:t; text between other elements is dropped.
    if (m_skipDepth > 0 || m_open.empty() || m_open.back().role != DocxRole::Text)
        return;
    // One UTF-8 byte never gives more than one UTF-16 code unit.
    m_buffer.resize(static_cast<qsizetype>(utf8.size()));
    QChar* end = m_decoder.appendToBuffer(m_buffer.data(), QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    const qsizetype length = end - m_buffer.constData();
    // When nothing was decoded, nothing is reported, so the sink never sees an empty piece.
    if (length == 0)
        return;
    const DocxStep at = step(DocxRole::Text, m_open.back().anchorable, source, {});
    // The sink gets the decoded units along with the UTF-8 bytes they came from and their span in
    // the source.
    m_sink.units(QStringView(m_buffer.constData(), length), utf8, at);
    m_position += length;
    m_last = m_buffer.at(length - 1).unicode();
}

}  // namespace vorlane
