// Text files: named encodings decoded strictly, unnamed ones detected.
#include "documents/DocumentReader.h"
#include "documents/TextDecoding.h"

#include <QFile>

#include <gtest/gtest.h>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace Qt::StringLiterals;
using namespace vorlane;

// Reads a fixture from the shared test data directory in one piece. A file that fails to open is
// recorded as a non-fatal failure and gives an empty array, so the case goes on with no bytes.
QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(VORLANE_TEST_DATA "/documents/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Each case decodes with UTF-8 named and checks either the whole text or the offset of the first
// bad sequence. The offset points at the sequence's lead byte, not at the byte that breaks it: in
// "continuation missing" the 41 at offset 1 is the fault, yet 0 is reported, and "cut at the end"
// reports 3, where the unfinished second character begins.
TEST(DecodeText, Utf8IsStrictAndSaysWhere)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        // Unset means the bytes must decode; set, it is the byte offset DecodeText must report.
        std::optional<qint64> invalidAt;
    };
    const Case cases[] = {
        {"ascii and CJK", "a\xE5\xBA\x95", std::nullopt},
        {"four bytes", "\xF0\x9F\x98\x80", std::nullopt},
        {"highest code point", "\xF4\x8F\xBF\xBF", std::nullopt},
        {"lone continuation", "ab\x80", 2},
        {"overlong two bytes", "\xC0\xAF", 0},
        {"overlong three bytes", "x\xE0\x80\xAF", 1},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", 0},
        {"surrogate", "\xE5\xBA\x95\xED\xA0\x80", 3},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"invalid lead", "\xF5\x80\x80\x80", 0},
        {"cut at the end", "\xE5\xBA\x95\xE5\xBA", 3},
        {"continuation missing", "\xE5\x41\x95", 0},
        {"third byte not a continuation", "\xE5\xBA\x41", 0},
    };
    for (const Case& c : cases) {
        const DocumentRead read = DecodeText(c.bytes, u"UTF-8"_s);
        EXPECT_EQ(read.byteOffset, c.invalidAt) << c.what;
        // A failed decode keeps no partial text, so one bad sequence anywhere leaves the result
        // empty.
        if (c.invalidAt) {
            EXPECT_EQ(read.status, ReadStatus::InvalidBytes) << c.what;
            EXPECT_TRUE(read.text.isEmpty()) << c.what;
        } else {
            EXPECT_TRUE(read.ok()) << c.what;
            // Valid input must match Qt's own UTF-8 decoding of the same bytes.
            EXPECT_EQ(read.text, QString::fromUtf8(c.bytes)) << c.what;
        }
    }
    // The message gives the offset of the bad sequence and then four bytes in hex from there:
    // offset 3 is FF, followed by the next three input bytes.
    EXPECT_EQ(DecodeText("\xE5\xBA\x95\xFF\xE6\x94\xAF", u"UTF-8"_s).message,
              u"bytes not valid in UTF-8 at byte offset 3 (ff e6 94 af)"_s);
}

// Only one leading mark is removed; a second mark right after it, or one later in the input, stays
// in the text as U+FEFF. The lowercase name "utf8" is accepted as UTF-8.
TEST(DecodeText, ByteOrderMarkIsDroppedOnlyAtTheStart)
{
    EXPECT_EQ(DecodeText("\xEF\xBB\xBF\xEF\xBB\xBF"
                         "a",
                         u"utf8"_s)
                  .text,
              u"\uFEFFa"_s);
    // The removed mark is still reported through byteOrderMark.
    EXPECT_TRUE(DecodeText("\xEF\xBB\xBF"
                           "a",
                           u"utf8"_s)
                    .byteOrderMark);
    EXPECT_EQ(DecodeText("a\xEF\xBB\xBF", u"UTF-8"_s).text, u"a\uFEFF"_s);
    // GB18030's own four-byte mark is dropped too, leaving only the character of the last two
    // bytes.
    EXPECT_EQ(DecodeText("\x84\x31\x95\x33\xB5\xD7", u"GB18030"_s).text, u"底"_s);
    // Plain "UTF-16" takes its byte order from the mark: FF FE means little-endian, so the unit
    // "a\0" reads as "a".
    EXPECT_EQ(DecodeText(QByteArray("\xFF\xFE"
                                    "a\0",
                                    4),
                         u"UTF-16"_s)
                  .text,
              u"a"_s);
    // With the byte order named, the first FF FE is still dropped as a mark, but the second one is
    // kept as U+FEFF.
    EXPECT_EQ(DecodeText(QByteArray("\xFF\xFE\xFF\xFE"
                                    "a\0",
                                    6),
                         u"UTF-16LE"_s)
                  .text,
              u"\uFEFFa"_s);
}

