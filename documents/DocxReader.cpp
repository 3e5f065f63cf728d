#include "documents/DocxReader.h"

#include "documents/BoundedRead.h"

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string_view>

namespace vorlane {

namespace {

constexpr char DocumentPart[] = "word/document.xml";
constexpr std::string_view WordNamespaces[] = {
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main",  // transitional
    "http://purl.oclc.org/ooxml/wordprocessingml/main",              // strict
};
constexpr std::string_view CompatibilityNamespace = "http://schemas.openxmlformats.org/markup-compatibility/2006";

const QByteArrayView OleSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
const QByteArrayView ZipSignature("PK\x03\x04", 4);
const QByteArrayView EmptyZipSignature("PK\x05\x06", 4);

DocumentRead Failure(ReadStatus status, const QString& message)
{
    DocumentRead read;
    read.status = status;
    read.message = message;
    read.format = DocumentFormat::Docx;
    return read;
}

DocumentRead Damaged(const QString& what)
{
    return Failure(ReadStatus::Damaged, QStringLiteral("damaged Word document: %1").arg(what));
}

DocumentRead Encrypted()
{
    return Failure(ReadStatus::Encrypted,
                   QStringLiteral(
                       "the Word document is protected by a password; remove the password in Word and save it again"));
}

// An OLE compound file holds an encrypted .docx in a stream named
// "EncryptedPackage". Its directory entries are 128 bytes, aligned to 128
// in the file, each starting with the UTF-16LE name and holding the name's
// byte length (terminator included) at offset 64.
bool HasEncryptedPackageStream(QByteArrayView bytes)
{
    static const QByteArray name = [] {
        QByteArray utf16;
        for (const char c : std::string_view("EncryptedPackage")) {
            utf16.append(c);
            utf16.append('\0');
        }
        utf16.append(2, '\0');
        return utf16;
    }();
    constexpr qsizetype EntrySize = 128;
    constexpr qsizetype NameLengthAt = 64;
    for (qsizetype at = bytes.indexOf(name); at >= 0; at = bytes.indexOf(name, at + 1)) {
        if (at % EntrySize == 0 && at + NameLengthAt + 2 <= bytes.size()) {
            const auto* length = reinterpret_cast<const unsigned char*>(bytes.data() + at + NameLengthAt);
            if (length[0] + 256 * length[1] == name.size())
                return true;
        }
    }
    return false;
}

QString ZipErrorText(zip_error_t* error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// The unpacked bytes of the document part, or the failure.
struct Part final {
    std::optional<DocumentRead> failure;
    QByteArray bytes;
};

Part ReadDocumentPart(const QByteArray& bytes, qint64 maxSize, const InputAdmission& admit)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    if (!source) {
        const QString text = ZipErrorText(&error);
        zip_error_fini(&error);
        return {Damaged(text), {}};
    }
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive) {
        zip_source_free(source);
        const bool noZip = zip_error_code_zip(&error) == ZIP_ER_NOZIP;
        const QString text = ZipErrorText(&error);
        zip_error_fini(&error);
        return {Damaged(noZip ? QStringLiteral("not a zip archive (cut short, or not a .docx at all)") : text), {}};
    }
    zip_error_fini(&error);

