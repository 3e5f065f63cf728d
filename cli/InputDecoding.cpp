/*
 * Turns the bytes of an input file, or of standard input, into text. ReadInputFile gathers the
 * bytes and hands them to DecodeBytes. For a UTF-8 name, DecodeBytes has FirstInvalidUtf8 check
 * every byte and decodes only a wholly valid input; for any other name it converts through iconv
 * into native-endian UTF-16. On success one leading byte-order mark is dropped. A bad sequence's
 * offset becomes a CliError that shows up to four bytes from there in hex.
 */
#include "cli/InputDecoding.h"

#include "cli/CliError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <iconv.h>

namespace vorlane {

namespace {

constexpr char16_t ByteOrderMark = 0xFEFF;

bool IsContinuation(unsigned char b)
{
    // A continuation byte has the bit pattern 10xxxxxx.
    return (b & 0xC0) == 0x80;
}

// The offset of the first byte that does not start a well-formed UTF-8
// sequence (RFC 3629: no overlong forms, no surrogates, nothing above
// U+10FFFF, no sequence cut short), or nothing when all bytes are valid.
std::optional<qsizetype> FirstInvalidUtf8(const QByteArray& bytes)
{
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.constData());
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
        // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, so they fall to the
        // else branch and are rejected, as are stray continuation bytes and 0xF5 and above.
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            // After 0xE0 a second byte below 0xA0 would encode a code point that fits in two
            // bytes; after 0xED a second byte above 0x9F would encode a surrogate.
            if (b == 0xE0)
                low = 0xA0;
            else if (b == 0xED)
                high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F
            // would pass U+10FFFF.
            if (b == 0xF0)
                low = 0x90;
            else if (b == 0xF4)
                high = 0x8F;
        } else {
            return i;
        }
        // The length test comes first so no byte past the end is read; for example "E4 B8" at the
        // very end gives i + 3 > n, and the offset of E4 is returned.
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

DecodedText DecodeWithIconv(const QByteArray& bytes, const QString& encoding)
{
    // The byte order matches the machine's, so iconv's output bytes can be read directly as the
    // QString's code units.
    const char* target = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
    const iconv_t cd = iconv_open(target, encoding.toLatin1().constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw CliError(QStringLiteral("unknown encoding: %1").arg(encoding));

    DecodedText decoded;
    // One input byte never gives more than one UTF-16 code unit in the
    // encodings that matter here; the buffer grows for any that do.
    QString out(bytes.size() + 16, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    size_t written = 0;  // bytes of `out` filled
    const auto convert = [&](char** input, size_t* inputLeft) {
        for (;;) {
            char* outPtr = reinterpret_cast<char*>(out.data()) + written;
            // out.size() counts UTF-16 code units while written counts bytes, hence the factor 2.
            size_t outLeft = static_cast<size_t>(out.size()) * 2 - written;
            const size_t result = iconv(cd, input, inputLeft, &outPtr, &outLeft);
            // written is taken before any resize, and outPtr is rebuilt from out.data() on each
            // pass, so a moved buffer stays consistent.
            written = static_cast<size_t>(outPtr - reinterpret_cast<char*>(out.data()));
            if (result != static_cast<size_t>(-1))
                return true;
            // E2BIG only means the output is full: the buffer doubles and iconv resumes where it
            // stopped; any other error leaves `in` at the first byte it could not convert.
            if (errno != E2BIG)
                return false;
            out.resize(out.size() * 2);
        }
    };
    if (!convert(&in, &inLeft))
        decoded.invalidAt = in - bytes.constData();
    else
        convert(nullptr, nullptr);  // the end of a stateful encoding's shift state
    iconv_close(cd);
    // Two bytes per code unit; the truncation also drops the unused tail of the buffer.
    out.truncate(static_cast<qsizetype>(written / 2));
    decoded.text = std::move(out);
    return decoded;
}

QString InvalidBytesText(const QByteArray& bytes, qsizetype at)
{
    return QString::fromLatin1(bytes.mid(at, 4).toHex(' '));
}

}  // namespace

bool IsUtf8Name(const QString& encoding)
{
    const QString name = encoding.toUpper();
    return name == u"UTF-8" || name == u"UTF8";
}

DecodedText DecodeBytes(const QByteArray& bytes, const QString& encoding)
{
    DecodedText decoded;
    if (IsUtf8Name(encoding)) {
        decoded.invalidAt = FirstInvalidUtf8(bytes);
        if (!decoded.invalidAt) {
            // Keep a leading mark here: QString::fromUtf8 would drop any
            // number of them, and only the first one goes below.
            QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
            decoded.text = decoder(bytes);
        }
    } else {
        decoded = DecodeWithIconv(bytes, encoding);
    }
    // Only the first mark goes; a second stays as text, and nothing is removed from a failed
    // decoding.
    if (!decoded.invalidAt && decoded.text.startsWith(QChar(ByteOrderMark)))
        decoded.text.remove(0, 1);
    return decoded;
}

QString ReadInputFile(const QString& file, const QString& encoding)
{
    QByteArray bytes;
    QString shownName;
    if (file == u"-") {
        shownName = QStringLiteral("standard input");
        char buffer[65536];
        // A read shorter than the buffer ends the loop, whether at end of input or on an error;
        // ferror then tells the two apart.
        for (;;) {
            const size_t n = std::fread(buffer, 1, sizeof buffer, stdin);
            bytes.append(buffer, static_cast<qsizetype>(n));
            if (n < sizeof buffer)
                break;
        }
        if (std::ferror(stdin))
            throw CliError(QStringLiteral("cannot read standard input"));
    } else {
        shownName = QStringLiteral("\"%1\"").arg(file);
        if (QFileInfo(file).isDir())
            throw CliError(QStringLiteral("cannot read %1: it is a directory").arg(shownName));
        QFile input(file);
        if (!input.open(QIODevice::ReadOnly))
            throw CliError(QStringLiteral("cannot read %1: %2").arg(shownName, input.errorString()));
        bytes = input.readAll();
        // readAll gives no failure of its own, so the device's error state is checked after it.
        if (input.error() != QFileDevice::NoError)
            throw CliError(QStringLiteral("cannot read %1: %2").arg(shownName, input.errorString()));
    }
    const DecodedText decoded = DecodeBytes(bytes, encoding);
    if (decoded.invalidAt) {
        throw CliError(QStringLiteral("%1: bytes not valid in %2 at byte offset %3 (%4)")
                           .arg(shownName, encoding)
                           .arg(*decoded.invalidAt)
                           .arg(InvalidBytesText(bytes, *decoded.invalidAt)));
    }
    return decoded.text;
}

}  // namespace vorlane