// GB18030 decodes two-byte GBK characters and four-byte sequences beyond the BMP. On failure both
// text and encoding are empty, and byteOffset points at the lead of the bad sequence: in
// "\xB5\xD7\xB5" the first pair is whole and the lone B5 at 2 is cut short.
TEST(DecodeText, Gb18030CoversGbkAndFourByteSequences)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QString text;
        std::optional<qint64> invalidAt;
    };
    const Case cases[] = {
        {"GBK",
         "\xB5\xD7\xD7\xF9"
         "1",
         u"底座1"_s, std::nullopt},
        {"four bytes", "\x94\x39\xFC\x36", QString::fromUcs4(U"\U0001F600"), std::nullopt},
        {"invalid lead", "a\xFF", {}, 1},
        {"cut at the end", "\xB5\xD7\xB5", {}, 2},
    };
    for (const Case& c : cases) {
        const DocumentRead read = DecodeText(c.bytes, u"GB18030"_s);
        EXPECT_EQ(read.byteOffset, c.invalidAt) << c.what;
        EXPECT_EQ(read.text, c.text) << c.what;
        // The encoding name is reported only when decoding succeeds.
        EXPECT_EQ(read.encoding, c.invalidAt ? QString() : u"GB18030"_s) << c.what;
    }
}

// glibc's iconv strips what it does not expect in a name, and an empty name
// means the locale's encoding: such names must not reach it.
TEST(DecodeText, RefusesNamesIconvWouldNotTakeAsGiven)
{
    // Refused names cover non-ASCII and full-width letters, spaces inside or around a name, iconv
    // suffixes after "//", the empty name and unlisted names. Each message repeats the name
    // exactly as given.
    for (const QString& name : {u"编码"_s, u"??"_s, u" "_s, u""_s, u"UTF 8"_s, u"GB18030 "_s, u"UTF-8//IGNORE"_s,
                                u"GB18030//TRANSLIT"_s, u"NO-SUCH-CODE"_s, u"ＵＴＦ-16"_s}) {
        const DocumentRead read = DecodeText("abc", name);
        EXPECT_EQ(read.status, ReadStatus::UnknownEncoding) << name.toStdString();
        EXPECT_EQ(read.message, u"unknown encoding: "_s + name) << name.toStdString();
        EXPECT_FALSE(IsKnownEncoding(name)) << name.toStdString();
    }
    // Aliases and mixed case must both decode and pass IsKnownEncoding, so the two checks agree on
    // every name here.
    for (const QString& name :
         {u"gbk"_s, u"GB2312"_s, u"ISO-8859-1"_s, u"UTF-16BE"_s, u"ISO_8859-1:1987"_s, u"utf8"_s}) {
        EXPECT_TRUE(DecodeText("abcd", name).ok()) << name.toStdString();
        EXPECT_TRUE(IsKnownEncoding(name)) << name.toStdString();
    }
}

// A NUL decoded in any encoding makes the input no text, and byteOffset is where the NUL's bytes
// begin. In UTF-16LE "a\0\0\0" the first unit is "a" and the NUL unit starts at byte 2. In GBK it
// follows two two-byte characters, at 4.
TEST(DecodeText, NulCharactersAreNoText)
{
    struct Case {
        QByteArray bytes;
        QString encoding;
        qint64 at;
    };
    const Case cases[] = {
        {QByteArray("ab\0c", 4), u"UTF-8"_s, 2},
        {QByteArray("\xB5\xD7\0", 3), u"GB18030"_s, 2},
        {QByteArray("a\0\0\0", 4), u"UTF-16LE"_s, 2},
        {QByteArray("\xB5\xD7\xB5\xD7\0", 5), u"GBK"_s, 4},
    };
    for (const Case& c : cases) {
        const DocumentRead read = DecodeText(c.bytes, c.encoding);
        EXPECT_EQ(read.status, ReadStatus::NotText) << c.encoding.toStdString();
        EXPECT_EQ(read.byteOffset, c.at) << c.encoding.toStdString();
        EXPECT_TRUE(read.message.contains(u"NUL"_s));
    }
}

