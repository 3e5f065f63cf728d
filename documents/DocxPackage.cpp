/*
 * Recognizes what a file handed in as a .docx really is, opens a zip archive held in memory
 * through libzip, and hands out its parts unpacked under a size bound, either in pieces or whole.
 * NotADocx sorts out OLE files (encrypted ones among them) and files that are no zip at all before
 * libzip sees the bytes. Open runs NotADocx first and then requires word/document.xml. stream
 * checks a part's stated size and encryption, then counts the bytes as they are unpacked, and read
 * collects those bytes. PackDocx goes the other way, writing a new archive with some parts
 * replaced.
 */
#include "documents/DocxPackage.h"

#include "documents/BoundedRead.h"

#include <zip.h>

#include <QByteArrayView>
#include <QScopeGuard>

#include <algorithm>
#include <limits>
#include <string_view>

namespace vorlane {

namespace {

const QByteArrayView OleSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
const QByteArrayView ZipSignature("PK\x03\x04", 4);
const QByteArrayView EmptyZipSignature("PK\x05\x06", 4);

// Compression of the parts written anew: zlib's default level, several
// times faster than libzip's own default of 9 for a part a few percent larger.
constexpr zip_uint32_t DeflateLevel = 6;

DocumentRead Encrypted()
{
    return DocxFailure(
        ReadStatus::Encrypted,
        QStringLiteral("the Word document is protected by a password; remove the password in Word and save it again"));
}

// An OLE compound file holds an encrypted .docx in a stream named
// "EncryptedPackage". Its directory entries are 128 bytes, aligned to 128
// in the file, each starting with the UTF-16LE name and holding the name's
// byte length (terminator included) at offset 64.
bool HasEncryptedPackageStream(QByteArrayView bytes)
{
    // The name to find is each ASCII character followed by a zero byte, then two zero bytes for
    // the terminator, so its size is 16 × 2 + 2 = 34, the length a matching entry records.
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
    // A match counts only at the start of a 128-byte entry and when its two length bytes fit in
    // the view; every later occurrence is tried in turn, so a stray copy of the name elsewhere
    // does not end the search.
    for (qsizetype at = bytes.indexOf(name); at >= 0; at = bytes.indexOf(name, at + 1)) {
        if (at % EntrySize == 0 && at + NameLengthAt + 2 <= bytes.size()) {
            const auto* length = reinterpret_cast<const unsigned char*>(bytes.data() + at + NameLengthAt);
            // The length is little-endian, low byte first, so 34 is stored as the bytes 34 and 0.
            if (length[0] + 256 * length[1] == name.size())
                return true;
        }
    }
    return false;
}

// What a file that is no zip archive most likely is, by its first bytes.
QString KindOf(QByteArrayView bytes)
{
    struct Kind {
        QByteArrayView signature;
        const char* name;
    };
    // Checked in order; the first signature the bytes start with names the kind, and no match
    // gives an empty string, which NotADocx turns into a generic message.
    static const Kind kinds[] = {
        {QByteArrayView("\x89PNG\r\n\x1A\n", 8), "a PNG image"},
        {QByteArrayView("\xFF\xD8\xFF", 3), "a JPEG image"},
        {QByteArrayView("GIF8", 4), "a GIF image"},
        {QByteArrayView("%PDF-", 5), "a PDF document"},
        {QByteArrayView("{\\rtf", 5), "an RTF document"},
        {QByteArrayView("<?xml", 5), "an XML file"},
    };
    for (const Kind& kind : kinds) {
        if (bytes.startsWith(kind.signature))
            return QString::fromLatin1(kind.name);
    }
    return {};
}

QString ZipErrorText(zip_error_t* error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// Deleter for the unique_ptr in stream, so the opened file is closed on every return path.
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

DocumentRead TooLargePart(const QString& part, qint64 maxSize)
{
    // The main text part is named for the user as its text part, any other by its archive name;
    // `limit` carries the bound back to the caller.
    const QString what = part == QLatin1StringView(DocxDocumentPart) ? QStringLiteral("its text part")
                                                                     : QStringLiteral("its part %1").arg(part);
    DocumentRead read =
        DocxFailure(ReadStatus::TooLarge,
                    QStringLiteral("%1 unpacks to more than the limit of %2").arg(what, ByteSizeText(maxSize)));
    read.limit = maxSize;
    return read;
}

}  // namespace

DocumentRead DocxFailure(ReadStatus status, const QString& message)
{
    DocumentRead read;
    read.status = status;
    read.message = message;
    read.format = DocumentFormat::Docx;
    return read;
}

DocumentRead DocxDamaged(const QString& what)
{
    return DocxFailure(ReadStatus::Damaged, QStringLiteral("damaged Word document: %1").arg(what));
}

bool IsWordContainer(const QByteArray& bytes)
{
    const QByteArrayView view(bytes);
    return view.startsWith(ZipSignature) || view.startsWith(EmptyZipSignature) || view.startsWith(OleSignature);
}

std::optional<DocumentRead> NotADocx(const QByteArray& bytes)
{
    const QByteArrayView view(bytes);
    // OLE is checked before zip: an encrypted .docx travels inside an OLE file, and only the
    // search for its stream tells it apart from a .doc.
    if (view.startsWith(OleSignature)) {
        if (HasEncryptedPackageStream(view))
            return Encrypted();
        return DocxFailure(ReadStatus::Unsupported,
                           QStringLiteral(
                               "a Word 97-2003 document (.doc) or another OLE file, not a .docx; save it as .docx"));
    }
    if (view.startsWith(ZipSignature) || view.startsWith(EmptyZipSignature))
        return std::nullopt;
    // Nothing, or a zip archive cut short before its first entry.
    if (ZipSignature.startsWith(view))
        return DocxDamaged(QStringLiteral("not a zip archive (cut short, or not a .docx at all)"));
    // Anything else is named by its signature when KindOf knows it.
    const QString kind = KindOf(view);
    return DocxFailure(ReadStatus::NotWordDocument,
                       kind.isEmpty() ? QStringLiteral("not a Word document: no zip archive, as every .docx is")
                                      : QStringLiteral("not a Word document: it is %1").arg(kind));
}

// Owns the libzip handle; zip_discard closes it without writing anything back, and it also runs
// when Open gives up after the archive has opened.
struct DocxPackage::Archive final {
    zip_t* zip = nullptr;
    ~Archive()
    {
        if (zip)
            zip_discard(zip);
    }
};

DocxPackage::DocxPackage() : m_archive(std::make_unique<Archive>()) {}

DocxPackage::~DocxPackage() = default;

std::unique_ptr<DocxPackage> DocxPackage::Open(const QByteArray& bytes, std::optional<DocumentRead>& failure)
{
    failure = NotADocx(bytes);
    if (failure)
        return nullptr;
    // One zip_error_t collects the error of both the buffer source and the open, and every return
    // path finishes it.
    zip_error_t error;
    zip_error_init(&error);
    // The source points at `bytes` without copying them, which is why they must outlive the
    // package.
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    if (!source) {
        failure = DocxDamaged(ZipErrorText(&error));
        zip_error_fini(&error);
        return nullptr;
    }
    // Made before the open so that, once it succeeds, the Archive destructor owns the handle on
    // every later failure.
    std::unique_ptr<DocxPackage> package(new DocxPackage);
    package->m_archive->zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!package->m_archive->zip) {
        // A failed open leaves the source to the caller, so it is freed here.
        zip_source_free(source);
        // libzip's no-zip code gets the same wording NotADocx uses for a cut-short archive.
        const bool noZip = zip_error_code_zip(&error) == ZIP_ER_NOZIP;
        failure = DocxDamaged(noZip ? QStringLiteral("not a zip archive (cut short, or not a .docx at all)")
                                    : ZipErrorText(&error));
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);
    if (!package->has(QLatin1StringView(DocxDocumentPart))) {
        failure = DocxDamaged(QStringLiteral("it holds no %1").arg(QLatin1StringView(DocxDocumentPart)));
        return nullptr;
    }
    return package;
}

bool DocxPackage::has(const QString& part) const
{
    return zip_name_locate(m_archive->zip, part.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

std::optional<DocumentRead> DocxPackage::stream(const QString& part, qint64 maxSize,
                                                const std::function<bool(const char*, qsizetype, bool)>& take) const
{
    zip_t* zip = m_archive->zip;
    const zip_int64_t index = zip_name_locate(zip, part.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        return DocxDamaged(QStringLiteral("it holds no %1").arg(part));
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The stat is used only when it succeeds; a part whose stat fails is still opened and bounded
    // by the counting below.
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &stat) == 0) {
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            return Encrypted();
        if ((stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(maxSize))
            return TooLargePart(part, maxSize);
    }
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0));
    if (!file) {
        // libzip's password and encryption errors are reported as Encrypted, any other as Damaged.
        const int code = zip_error_code_zip(zip_get_error(zip));
        if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP)
            return Encrypted();
        return DocxDamaged(ZipErrorText(zip_get_error(zip)));
    }
    // The size in the archive is only a claim: the unpacked bytes are counted
    // as they come, and one byte past the limit stops the reading.
    constexpr qint64 Chunk = 1 << 16;
    QByteArray buffer(Chunk, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), buffer.data(), static_cast<zip_uint64_t>(Chunk));
        if (got < 0)
            return DocxDamaged(QString::fromLocal8Bit(zip_file_strerror(file.get())));
        total += got;
        // Checked before `take` sees the chunk: with maxSize 100000, a first chunk of 65536 is
        // passed on, and the second brings the total to 131072 and gives TooLarge instead.
        if (total > maxSize)
            return TooLargePart(part, maxSize);
        // The end is signalled by one more call with no bytes and `last` set; a `take` that
        // returns false ends the reading without a failure, leaving the caller to report why it
        // stopped.
        if (!take(buffer.constData(), static_cast<qsizetype>(got), got == 0))
            return std::nullopt;
        if (got == 0)
            return std::nullopt;
    }
}