    const zip_int64_t index = zip_name_locate(archive.get(), DocumentPart, ZIP_FL_NOCASE);
    if (index < 0)
        return {Damaged(QStringLiteral("it holds no %1").arg(QLatin1StringView(DocumentPart))), {}};
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) == 0) {
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            return {Encrypted(), {}};
        if ((stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(maxSize)) {
            return {Failure(ReadStatus::TooLarge, QStringLiteral("its text part unpacks to more than the limit of %1")
                                                      .arg(ByteSizeText(maxSize))),
                    {}};
        }
    }
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
    if (!file) {
        const int code = zip_error_code_zip(zip_get_error(archive.get()));
        if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP)
            return {Encrypted(), {}};
        return {Damaged(ZipErrorText(zip_get_error(archive.get()))), {}};
    }
    // The size in the archive is only a claim: the unpacked bytes are counted
    // as they come, and one byte past the limit stops the reading.
    Part part;
    constexpr qint64 Chunk = 1 << 16;
    const qint64 cap = maxSize < std::numeric_limits<qint64>::max() ? maxSize + 1 : maxSize;
    for (;;) {
        const qint64 wanted = std::min(Chunk, cap - part.bytes.size());
        if (wanted <= 0) {
            part.bytes.clear();
            part.failure = Failure(
                ReadStatus::TooLarge,
                QStringLiteral("its text part unpacks to more than the limit of %1").arg(ByteSizeText(maxSize)));
            return part;
        }
        const qsizetype before = part.bytes.size();
        if (admit)
            admit(wanted);
        part.bytes.resize(before + wanted);
        const zip_int64_t got = zip_fread(file.get(), part.bytes.data() + before, static_cast<zip_uint64_t>(wanted));
        if (got < 0) {
            part.bytes.clear();
            part.failure = Damaged(QString::fromLocal8Bit(zip_file_strerror(file.get())));
            return part;
        }
        part.bytes.truncate(before + static_cast<qsizetype>(got));
        if (got == 0)
            break;
    }
    return part;
}

// The prefix bound to `uri` on the root element ("w" for xmlns:w="..."),
// empty for a default namespace; nothing when the root does not bind it.
std::optional<std::string> PrefixOf(const pugi::xml_node& root, std::initializer_list<std::string_view> uris)
{
    for (const pugi::xml_attribute& attribute : root.attributes()) {
        const std::string_view name = attribute.name();
        const std::string_view value = attribute.value();
        if (std::find(uris.begin(), uris.end(), value) == uris.end())
            continue;
        if (name == "xmlns")
            return std::string();
        if (name.starts_with("xmlns:"))
            return std::string(name.substr(6));
    }
    return std::nullopt;
}

// Element names of one namespace, compared by their local part.
class Names final {
public:
    explicit Names(std::string prefix) : m_prefix(std::move(prefix)) {}

    // The local name of `node` when it is in this namespace, else empty.
    std::string_view local(const pugi::xml_node& node) const
    {
        const std::string_view name = node.name();
        if (m_prefix.empty())
            return name.find(':') == std::string_view::npos ? name : std::string_view();
        if (name.size() > m_prefix.size() && name.starts_with(m_prefix) && name[m_prefix.size()] == ':')
            return name.substr(m_prefix.size() + 1);
        return {};
    }

private:
    std::string m_prefix;
};

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Elements whose content is no text of the document: properties, deleted
// and moved-away text, field instructions, references to other parts.
bool SkipsContent(std::string_view local)
{
    return EndsWith(local, "Pr") || EndsWith(local, "PrEx") || EndsWith(local, "PrChange") || local == "del"
           || local == "moveFrom" || local == "delText" || local == "instrText" || local == "delInstrText"
           || local == "footnoteReference" || local == "endnoteReference" || local == "commentReference";
}

void AppendUtf8(QString& text, const char* utf8)
{
    text.append(QString::fromUtf8(utf8, static_cast<qsizetype>(std::strlen(utf8))));
}

void AppendSymbol(QString& text, const pugi::xml_node& symbol, const std::string& charAttribute)
{
    bool ok = false;
    const uint code = QString::fromLatin1(symbol.attribute(charAttribute.c_str()).value()).toUInt(&ok, 16);
    // A symbol font's character stays the private-use code Word stores:
    // its meaning depends on the font.
    if (ok && code > 0 && code <= 0x10FFFF && !QChar::isSurrogate(code)) {
        const char32_t character = code;
        text.append(QString::fromUcs4(&character, 1));
    }
}