// Each fixture holds the same description in a different encoding, so only the reported encoding
// and mark may differ. The order checked is a byte-order mark first, then UTF-8, then GB18030.
TEST(DetectAndDecodeText, ByteOrderMarkThenUtf8ThenGb18030)
{
    const QString description = u"如图1所示，底座1上设有支架2。\r\n支架2由螺栓3固定。\r\n"_s;
    struct Case {
        const char* file;
        QString encoding;
        bool mark;
    };
    const Case cases[] = {
        {"gb18030.txt", u"GB18030"_s, false},
        {"utf8-bom.txt", u"UTF-8"_s, true},
        {"utf16le-bom.txt", u"UTF-16LE"_s, true},
        {"utf16be-bom.txt", u"UTF-16BE"_s, true},
    };
    for (const Case& c : cases) {
        const DocumentRead read = DetectAndDecodeText(Fixture(c.file));
        ASSERT_TRUE(read.ok()) << c.file << ": " << read.message.toStdString();
        EXPECT_EQ(read.text, description) << c.file;
        EXPECT_EQ(read.encoding, c.encoding) << c.file;
        EXPECT_EQ(read.byteOrderMark, c.mark) << c.file;
    }
    // Without a mark, bytes that are valid UTF-8 are read as UTF-8 and no mark is reported.
    const DocumentRead plain = DetectAndDecodeText(description.toUtf8());
    EXPECT_EQ(plain.text, description);
    EXPECT_EQ(plain.encoding, u"UTF-8"_s);
    EXPECT_FALSE(plain.byteOrderMark);
    // Only one mark goes, GB18030's own as well; an empty file is an empty text.
    EXPECT_EQ(DetectAndDecodeText("\xEF\xBB\xBF\xEF\xBB\xBFx").text, u"\uFEFFx"_s);
    // Detection recognises GB18030's four-byte mark, drops it and gives the same text as naming
    // GB18030 would.
    const DocumentRead gbMark = DetectAndDecodeText("\x84\x31\x95\x33\xB5\xD7\xD7\xF9");
    EXPECT_EQ(gbMark.encoding, u"GB18030"_s);
    EXPECT_EQ(gbMark.text, DecodeText("\x84\x31\x95\x33\xB5\xD7\xD7\xF9", u"GB18030"_s).text);
    EXPECT_EQ(gbMark.text, u"底座"_s);
    EXPECT_TRUE(gbMark.byteOrderMark);
    // Empty input decodes successfully, to an empty text.
    EXPECT_TRUE(DetectAndDecodeText({}).ok());
}

