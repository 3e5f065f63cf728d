#pragma once

#include "documents/DocumentRead.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string_view>

namespace vorlane {

// The XML parser's own memory (its buffer, the names it has met, the
// elements open at once) is held under this many bytes. A document that needs
// more, such as one tag of megabytes, a nesting of a hundred thousand levels
// or millions of different names, is refused as TooLarge; no real document
// comes near (a Word body needs well under 1 MiB).
inline constexpr std::size_t XmlParserMemoryBudget = std::size_t(16) * 1024 * 1024;

// Where an event's markup lies in the bytes fed so far.
struct XmlSpan final {
    qint64 offset = 0;
    qint64 length = 0;  // 0 for the end of an element written as <a/>
    qint64 end() const { return offset + length; }
};

// A name as written, split by its namespace: `uri` is empty for a name in no
// namespace, `prefix` empty for a default namespace.
struct XmlName final {
    std::string_view uri;
    std::string_view local;
    std::string_view prefix;
    bool is(std::string_view namespaceUri, std::string_view localName) const
    {
        return local == localName && uri == namespaceUri;
    }
};

// The attributes of a start tag, as the parser hands them over.
class XmlAttributes final {
public:
    explicit XmlAttributes(const char** pairs) : m_pairs(pairs) {}
    // The value of the attribute `local` in `uri` (empty: in no namespace).
    std::optional<std::string_view> value(std::string_view uri, std::string_view local) const;

private:
    const char** m_pairs;
};

// What the stream reports, in document order. Texts are UTF-8, valid, with
// references replaced and line ends made LF.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void startElement(const XmlName& name, const XmlAttributes& attributes, XmlSpan tag) = 0;
    virtual void endElement(const XmlName& name, XmlSpan tag) = 0;
    // Character data, in one or more pieces per text node. A piece whose
    // span is exactly its UTF-8 was written literally; a reference or a
    // CR LF comes as a piece of its own.
    virtual void characters(std::string_view utf8, XmlSpan source) = 0;
    // The encoding the XML declaration names, when it names one.
    virtual void declaredEncoding(std::string_view) {}
};

// A namespace-aware, streaming parse of one XML part of a document (expat
// behind one class): fed in pieces, it reports events to a handler and never
// holds the document. Refused, as a DocumentRead failure naming `part`:
//  - a DTD (Word writes none; its entities are how XML bombs work): Damaged;
//  - a NUL character, written or as a reference: NotText, with its offset;
//  - bytes not valid in the part's encoding: InvalidBytes, with the offset;
//  - any other fault of the XML: Damaged, with the offset;
//  - more parser memory than XmlParserMemoryBudget: TooLarge.
class XmlStream final {
public:
    XmlStream(XmlHandler& handler, QString part, std::size_t memoryBudget = XmlParserMemoryBudget);
    ~XmlStream();
    XmlStream(const XmlStream&) = delete;
    XmlStream& operator=(const XmlStream&) = delete;

    // Parses the next piece; `last` ends the part. False once the stream
    // has failed (or was stopped): failure() says why.
    bool feed(const char* data, qsizetype size, bool last);
    // Stops the parse from inside a handler with `why`; nothing more is reported.
    void stop(DocumentRead why);
    const std::optional<DocumentRead>& failure() const { return m_failure; }

private:
    struct Parser;
    std::optional<DocumentRead> failureOf(const char* data, qsizetype size);

    XmlHandler& m_handler;
    QString m_part;
    std::optional<DocumentRead> m_failure;
    qint64 m_fed = 0;
    Parser* m_parser;
};

// Parses all of `bytes` as one part; the failure, if any.
std::optional<DocumentRead> ParseXml(XmlHandler& handler, const QString& part, std::string_view bytes);

}  // namespace vorlane