std::optional<DocumentRead> DocxPackage::read(const QString& part, qint64 maxSize, QByteArray& bytes) const
{
    bytes.clear();
    // The final empty call appends nothing.
    std::optional<DocumentRead> failure = stream(part, maxSize, [&](const char* data, qsizetype size, bool) {
        bytes.append(data, size);
        return true;
    });
    // A failure never leaves part of the bytes behind.
    if (failure)
        bytes.clear();
    return failure;
}

std::optional<QByteArray> PackDocx(const QByteArray& original, const std::vector<DocxPart>& replaced, QString& error)
{
    zip_error_t zipError;
    zip_error_init(&zipError);
    // Every failure goes through here, so `error` is set and the zip error finished on each of
    // them.
    const auto fail = [&](const QString& what) -> std::optional<QByteArray> {
        error = what;
        zip_error_fini(&zipError);
        return std::nullopt;
    };
    // libzip writes a changed archive into its source anew and copies the
    // packed data of every part left unchanged.
    zip_source_t* source =
        zip_source_buffer_create(original.constData(), static_cast<zip_uint64_t>(original.size()), 0, &zipError);
    if (!source)
        return fail(ZipErrorText(&zipError));
    // Keeps the source alive past zip_close or zip_discard, which release their own reference; the
    // buffer is read back after the close, and the scope guard drops the reference kept here.
    zip_source_keep(source);
    const auto release = qScopeGuard([source] { zip_source_free(source); });
    // An empty original has no archive to open, so one is created.
    zip_t* zip = zip_open_from_source(source, original.isEmpty() ? ZIP_CREATE : 0, &zipError);
    if (!zip)
        return fail(ZipErrorText(&zipError));
    for (const DocxPart& part : replaced) {
        // The new part's data is referenced, not copied, from `replaced`, which stays alive until
        // zip_close writes it.
        zip_source_t* data =
            zip_source_buffer(zip, part.bytes.constData(), static_cast<zip_uint64_t>(part.bytes.size()), 0);
        const QByteArray name = part.part.toUtf8();
        // A part already present, matched in any case, is replaced at its index; otherwise it is
        // added, and `index` then names the new entry for the compression call.
        zip_int64_t index = data ? zip_name_locate(zip, name.constData(), ZIP_FL_NOCASE) : -1;
        bool done = false;
        if (data && index >= 0)
            done = zip_file_replace(zip, static_cast<zip_uint64_t>(index), data, 0) == 0;
        else if (data)
            done = (index = zip_file_add(zip, name.constData(), data, ZIP_FL_ENC_UTF_8)) >= 0;
        if (!done) {
            // The data source is freed here only because neither replace nor add took it over.
            if (data)
                zip_source_free(data);
            const QString text = ZipErrorText(zip_get_error(zip));
            zip_discard(zip);
            return fail(text);
        }
        // Only the written parts are deflated anew at DeflateLevel.
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, DeflateLevel);
    }
    // zip_close writes the whole new archive into `source`; when it fails the handle is still open
    // and is discarded.
    if (zip_close(zip) != 0) {
        const QString text = ZipErrorText(zip_get_error(zip));
        zip_discard(zip);
        return fail(text);
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The rewritten buffer is read back from its start; its size, when stat knows it, spares the
    // output from growing piece by piece.
    if (zip_source_open(source) != 0)
        return fail(ZipErrorText(zip_source_error(source)));
    QByteArray out;
    if (zip_source_stat(source, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
        out.reserve(static_cast<qsizetype>(stat.size));
    char buffer[1 << 16];
    for (;;) {
        const zip_int64_t got = zip_source_read(source, buffer, sizeof buffer);
        if (got < 0) {
            zip_source_close(source);
            return fail(ZipErrorText(zip_source_error(source)));
        }
        if (got == 0)
            break;
        out.append(buffer, static_cast<qsizetype>(got));
    }
    zip_source_close(source);
    zip_error_fini(&zipError);
    return out;
}

}  // namespace vorlane
