/*
 * Wraps expat as a namespace-aware streaming parser whose allocations are charged to a per-stream
 * byte budget, turning parser events into XmlHandler calls and parser errors into DocumentRead
 * failures. The constructor creates the parser with the counting allocator hooks and installs the
 * callbacks. Each call into expat (create, parse, free) runs inside a Counting scope that names
 * this stream's MemoryCount in the thread-local g_count, so every allocation expat makes is
 * charged to it. A handler may call stop to record a reason and halt expat; otherwise a parse
 * error is classified by failureOf from the bytes where expat stopped. m_fed counts the bytes
 * already accepted, which maps expat's absolute byte index into the piece at hand.
 */
#include "documents/XmlStream.h"

#include <expat.h>

#include <QByteArray>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace vorlane {

namespace {

// Expat names come as "uri\x01local\x01prefix" (or "local" alone); the
// separator cannot occur in an XML name or a namespace name.
constexpr char Separator = '\x01';

// With namespace triplets on, "u\x01p\x01w" gives uri "u", local "p", prefix "w"; two parts give a
// name in a default namespace, one part a name in no namespace. The views point into `name` and
// live only as long as it.
XmlName SplitName(const char* name)
{
    const std::string_view all(name);
    const std::size_t first = all.find(Separator);
    if (first == std::string_view::npos)
        return {{}, all, {}};
    const std::size_t second = all.find(Separator, first + 1);
    if (second == std::string_view::npos)
        return {all.substr(0, first), all.substr(first + 1), {}};
    return {all.substr(0, first), all.substr(first + 1, second - first - 1), all.substr(second + 1)};
}

// The memory of one parser, counted through expat's allocator hooks. The
// hooks take no context, so the parser being called is named per thread.
struct MemoryCount final {
    // Bytes the parser may hold at once.
    std::size_t budget = 0;
    // Bytes currently held by blocks allocated while this count was named.
    std::size_t used = 0;
    // Set when a request was refused for the budget, so failureOf can tell the budget from a real
    // allocation failure.
    bool exceeded = false;
};
// Null outside any Counting scope: allocations then go uncounted.
thread_local MemoryCount* g_count = nullptr;

// Each block carries its size in front of it.
constexpr std::size_t Header = alignof(std::max_align_t);

// The room left is budget - min(budget, used), so it is 0 rather than wrapping when used has
// passed the budget. Example: budget 16 MiB, used 15.5 MiB, a 1 MiB request exceeds the 0.5 MiB
// left and is refused. The block keeps its size in a Header of alignof(max_align_t) bytes, so the
// pointer handed back stays aligned as malloc's is.
void* CountedMalloc(std::size_t size)
{
    MemoryCount* count = g_count;
    if (count && size > count->budget - std::min(count->budget, count->used)) {
        count->exceeded = true;
        return nullptr;
    }
    auto* block = static_cast<unsigned char*>(std::malloc(size + Header));
    if (!block)
        return nullptr;
    std::memcpy(block, &size, sizeof size);
    if (count)
        count->used += size;
    return block + Header;
}

// The size read from the header is subtracted, clamped at zero, so a block charged to another
// count or to none cannot make used wrap.
void CountedFree(void* pointer)
{
    if (!pointer)
        return;
    auto* block = static_cast<unsigned char*>(pointer) - Header;
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    if (g_count)
        g_count->used -= std::min(size, g_count->used);
    std::free(block);
}

// Only growth is checked against the budget; shrinking is always let through. Example: old 100,
// new 300, 150 left: 200 > 150, so it is refused and the old block stays as it was. On success
// used swaps the old size for the new.
void* CountedRealloc(void* pointer, std::size_t size)
{
    if (!pointer)
        return CountedMalloc(size);
    auto* block = static_cast<unsigned char*>(pointer) - Header;
    std::size_t old = 0;
    std::memcpy(&old, block, sizeof old);
    MemoryCount* count = g_count;
    if (count && size > old && size - old > count->budget - std::min(count->budget, count->used)) {
        count->exceeded = true;
        return nullptr;
    }
    auto* grown = static_cast<unsigned char*>(std::realloc(block, size + Header));
    if (!grown)
        return nullptr;
    std::memcpy(grown, &size, sizeof size);
    if (count)
        count->used = count->used - std::min(old, count->used) + size;
    return grown + Header;
}

// In expat's order: malloc, realloc, free.
const XML_Memory_Handling_Suite CountedMemory{CountedMalloc, CountedRealloc, CountedFree};

// Names this parser's count for the calls made while it lives.
class Counting final {
public:
    // The previous count is saved and restored on exit, so scopes nest: a stream used while
    // another's scope is open charges its own count, then hands the hook back.
    explicit Counting(MemoryCount& count) : m_previous(std::exchange(g_count, &count)) {}
    ~Counting() { g_count = m_previous; }
    Counting(const Counting&) = delete;
    Counting& operator=(const Counting&) = delete;

private:
    MemoryCount* m_previous;
};

// Up to four bytes from `at`, in hex with spaces (e.g. "c3 28"); fewer near the end of the piece.
QString BytesAt(const char* data, qsizetype size, qsizetype at)
{
    return QString::fromLatin1(QByteArray(data + at, std::min<qsizetype>(4, size - at)).toHex(' '));
}

// The code point of the character reference at the start of `text`
// ("&#0;", "&#x0;"), when it is one.
std::optional<unsigned long> CharacterReference(std::string_view text)
{
    if (!text.starts_with("&#"))
        return std::nullopt;
    // Only a lowercase 'x' marks hex, as XML writes it.
    const bool hex = text.size() > 2 && text[2] == 'x';
    std::size_t i = hex ? 3 : 2;
    unsigned long value = 0;
    bool digits = false;
    for (; i < text.size() && text[i] != ';'; ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        // Checked before each further digit so the value cannot overflow: once past 0x10FFFF, the
        // next digit gives nullopt.
        if (digit < 0 || value > 0x10FFFF)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
        digits = true;
    }
    // "&#;" (no digits) or a reference not closed by ';' within `text` is not taken. "&#0;",
    // "&#00;" and "&#x0;" all give 0.
    if (!digits || i == text.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string_view> XmlAttributes::value(std::string_view uri, std::string_view local) const
{
    // Expat's array alternates name and value and ends with a null name. A name without a prefix
    // is in no namespace, so it matches only an empty `uri`.
    for (const char** pair = m_pairs; pair && pair[0]; pair += 2) {
        const XmlName name = SplitName(pair[0]);
        if (name.local == local && name.uri == uri)
            return std::string_view(pair[1]);
    }
    return std::nullopt;
}

// Kept behind a pointer so the header needs no expat include.
struct XmlStream::Parser final {
    MemoryCount count;
    XML_Parser expat = nullptr;
};

XmlStream::XmlStream(XmlHandler& handler, QString part, std::size_t memoryBudget)
    : m_handler(handler), m_part(std::move(part)), m_parser(new Parser)
{
    m_parser->count.budget = memoryBudget;
    // Counting is open while the parser is created, so its first allocations are charged too.
    const Counting counting(m_parser->count);
    const XML_Char separator[] = {Separator, '\0'};
    m_parser->expat = XML_ParserCreate_MM(nullptr, &CountedMemory, separator);
    // With m_failure set, every feed returns false at once; expat stays null, and the destructor
    // skips freeing it.
    if (!m_parser->expat) {
        m_failure = DocumentRead{ReadStatus::TooLarge,
                                 QStringLiteral("not enough memory to read %1").arg(m_part),
                                 DocumentFormat::Docx,
                                 {},
                                 {},
                                 false,
                                 {}};
        return;
    }
    XML_Parser expat = m_parser->expat;
    // Triplets make expat append the prefix, which SplitName reads as the third part.
    XML_SetReturnNSTriplet(expat, 1);
    XML_SetUserData(expat, this);
    XML_SetStartElementHandler(expat, [](void* self, const XML_Char* name, const XML_Char** attributes) {
        auto* stream = static_cast<XmlStream*>(self);
        XML_Parser p = stream->m_parser->expat;
        // The byte index and length of the event's markup in all bytes fed so far.
        const XmlSpan tag{XML_GetCurrentByteIndex(p), XML_GetCurrentByteCount(p)};
        stream->m_handler.startElement(SplitName(name), XmlAttributes(attributes), tag);
    });
    XML_SetEndElementHandler(expat, [](void* self, const XML_Char* name) {
        auto* stream = static_cast<XmlStream*>(self);
        XML_Parser p = stream->m_parser->expat;
        const XmlSpan tag{XML_GetCurrentByteIndex(p), XML_GetCurrentByteCount(p)};
        stream->m_handler.endElement(SplitName(name), tag);
    });
    XML_SetCharacterDataHandler(expat, [](void* self, const XML_Char* text, int length) {
        auto* stream = static_cast<XmlStream*>(self);
        XML_Parser p = stream->m_parser->expat;
        const XmlSpan source{XML_GetCurrentByteIndex(p), XML_GetCurrentByteCount(p)};
        stream->m_handler.characters(std::string_view(text, static_cast<std::size_t>(length)), source);
    });
    // The encoding is null when the declaration names none; standalone is ignored.
    XML_SetXmlDeclHandler(expat, [](void* self, const XML_Char*, const XML_Char* encoding, int) {
        if (encoding)
            static_cast<XmlStream*>(self)->m_handler.declaredEncoding(encoding);
    });
    // Any DOCTYPE stops the parse as it starts, before any declaration in it is read.
    XML_SetStartDoctypeDeclHandler(expat, [](void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        auto* stream = static_cast<XmlStream*>(self);
        stream->stop(DocumentRead{
            ReadStatus::Damaged,
            QStringLiteral("damaged Word document: %1 holds a DTD, which no Word document has").arg(stream->m_part),
            DocumentFormat::Docx,
            {},
            {},
            false,
            {}});
    });
}

XmlStream::~XmlStream()
{
    if (m_parser->expat) {
        // Freed under this stream's count, so the blocks are uncounted from it and not from
        // whatever count is named then.
        const Counting counting(m_parser->count);
        XML_ParserFree(m_parser->expat);
    }
    delete m_parser;
}

void XmlStream::stop(DocumentRead why)
{
    // The first reason wins; later stops are ignored.
    if (m_failure)
        return;
    why.format = DocumentFormat::Docx;
    m_failure = std::move(why);
    // XML_FALSE makes the stop final: XML_Parse returns and no more handlers are called.
    XML_StopParser(m_parser->expat, XML_FALSE);
}

bool XmlStream::feed(const char* data, qsizetype size, bool last)
{
    if (m_failure)
        return false;
    const Counting counting(m_parser->count);
    // Expat takes an int length: large pieces go in parts.
    constexpr qsizetype Piece = qsizetype(1) << 24;
    qsizetype done = 0;
    // Runs at least once, so an empty last feed still tells expat the part has ended.
    do {
        const qsizetype length = std::min(Piece, size - done);
        const bool final = last && done + length == size;
        const XML_Status status =
            XML_Parse(m_parser->expat, data + done, static_cast<int>(length), final ? XML_TRUE : XML_FALSE);
        // After stop, XML_Parse returns an error, but the reason stop stored is kept rather than
        // replaced by failureOf.
        if (m_failure)
            return false;
        if (status != XML_STATUS_OK) {
            m_failure = failureOf(data + done, length);
            return false;
        }
        // Only bytes expat accepted advance m_fed.
        m_fed += length;
        done += length;
    } while (done < size);
    return true;
}

std::optional<DocumentRead> XmlStream::failureOf(const char* data, qsizetype size)
{
    const XML_Error error = XML_GetErrorCode(m_parser->expat);
    const qint64 at = XML_GetCurrentByteIndex(m_parser->expat);
    DocumentRead read;
    read.format = DocumentFormat::Docx;
    // The limit is given in bytes and the message in MiB: 16777216 / 1048576 = 16.
    if (error == XML_ERROR_NO_MEMORY) {
        read.status = ReadStatus::TooLarge;
        read.markupLimit = m_parser->count.exceeded;
        read.limit = m_parser->count.exceeded ? qint64(m_parser->count.budget) : 0;
        read.message = m_parser->count.exceeded
                           ? QStringLiteral("%1 needs more than the %2 MiB the XML reader may use "
                                            "(tags of megabytes, deep nesting or millions of different names)")
                                 .arg(m_part)
                                 .arg(m_parser->count.budget / (1024 * 1024))
                           : QStringLiteral("not enough memory to read %1").arg(m_part);
        return read;
    }
    // The offending bytes, when they lie in the piece at hand.
    const qint64 local = at - m_fed;
    const bool inPiece = local >= 0 && local < size;
    if (inPiece && (error == XML_ERROR_INVALID_TOKEN || error == XML_ERROR_PARTIAL_CHAR)) {
        const auto byte = static_cast<unsigned char>(data[local]);
        if (byte == 0) {
            read.status = ReadStatus::NotText;
            read.message = QStringLiteral("a NUL character at byte offset %1 of %2").arg(at).arg(m_part);
            read.byteOffset = at;
            return read;
        }
        // A byte of 0x80 or above where expat found no valid character means the bytes are not
        // valid UTF-8. An invalid ASCII byte falls through to Damaged.
        if (byte >= 0x80) {
            read.status = ReadStatus::InvalidBytes;
            read.message = QStringLiteral("bytes not valid in UTF-8 at byte offset %1 of %2 (%3)")
                               .arg(at)
                               .arg(m_part, BytesAt(data, size, local));
            read.byteOffset = at;
            return read;
        }
    }
    // Only a reference to 0 is NotText; any other bad reference is Damaged.
    if (inPiece && error == XML_ERROR_BAD_CHAR_REF
        && CharacterReference(std::string_view(data + local, static_cast<std::size_t>(size - local))) == 0UL) {
        read.status = ReadStatus::NotText;
        read.message = QStringLiteral("a NUL character (&#0;) at byte offset %1 of %2").arg(at).arg(m_part);
        read.byteOffset = at;
        return read;
    }
    // Every other error is Damaged, with expat's own text.
    read.status = ReadStatus::Damaged;
    read.message = QStringLiteral("damaged Word document: bad XML in %1 at byte offset %2: %3")
                       .arg(m_part)
                       .arg(at)
                       .arg(QString::fromUtf8(XML_ErrorString(error)));
    return read;
}

// The bytes go in 64 KiB chunks, the last one flagged as final; no value means the part parsed
// without fault.
std::optional<DocumentRead> ParseXml(XmlHandler& handler, const QString& part, std::string_view bytes)
{
    XmlStream stream(handler, part);
    constexpr qsizetype Chunk = qsizetype(1) << 16;
    const auto size = static_cast<qsizetype>(bytes.size());
    qsizetype at = 0;
    do {
        const qsizetype length = std::min(Chunk, size - at);
        if (!stream.feed(bytes.data() + at, length, at + length == size))
            return stream.failure();
        at += length;
    } while (at < size);
    return stream.failure();
}

}  // namespace vorlane
