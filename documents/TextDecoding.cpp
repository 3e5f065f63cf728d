#include "documents/TextDecoding.h"

#include <QStringDecoder>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <optional>

namespace vorlane {

namespace {

constexpr char16_t ByteOrderMark = 0xFEFF;

bool IsContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// The offset of the first byte that does not start a well-formed UTF-8
// sequence (RFC 3629: no overlong forms, no surrogates, nothing above
// U+10FFFF, no sequence cut short), or nothing when all bytes are valid.
std::optional<qsizetype> FirstInvalidUtf8(QByteArrayView bytes)
{
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = d[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        qsizetype length = 0;
        unsigned char low = 0x80, high = 0xBF;  // range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0)
                low = 0xA0;
            else if (b == 0xED)
                high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0)
                low = 0x90;
            else if (b == 0xF4)
                high = 0x8F;
        } else {
            return i;
        }
        if (i + length > n || d[i + 1] < low || d[i + 1] > high)
            return i;
        for (qsizetype k = 2; k < length; ++k) {
            if (!IsContinuation(d[i + k]))
                return i;
        }
        i += length;
    }
    return std::nullopt;
}

// glibc's iconv_open drops every character of a name but ASCII letters,
// digits and "-_.,:" and reads "/" as the start of options, so "编码", "??"
// or " " would all name the locale's encoding. Only names that iconv sees
// exactly as given pass.
bool IsExactEncodingName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool letterOrDigit = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
        if (!letterOrDigit && u != u'-' && u != u'_' && u != u'.' && u != u':')
            return false;
    }
    return true;
}

const char* NativeUtf16()
{
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
}

// An open conversion from a named encoding to native UTF-16, closed on scope exit.
class IconvDecoder final {
public:
    explicit IconvDecoder(const QString& encoding)
    {
        if (IsExactEncodingName(encoding))
            m_cd = iconv_open(NativeUtf16(), encoding.toLatin1().constData());
    }
    ~IconvDecoder()
    {
        if (valid())
            iconv_close(m_cd);
    }
    IconvDecoder(const IconvDecoder&) = delete;
    IconvDecoder& operator=(const IconvDecoder&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return m_cd; }

private:
    iconv_t m_cd = reinterpret_cast<iconv_t>(-1);
};

struct Decoded final {
    QString text;
    std::optional<qsizetype> invalidAt;
};