// When GB18030 is chosen without a mark and the bytes also decode as Big5, alsoValidIn lists Big5
// and the encoding counts as guessed. Bytes that Big5 cannot read, a mark, or valid UTF-8 leave
// nothing to guess.
TEST(DetectAndDecodeText, Gb18030WithoutAMarkIsAGuessWhenBig5ReadsItToo)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QString encoding;
        QStringList alsoValidIn;
    };
    const Case cases[] = {
        // Big5 reads as GB18030 garbage; Chinese in GB2312 is valid Big5 as well.
        {"Big5", Fixture("big5.txt"), u"GB18030"_s, {u"Big5"_s}},
        {"GB2312", Fixture("gb18030.txt"), u"GB18030"_s, {u"Big5"_s}},
        // GBK's 丂 (81 40) and a four-byte sequence are no Big5.
        {"GBK only", "\x81\x40\xB5\xD7", u"GB18030"_s, {}},
        {"four bytes", "\x81\x30\x81\x30\xB5\xD7", u"GB18030"_s, {}},
        // A mark or valid UTF-8 decides.
        {"GB18030 mark", "\x84\x31\x95\x33\xB5\xD7", u"GB18030"_s, {}},
        {"UTF-8", u"如圖1所示"_s.toUtf8(), u"UTF-8"_s, {}},
        {"UTF-8 mark", Fixture("utf8-bom.txt"), u"UTF-8"_s, {}},
        {"UTF-16 mark", Fixture("utf16le-bom.txt"), u"UTF-16LE"_s, {}},
        {"ASCII", "1. a", u"UTF-8"_s, {}},
    };
    for (const Case& c : cases) {
        const DocumentRead read = DetectAndDecodeText(c.bytes);
        ASSERT_TRUE(read.ok()) << c.what;
        EXPECT_EQ(read.encoding, c.encoding) << c.what;
        EXPECT_EQ(read.alsoValidIn, c.alsoValidIn) << c.what;
        // encodingGuessed() must be true exactly when some other encoding also fits.
        EXPECT_EQ(read.encodingGuessed(), !c.alsoValidIn.isEmpty()) << c.what;
    }
    // Named, Big5 reads right, and nothing is guessed.
    ReadOptions named;
    // Naming the encoding skips detection, so the Big5 fixture reads as its traditional text and
    // nothing counts as guessed.
    named.encoding = u"Big5"_s;
    const DocumentRead big5 = ReadDocumentBytes(Fixture("big5.txt"), u"a.txt"_s, named);
    ASSERT_TRUE(big5.ok());
    EXPECT_EQ(big5.text, u"如圖1所示，底座1上設有支架2。\r\n支架2由螺栓3固定。\r\n"_s);
    EXPECT_EQ(big5.encoding, u"Big5"_s);
    EXPECT_FALSE(big5.encodingGuessed());
}

// Refused input always has an empty text and a non-empty message, with byteOffset counted from the
// start of the input, mark included. After a UTF-8 mark, the FF of "ab\xFF" is at 5. In the
// odd-length case the lone byte at 4 is half a unit. A UTF-32 mark gives Unsupported with no
// offset.
TEST(DetectAndDecodeText, RefusesWhatIsNoText)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        ReadStatus status;
        std::optional<qint64> at;
    };
    const Case cases[] = {
        {"neither UTF-8 nor GB18030", Fixture("invalid.txt"), ReadStatus::InvalidBytes, 0},
        {"UTF-16 without a mark", Fixture("utf16le-no-bom.txt"), ReadStatus::NotText, 5},
        {"binary",
         QByteArray("\x7F"
                    "ELF\x02\x01\x01\0",
                    8),
         ReadStatus::NotText, 7},
        {"UTF-8 after its mark",
         "\xEF\xBB\xBF"
         "ab\xFF",
         ReadStatus::InvalidBytes, 5},
        {"NUL after a UTF-16 mark",
         QByteArray("\xFF\xFE"
                    "a\0\0\0",
                    6),
         ReadStatus::NotText, 4},
        {"lone surrogate after a UTF-16 mark",
         QByteArray("\xFF\xFE"
                    "a\0\x00\xD8"
                    "b\0",
                    8),
         ReadStatus::InvalidBytes, 4},
        {"odd UTF-16 length", QByteArray("\xFE\xFF\0a\0", 5), ReadStatus::InvalidBytes, 4},
        {"UTF-32",
         QByteArray("\xFF\xFE\0\0"
                    "a\0\0\0",
                    8),
         ReadStatus::Unsupported, std::nullopt},
    };
    for (const Case& c : cases) {
        const DocumentRead read = DetectAndDecodeText(c.bytes);
        EXPECT_EQ(read.status, c.status) << c.what << ": " << read.message.toStdString();
        EXPECT_EQ(read.byteOffset, c.at) << c.what;
        EXPECT_FALSE(read.message.isEmpty()) << c.what;
        EXPECT_TRUE(read.text.isEmpty()) << c.what;
    }
    // When neither decoder succeeds, the message gives each one's own failure offset and four
    // bytes from there; here GB18030 got further (offset 4) than UTF-8 (offset 0).
    EXPECT_EQ(
        DetectAndDecodeText(Fixture("invalid.txt")).message,
        u"bytes valid neither in UTF-8 (byte offset 0: b5 d7 d7 f9) nor in GB18030 (byte offset 4: 80 ff d6 a7)"_s);
}