// Walks the body in document order without recursion (nesting depth is the
// file's to choose) and collects its text.
QString BodyText(const pugi::xml_node& body, const Names& w, const Names& mc, const std::string& prefix)
{
    const std::string charAttribute = prefix.empty() ? std::string("char") : prefix + ":char";
    QString text;
    const auto leave = [&](std::string_view local) {
        if (local == "p") {
            text.append(u'\n');
        } else if (local == "tc") {
            if (text.endsWith(u'\n'))
                text.back() = u'\t';
            else
                text.append(u'\t');
        } else if (local == "tr") {
            if (text.endsWith(u'\t'))
                text.back() = u'\n';
            else
                text.append(u'\n');
        }
    };

    pugi::xml_node node = body.first_child();
    while (node) {
        bool descend = false;
        if (node.type() == pugi::node_element) {
            const std::string_view local = w.local(node);
            if (local.empty()) {
                descend = mc.local(node) != "Fallback";  // the Choice holds the same content
            } else if (local == "t") {
                AppendUtf8(text, node.text().get());
            } else if (local == "tab" || local == "ptab") {
                text.append(u'\t');
            } else if (local == "br" || local == "cr") {
                text.append(u'\n');
            } else if (local == "noBreakHyphen") {
                text.append(u'-');
            } else if (local == "sym") {
                AppendSymbol(text, node, charAttribute);
            } else {
                descend = !SkipsContent(local);
            }
        }
        if (descend && node.first_child()) {
            node = node.first_child();
            continue;
        }
        // Leave this node and every ancestor that has no next sibling.
        for (;;) {
            if (node.type() == pugi::node_element)
                leave(w.local(node));
            if (node.next_sibling()) {
                node = node.next_sibling();
                break;
            }
            node = node.parent();
            if (node == body) {
                node = pugi::xml_node();
                break;
            }
        }
    }
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

}  // namespace

bool LooksLikeWordFile(const QByteArray& bytes)
{
    const QByteArrayView view(bytes);
    return view.startsWith(ZipSignature) || view.startsWith(EmptyZipSignature) || view.startsWith(OleSignature);
}

DocumentRead ReadDocx(const QByteArray& bytes, qint64 maxTextSize, const InputAdmission& admit)
{
    if (QByteArrayView(bytes).startsWith(OleSignature)) {
        if (HasEncryptedPackageStream(bytes))
            return Encrypted();
        return Failure(ReadStatus::Unsupported,
                       QStringLiteral(
                           "a Word 97-2003 document (.doc) or another OLE file, not a .docx; save it as .docx"));
    }
    try {
        Part part = ReadDocumentPart(bytes, maxTextSize, admit);
        if (part.failure)
            return *part.failure;

        pugi::xml_document xml;
        // Whitespace-only text is kept where it is an element's only content:
        // <w:t xml:space="preserve"> </w:t> is a space of the document.
        const pugi::xml_parse_result parsed =
            xml.load_buffer_inplace(part.bytes.data(), static_cast<size_t>(part.bytes.size()),
                                    pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_auto);
        if (!parsed) {
            return Damaged(QStringLiteral("bad XML in %1 at byte offset %2: %3")
                               .arg(QLatin1StringView(DocumentPart))
                               .arg(parsed.offset)
                               .arg(QString::fromLatin1(parsed.description())));
        }
        const pugi::xml_node root = xml.document_element();
        const std::optional<std::string> prefix = PrefixOf(root, {WordNamespaces[0], WordNamespaces[1]});
        const Names w(prefix.value_or(std::string()));
        pugi::xml_node body;
        if (prefix && w.local(root) == "document") {
            for (const pugi::xml_node& child : root.children()) {
                if (w.local(child) == "body")
                    body = child;
            }
        }
        if (!body)
            return Damaged(QStringLiteral("%1 holds no document body").arg(QLatin1StringView(DocumentPart)));
        const Names mc(PrefixOf(root, {CompatibilityNamespace}).value_or(std::string("mc")));

        DocumentRead read;
        read.format = DocumentFormat::Docx;
        read.text = BodyText(body, w, mc, *prefix);
        return read;
    } catch (const std::bad_alloc&) {
        return Failure(ReadStatus::TooLarge, QStringLiteral("not enough memory to read the Word document"));
    }
}

}  // namespace vorlane
