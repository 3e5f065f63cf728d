#pragma once

#include "documents/XmlStream.h"

#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

// The namespaces of WordprocessingML, transitional and strict.
inline constexpr std::string_view WordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr std::string_view StrictWordNamespace = "http://purl.oclc.org/ooxml/wordprocessingml/main";

// What an element of the document body is to its text.
enum class DocxRole : std::uint8_t {
    Document,             // the root, outside the body
    Body,                 // w:body
    Paragraph,            // w:p: ends its line
    ParagraphProperties,  // w:pPr
    Run,                  // w:r
    RunProperties,        // w:rPr of a run; its children are steps, Skipped
    Text,                 // w:t: its character data is text
    Item,                 // w:tab, w:br, w:sym, ...: one unit of text of its own
    TableCell,            // w:tc
    TableRow,             // w:tr
    CommentMark,          // w:commentRangeStart, w:commentRangeEnd, w:commentReference
    Skipped,              // no text of the document, nor anything inside: properties, deleted
                          // text, field instructions, the fallback copy of alternate content
    Other,                // read through
};

// One step of the walk. `position` counts the units of text (UTF-16 code
// units of DocumentRead::text) before it. `anchorable` says whether a mark
// may stand here: for a Run, Text or Item, that its text is the document's
// own running text (not inside a field result, a text box or another run,
// or alternate content); for a Paragraph, that a mark may end it.
struct DocxStep final {
    DocxRole role = DocxRole::Other;
    bool anchorable = false;
    qsizetype position = 0;
    XmlSpan span;
    std::string_view prefix;  // of the element, as written
    std::string_view local;   // its name without the prefix
    bool word = false;        // whether the element is in the Word namespace
    // CommentMark: the comment's w:id (-1 when missing or not a number), and
    // whether it is the reference.
    qint64 commentId = -1;
    bool reference = false;
};

// What a walk reports. A reader collects the units; an annotator also
// copies and marks the XML around them.
class DocxWalkSink {
public:
    virtual ~DocxWalkSink() = default;
    virtual void start(const DocxStep&) {}
    virtual void end(const DocxStep&) {}
    // Units of text at step.position. For a Text step: a piece of its
    // character data, `utf8` and step.span its bytes; for an Item: its unit,
    // right after start(); for a Paragraph or a TableRow or TableCell end: the
    // break or tab, right before end().
    virtual void units(QStringView units, std::string_view utf8, const DocxStep& step) = 0;
    // A table cell's or row's end turns the unit just reported into `unit`
    // instead of adding one.
    virtual void replaceLast(char16_t unit) = 0;
};

// The one reading of word/document.xml, shared by the reader (DocxReader.h
// says what text it gives) and the annotator: an XmlHandler that classifies
// the body's elements, counts the text's units and tells the sink.
class DocxWalk final : public XmlHandler {
public:
    explicit DocxWalk(DocxWalkSink& sink) : m_sink(sink) {}

    // Set before feeding, so that a handler can stop the stream.
    void setStream(XmlStream* stream) { m_stream = stream; }
    // True once the root was a w:document holding a w:body.
    bool sawBody() const { return m_sawBody; }
    // The namespace of the root's Word elements (transitional or strict).
    std::string_view wordNamespace() const { return m_word; }
    qsizetype position() const { return m_position; }

    void startElement(const XmlName& name, const XmlAttributes& attributes, XmlSpan tag) override;
    void endElement(const XmlName& name, XmlSpan tag) override;
    void characters(std::string_view utf8, XmlSpan source) override;
    void declaredEncoding(std::string_view encoding) override { m_encoding = std::string(encoding); }
    // The encoding the XML declaration names; empty when it names none.
    const std::string& encoding() const { return m_encoding; }

private:
    struct Open final {
        DocxRole role;
        bool anchorable;
        bool field;  // a w:fldSimple or alternate content: no anchors inside
    };
    DocxStep step(DocxRole role, bool anchorable, XmlSpan span, const XmlName& name) const;
    void addUnit(char16_t unit, DocxStep at);
    bool anchorableHere() const;
    // Ends a cell or row: the last unit becomes `unit` when it is `replaced`, else `unit` is added.
    void endWith(char16_t replaced, char16_t unit, const DocxStep& at);

    DocxWalkSink& m_sink;
    XmlStream* m_stream = nullptr;
    std::vector<Open> m_open;
    qsizetype m_skipDepth = 0;  // > 0: inside a Skipped element, this many levels deep
    qsizetype m_position = 0;
    char16_t m_last = 0;       // the last unit reported, 0 before the first
    int m_runs = 0;            // runs open
    int m_fields = 0;          // complex fields begun and not ended
    int m_closedContexts = 0;  // open w:fldSimple and mc:AlternateContent elements
    bool m_inBody = false;
    bool m_sawBody = false;
    bool m_rootSeen = false;
    std::string_view m_word = WordNamespace;
    std::string m_encoding;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QString m_buffer;
};

}  // namespace vorlane
