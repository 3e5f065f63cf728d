// Text decoding and encoding detection over any bytes: a text read is
// exactly its bytes decoded, a refusal says why and where, and the strict
// UTF-8 of a named encoding agrees with detection.
#include "documents/TextDecoding.h"
#include "fuzz/FuzzInput.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace vorlane;

namespace {

// Writes each UTF-16 code unit as two bytes in the given order. U+4E2D gives 2D 4E little-endian
// and 4E 2D big-endian.
QByteArray Utf16Bytes(const QString& text, bool littleEndian)
{
    QByteArray bytes;
    bytes.reserve(2 * text.size());
    for (const QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8), low = static_cast<char>(c.unicode() & 0xFF);
        bytes.append(littleEndian ? low : high);
        bytes.append(littleEndian ? high : low);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Detection picks the encoding, and the branches below check the text against the bytes for
    // each encoding it can report.
    const DocumentRead detected = DetectAndDecodeText(bytes);
    if (detected.ok()) {
        fuzz::Require(!detected.text.contains(QChar(0)), "a text holds no NUL");
        if (detected.encoding == u"UTF-8") {
            // The UTF-8 mark EF BB BF is put back when detection reported one, so the re-encoded
            // text must equal the input byte for byte.
            const QByteArray mark = detected.byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
            fuzz::Require(mark + detected.text.toUtf8() == bytes, "UTF-8 is its bytes exactly");
        } else if (detected.encoding == u"UTF-16LE" || detected.encoding == u"UTF-16BE") {
            const bool little = detected.encoding == u"UTF-16LE";
            fuzz::Require(detected.byteOrderMark, "UTF-16 only after its mark");
            // The first two bytes are the mark, so the rest must be exactly the text's code units
            // in the detected order.
            fuzz::Require(Utf16Bytes(detected.text, little) == bytes.sliced(2), "UTF-16 is its bytes exactly");
        } else {
            // Any other detected encoding must be GB18030, and decoding under that name must give
            // the same text and mark.
            fuzz::Require(detected.encoding == u"GB18030", "GB18030 otherwise");
            const DocumentRead named = DecodeText(bytes, QStringLiteral("GB18030"));
            fuzz::Require(named.ok() && named.text == detected.text && named.byteOrderMark == detected.byteOrderMark,
                          "detected GB18030 is named GB18030");
            // Other encodings may be listed only for unmarked input, and each listed one must
            // decode the same bytes.
            fuzz::Require(detected.alsoValidIn.isEmpty() || !detected.byteOrderMark, "a mark is no guess");
            for (const QString& other : detected.alsoValidIn)
                fuzz::Require(DecodeText(bytes, other).ok(), "a guess names only encodings that read the bytes");
        }
        if (detected.encoding != u"GB18030")
            fuzz::Require(detected.alsoValidIn.isEmpty(), "only GB18030 is guessed");
    } else {
        fuzz::Require(!detected.message.isEmpty() && detected.text.isEmpty(), "a refusal says why, and no more");
        // An offset, when given, must point at one of the input's bytes, from 0 to size - 1.
        if (detected.byteOffset)
            fuzz::Require(*detected.byteOffset >= 0 && *detected.byteOffset < qint64(size), "the offset is a byte's");
        // Unmarked UTF-16 is refused, but decoding with the byte order it names must either
        // succeed or fail with InvalidBytes.
        if (detected.status == ReadStatus::UnmarkedUtf16) {
            const DocumentRead named = DecodeText(bytes, detected.encoding);
            fuzz::Require(named.ok() || named.status == ReadStatus::InvalidBytes,
                          "the order named reads it, or says where");
        }
    }
    // Any input that decodes as strict UTF-8 must have been detected as UTF-8 with the same text.
    const DocumentRead utf8 = DecodeText(bytes, QStringLiteral("UTF-8"));
    if (utf8.ok())
        fuzz::Require(detected.ok() && detected.encoding == u"UTF-8" && detected.text == utf8.text,
                      "valid UTF-8 is detected as UTF-8");
    const DocumentRead latin1 = DecodeText(bytes, QStringLiteral("ISO-8859-1"));
    // Latin-1 gives one character per byte, less one when a mark is reported. Five bytes give five
    // characters, or four with a mark.
    if (latin1.ok())
        fuzz::Require(latin1.text.size() == qsizetype(size) - (latin1.byteOrderMark ? 1 : 0), "a byte a character");
    return 0;
}