// Decodes all of `bytes`; stops at the first invalid or incomplete sequence.
Decoded DecodeWithIconv(const IconvDecoder& decoder, QByteArrayView bytes)
{
    Decoded decoded;
    // One input byte never gives more than one UTF-16 code unit in the
    // encodings that matter here; the buffer grows for any that do.
    QString out(bytes.size() + 16, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = static_cast<size_t>(bytes.size());
    size_t written = 0;  // bytes of `out` filled
    const auto convert = [&](char** input, size_t* inputLeft) {
        for (;;) {
            char* outPtr = reinterpret_cast<char*>(out.data()) + written;
            size_t outLeft = static_cast<size_t>(out.size()) * 2 - written;
            const size_t result = iconv(decoder.handle(), input, inputLeft, &outPtr, &outLeft);
            written = static_cast<size_t>(outPtr - reinterpret_cast<char*>(out.data()));
            if (result != static_cast<size_t>(-1))
                return true;
            if (errno != E2BIG)
                return false;
            out.resize(out.size() * 2);
        }
    };
    if (!convert(&in, &inLeft))
        decoded.invalidAt = in - bytes.data();
    else
        convert(nullptr, nullptr);  // the end of a stateful encoding's shift state
    out.truncate(static_cast<qsizetype>(written / 2));
    decoded.text = std::move(out);
    return decoded;
}

// The offset of the byte that gave code unit `unit` of the decoded text:
// the conversion runs again into room for exactly `unit` code units.
std::optional<qint64> IconvOffsetOfUnit(const QString& encoding, QByteArrayView bytes, qsizetype unit)
{
    const IconvDecoder decoder(encoding);
    if (!decoder.valid())
        return std::nullopt;
    QString out(unit, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char* outPtr = reinterpret_cast<char*>(out.data());
    size_t outLeft = static_cast<size_t>(unit) * 2;
    iconv(decoder.handle(), &in, &inLeft, &outPtr, &outLeft);
    return in - bytes.data();
}

// True when all of `bytes` convert from `encoding` (which iconv knows). The
// text is converted through a small buffer and not kept: the memory stays
// that of the text already read.
bool IsValidIn(const QString& encoding, QByteArrayView bytes)
{
    const IconvDecoder decoder(encoding);
    if (!decoder.valid())
        return false;
    char buffer[1 << 14];
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = static_cast<size_t>(bytes.size());
    for (;;) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        if (iconv(decoder.handle(), &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1))
            return true;
        if (errno != E2BIG)
            return false;
    }
}

Decoded DecodeUtf8(QByteArrayView bytes)
{
    Decoded decoded;
    decoded.invalidAt = FirstInvalidUtf8(bytes);
    if (!decoded.invalidAt) {
        // Keep a leading mark here: QString::fromUtf8 would drop any number
        // of them, and only the first one goes.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        decoded.text = decoder(bytes);
    }
    return decoded;
}

QString BytesAt(QByteArrayView bytes, qsizetype at)
{
    return QString::fromLatin1(bytes.sliced(at, std::min<qsizetype>(4, bytes.size() - at)).toByteArray().toHex(' '));
}

DocumentRead Failure(ReadStatus status, const QString& message, std::optional<qint64> byteOffset = std::nullopt)
{
    DocumentRead read;
    read.status = status;
    read.message = message;
    read.byteOffset = byteOffset;
    return read;
}

DocumentRead InvalidBytes(QByteArrayView bytes, qsizetype at, const QString& encoding)
{
    return Failure(
        ReadStatus::InvalidBytes,
        QStringLiteral("bytes not valid in %1 at byte offset %2 (%3)").arg(encoding).arg(at).arg(BytesAt(bytes, at)),
        at);
}

DocumentRead NulByte(qint64 at)
{
    return Failure(ReadStatus::NotText,
                   QStringLiteral("not a text file: a NUL byte at byte offset %1 (a binary file, or UTF-16 without "
                                  "a byte-order mark)")
                       .arg(at),
                   at);
}

DocumentRead Success(QString text, const QString& encoding, bool byteOrderMark)
{
    DocumentRead read;
    read.text = std::move(text);
    read.encoding = encoding;
    read.byteOrderMark = byteOrderMark;
    return read;
}

// Text after a byte-order mark that named UTF-16: every code unit is two bytes.
DocumentRead DecodeMarkedUtf16(QByteArrayView bytes, const char* encoding)
{
    const QString name = QString::fromLatin1(encoding);
    const IconvDecoder decoder(name);
    Decoded decoded = DecodeWithIconv(decoder, bytes.sliced(2));
    if (decoded.invalidAt)
        return InvalidBytes(bytes, *decoded.invalidAt + 2, name);
    if (const qsizetype nul = decoded.text.indexOf(QChar(0)); nul >= 0)
        return NulByte(2 + 2 * qint64(nul));
    return Success(std::move(decoded.text), name, true);
}

// Chinese characters and the punctuation written with them, as UTF-16 code
// units: what a Chinese text saved as UTF-16 consists of when it holds no
// NUL byte (no ASCII at all).
bool IsCjkUnit(char16_t u)
{
    return (u >= 0x3000 && u <= 0x303F)      // CJK symbols and punctuation
           || (u >= 0x3400 && u <= 0x4DBF)   // CJK extension A
           || (u >= 0x4E00 && u <= 0x9FFF)   // CJK unified ideographs
           || (u >= 0xF900 && u <= 0xFAFF)   // CJK compatibility ideographs
           || (u >= 0xFF00 && u <= 0xFFEF);  // full-width forms
}

// The share of `bytes`, read as UTF-16 code units in one byte order, that
// are Chinese (IsCjkUnit).
double CjkShare(QByteArrayView bytes, bool littleEndian)
{
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype units = bytes.size() / 2;
    qsizetype cjk = 0;
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned char first = d[2 * i], second = d[2 * i + 1];
        if (IsCjkUnit(littleEndian ? char16_t(first | second << 8) : char16_t(first << 8 | second)))
            ++cjk;
    }
    return units > 0 ? double(cjk) / double(units) : 0;
}

// The byte order in which `bytes`, valid GB18030, read as Chinese UTF-16
// text: UTF-16 without a byte-order mark whose characters are all CJK has
// no NUL byte and often decodes as GB18030, as garbage. Chinese in GB2312
// or GBK never reads so: its byte pairs, taken as UTF-16, fall outside the
// CJK blocks nearly always.
std::optional<QString> UnmarkedUtf16Order(QByteArrayView bytes)
{
    constexpr qsizetype MinimumUnits = 4;
    constexpr double Share = 0.9;
    if (bytes.size() % 2 != 0 || bytes.size() / 2 < MinimumUnits)
        return std::nullopt;
    const double little = CjkShare(bytes, true);
    const double big = CjkShare(bytes, false);
    if (std::max(little, big) < Share)
        return std::nullopt;
    return little >= big ? QStringLiteral("UTF-16LE") : QStringLiteral("UTF-16BE");
}

}  // namespace