// Bytes of `text` as UTF-16 in one byte order, without a byte-order mark.
QByteArray Utf16Bytes(const QString& text, bool littleEndian)
{
    // Each QChar is one UTF-16 code unit, written as its high and low byte in the chosen order.
    QByteArray bytes;
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        bytes.append(littleEndian ? low : high);
        bytes.append(littleEndian ? high : low);
    }
    return bytes;
}

// Chinese in UTF-16 without a mark can hold no NUL byte and still be valid GB18030, so neither NUL
// detection nor GB18030 decoding fails on it. Detection must still refuse it as UnmarkedUtf16,
// naming the likely byte order, rather than return garbled text.
TEST(DetectAndDecodeText, ChineseUtf16WithoutAMarkIsRefusedNotGarbled)
{
    const struct {
        QString text;
        bool littleEndian;
        QString encoding;
    } unmarked[] = {
        {u"螺栓穿过底座固定支架"_s, true, u"UTF-16LE"_s},
        {u"支架通过螺栓固定在底座上"_s, false, u"UTF-16BE"_s},
        {u"權利要求書的範圍"_s, true, u"UTF-16LE"_s},
    };
    for (const auto& c : unmarked) {
        const QByteArray bytes = Utf16Bytes(c.text, c.littleEndian);
        // Chinese only: no NUL byte, and the bytes are valid GB18030.
        ASSERT_FALSE(bytes.contains('\0')) << c.text.toStdString();
        // Both preconditions are checked so that the case really is hard: otherwise a NUL or a
        // GB18030 failure would refuse the bytes anyway.
        ASSERT_TRUE(DecodeText(bytes, u"GB18030"_s).ok()) << c.text.toStdString();
        const DocumentRead read = DetectAndDecodeText(bytes);
        EXPECT_EQ(read.status, ReadStatus::UnmarkedUtf16) << c.text.toStdString();
        EXPECT_EQ(read.encoding, c.encoding) << c.text.toStdString();
        EXPECT_TRUE(read.message.startsWith(u"looks like "_s + c.encoding + u" without a byte-order mark"_s))
            << read.message.toStdString();
        EXPECT_TRUE(read.text.isEmpty());
        // Named, the encoding reads it.
        EXPECT_EQ(DecodeText(bytes, c.encoding).text, c.text);
    }
    // Chinese saved as GB18030 without a single ASCII character stays GB18030,
    // simplified or traditional.
    const struct {
        QByteArray bytes;
        QString text;
    } gb[] = {
        {"\xB5\xD7\xD7\xF9\xD6\xA7\xBC\xDC\xC2\xDD\xCB\xA8\xA3\xAC\xC6\xE4\xCC\xD8\xD5\xF7\xD4\xDA\xD3\xDA\xA3\xBA\xB0"
         "\xFC"
         "\xC0\xA8\xC2\xDD\xCB\xA8\xBA\xCD\xB5\xD7\xD7\xF9",
         u"底座支架螺栓，其特征在于：包括螺栓和底座"_s},
        {"\x99\xE0\xC0\xFB\xD2\xAA\xC7\xF3\x95\xF8\xB5\xC4\xB9\xA0\x87\xFA", u"權利要求書的範圍"_s},
    };
    // Pure GB18030 Chinese without ASCII, whether simplified or traditional, must not be mistaken
    // for unmarked UTF-16.
    for (const auto& c : gb) {
        const DocumentRead read = DetectAndDecodeText(c.bytes);
        EXPECT_TRUE(read.ok()) << read.message.toStdString();
        EXPECT_EQ(read.encoding, u"GB18030"_s);
        EXPECT_EQ(read.text, c.text);
    }
}

// A .txt name without options goes through detection and finds GB18030. Naming UTF-8 makes the
// decoding strict, so the same bytes fail with InvalidBytes while the format stays Text.
TEST(ReadDocumentBytes, NamedEncodingOrDetection)
{
    const QByteArray gb = Fixture("gb18030.txt");
    EXPECT_EQ(ReadDocumentBytes(gb, u"a.txt"_s).encoding, u"GB18030"_s);
    ReadOptions utf8;
    utf8.encoding = u"UTF-8"_s;
    const DocumentRead strict = ReadDocumentBytes(gb, u"a.txt"_s, utf8);
    EXPECT_EQ(strict.status, ReadStatus::InvalidBytes);
    EXPECT_EQ(strict.format, DocumentFormat::Text);
}

}  // namespace