bool IsUtf8Name(const QString& encoding)
{
    const QString name = encoding.toUpper();
    return name == u"UTF-8" || name == u"UTF8";
}

bool IsKnownEncoding(const QString& encoding)
{
    return IsUtf8Name(encoding) || IconvDecoder(encoding).valid();
}

DocumentRead DecodeText(const QByteArray& bytes, const QString& encoding)
{
    Decoded decoded;
    const bool utf8 = IsUtf8Name(encoding);
    if (utf8) {
        decoded = DecodeUtf8(bytes);
    } else {
        const IconvDecoder decoder(encoding);
        if (!decoder.valid())
            return Failure(ReadStatus::UnknownEncoding, QStringLiteral("unknown encoding: %1").arg(encoding));
        decoded = DecodeWithIconv(decoder, bytes);
    }
    if (decoded.invalidAt)
        return InvalidBytes(bytes, *decoded.invalidAt, encoding);
    if (const qsizetype nul = decoded.text.indexOf(QChar(0)); nul >= 0) {
        const std::optional<qint64> at =
            utf8 ? std::optional<qint64>(bytes.indexOf('\0')) : IconvOffsetOfUnit(encoding, bytes, nul);
        return Failure(ReadStatus::NotText,
                       at ? QStringLiteral("not a text file: a NUL character at byte offset %1").arg(*at)
                          : QStringLiteral("not a text file: it holds a NUL character"),
                       at);
    }
    const bool mark = decoded.text.startsWith(QChar(ByteOrderMark));
    if (mark)
        decoded.text.remove(0, 1);
    return Success(std::move(decoded.text), encoding, mark);
}

DocumentRead DetectAndDecodeText(const QByteArray& bytes)
{
    const QByteArrayView view(bytes);
    if (view.startsWith(QByteArrayView("\xFF\xFE\x00\x00", 4))
        || view.startsWith(QByteArrayView("\x00\x00\xFE\xFF", 4)))
        return Failure(ReadStatus::Unsupported, QStringLiteral("UTF-32 text is not supported; save the file as UTF-8"));
    if (view.startsWith("\xFF\xFE"))
        return DecodeMarkedUtf16(view, "UTF-16LE");
    if (view.startsWith("\xFE\xFF"))
        return DecodeMarkedUtf16(view, "UTF-16BE");

    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        return NulByte(nul);
    if (view.startsWith("\xEF\xBB\xBF")) {
        Decoded decoded = DecodeUtf8(view.sliced(3));
        if (decoded.invalidAt)
            return InvalidBytes(view, *decoded.invalidAt + 3, QStringLiteral("UTF-8"));
        return Success(std::move(decoded.text), QStringLiteral("UTF-8"), true);
    }
    Decoded utf8 = DecodeUtf8(view);
    if (!utf8.invalidAt)
        return Success(std::move(utf8.text), QStringLiteral("UTF-8"), false);
    const QString gb18030 = QStringLiteral("GB18030");
    Decoded gb = DecodeWithIconv(IconvDecoder(gb18030), view);
    if (!gb.invalidAt) {
        if (const std::optional<QString> order = UnmarkedUtf16Order(view)) {
            DocumentRead read =
                Failure(ReadStatus::UnmarkedUtf16,
                        QStringLiteral(
                            "looks like %1 without a byte-order mark: read as %1 it is all Chinese, as GB18030 "
                            "it would be garbled; name the encoding or save the file as UTF-8")
                            .arg(*order));
            read.encoding = *order;
            return read;
        }
        // GB18030's own mark (84 31 95 33) goes as DecodeText drops it.
        const bool mark = gb.text.startsWith(QChar(ByteOrderMark));
        if (mark)
            gb.text.remove(0, 1);
        DocumentRead read = Success(std::move(gb.text), gb18030, mark);
        if (!mark && IsValidIn(QStringLiteral("Big5"), view))
            read.alsoValidIn.append(QStringLiteral("Big5"));
        return read;
    }
    return Failure(ReadStatus::InvalidBytes,
                   QStringLiteral(
                       "bytes valid neither in UTF-8 (byte offset %1: %2) nor in GB18030 (byte offset %3: %4)")
                       .arg(*utf8.invalidAt)
                       .arg(BytesAt(view, *utf8.invalidAt))
                       .arg(*gb.invalidAt)
                       .arg(BytesAt(view, *gb.invalidAt)),
                   *utf8.invalidAt);
}

}  // namespace vorlane
