// Word documents: the fixtures of tests/data/documents (made by
// make_fixtures.py there) open to the text they hold, damaged ones to a message.
#include "documents/DocumentReader.h"
#include "documents/DocxPackage.h"
#include "documents/DocxReader.h"
#include "documents/XmlStream.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace Qt::StringLiterals;
using namespace vorlane;

QString FixturePath(const char* name)
{
    return QStringLiteral(VORLANE_TEST_DATA "/documents/") + QString::fromUtf8(name);
}

QByteArray Fixture(const char* name)
{
    QFile file(FixturePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

TEST(ReadDocx, FixturesOpenToTheirText)
{
    struct Case {
        const char* file;
        QString text;
    };
    const Case cases[] = {
        // Insertions and moved-to text kept, deletions and moved-from text
        // gone; table rows as lines, cells split by tabs, an empty last cell
        // leaving its tab, a second paragraph in a cell on a line of its own.
        {"table-and-changes.docx", u"1.一种夹具，包括底座（1）和支架（2）。\n"
                                   "2.根据权利要求1所述的夹具，其特征在于，所述支架（2）固定。\n"
                                   "标号\t名称\n"
                                   "1\t底座\n"
                                   "（铸铁）\n"
                                   "2\t\n"
                                   "附图说明结束"_s},
        // Tab stops are no tabs; field instructions and footnote marks go;
        // a text box's fallback copy is not read twice; a nested table's row
        // continues its cell's line.
        {"runs-and-fields.docx", u"甲\t乙\n"
                                 "第一行\n第二行\n第三行\n"
                                 "见第7页9\n"
                                 "角度\uF0B0±5\n"
                                 "a b\n"
                                 "框内文字\n"
                                 "\n"
                                 "外\t内1\t内2\n"
                                 "\n"
                                 "控件内容"_s},
        {"other-prefix.docx", u"前缀\n不同"_s},
        {"default-namespace.docx", u"默认"_s},
    };
    for (const Case& c : cases) {
        const DocumentRead read = ReadDocx(Fixture(c.file));
        ASSERT_TRUE(read.ok()) << c.file << ": " << read.message.toStdString();
        EXPECT_EQ(read.format, DocumentFormat::Docx) << c.file;
        EXPECT_EQ(read.text, c.text) << c.file;
        EXPECT_TRUE(read.encoding.isEmpty()) << c.file;
    }
}

TEST(ReadDocx, DamagedEncryptedAndOldFilesGiveAMessage)
{
    struct Case {
        const char* file;
        ReadStatus status;
        QString message;
    };
    const Case cases[] = {
        {"truncated.docx", ReadStatus::Damaged,
         u"damaged Word document: not a zip archive (cut short, or not a .docx at all)"_s},
        // A text or a picture under a Word name is no Word document at all.
        {"not-a-zip.docx", ReadStatus::NotWordDocument, u"not a Word document: no zip archive, as every .docx is"_s},
        {"picture.docx", ReadStatus::NotWordDocument, u"not a Word document: it is a PNG image"_s},
        // NUL characters and bytes that are not UTF-8 are refused, with their
        // offset in word/document.xml, as the text reader refuses them.
        {"nul-reference.docx", ReadStatus::NotText,
         u"a NUL character (&#0;) at byte offset 186 of word/document.xml"_s},
        {"nul-byte.docx", ReadStatus::NotText, u"a NUL character at byte offset 186 of word/document.xml"_s},
        {"invalid-utf8.docx", ReadStatus::InvalidBytes,
         u"bytes not valid in UTF-8 at byte offset 186 of word/document.xml (ff fe 3c 2f)"_s},
        {"no-document-part.docx", ReadStatus::Damaged, u"damaged Word document: it holds no word/document.xml"_s},
        {"not-a-document.docx", ReadStatus::Damaged,
         u"damaged Word document: word/document.xml holds no document body"_s},
        {"encrypted.docx", ReadStatus::Encrypted,
         u"the Word document is protected by a password; remove the password in Word and save it again"_s},
        {"word97.doc", ReadStatus::Unsupported,
         u"a Word 97-2003 document (.doc) or another OLE file, not a .docx; save it as .docx"_s},
    };
    for (const Case& c : cases) {
        const DocumentRead read = ReadDocx(Fixture(c.file));
        EXPECT_EQ(read.status, c.status) << c.file;
        EXPECT_EQ(read.message, c.message) << c.file;
        EXPECT_TRUE(read.text.isEmpty()) << c.file;
    }
    const DocumentRead badXml = ReadDocx(Fixture("bad-xml.docx"));
    EXPECT_EQ(badXml.status, ReadStatus::Damaged);
    EXPECT_TRUE(badXml.message.startsWith(u"damaged Word document: bad XML in word/document.xml at byte offset "_s))
        << badXml.message.toStdString();
    EXPECT_EQ(ReadDocx({}).status, ReadStatus::Damaged);
}

TEST(ReadDocx, EveryCutOfAFixtureIsRefusedWithoutACrash)
{
    const QByteArray whole = Fixture("table-and-changes.docx");
    for (qsizetype length = 0; length < whole.size(); length += 7) {
        const DocumentRead read = ReadDocx(whole.first(length));
        EXPECT_EQ(read.status, ReadStatus::Damaged) << length;
    }
    // Flipped bytes inside the packed document part fail its checksum or its inflation.
    QByteArray flipped = whole;
    const qsizetype part = flipped.indexOf("word/document.xml");
    ASSERT_GT(part, 0);
    for (qsizetype i = part + 40; i < part + 60; ++i)
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    EXPECT_EQ(ReadDocx(flipped).status, ReadStatus::Damaged);
}

// Sets the unpacked size that the local and central headers of `name` claim.
void ClaimUnpackedSize(QByteArray& zip, const QByteArray& name, quint32 size)
{
    const auto patch = [&](const char* signature, qsizetype nameAt, qsizetype sizeAt) {
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 1)) {
            if (zip.mid(at + nameAt, name.size()) == name)
                std::memcpy(zip.data() + at + sizeAt, &size, 4);  // little-endian, as zip stores it
        }
    };
    patch("PK\x03\x04", 30, 22);
    patch("PK\x01\x02", 46, 24);
}

TEST(ReadDocx, UnpackedSizeIsBounded)
{
    // 4 MiB of text packed into 5 KB.
    const QByteArray bomb = Fixture("bomb.docx");
    ASSERT_LT(bomb.size(), 10000);
    const DocumentRead whole = ReadDocx(bomb);
    ASSERT_TRUE(whole.ok()) << whole.message.toStdString();
    EXPECT_EQ(whole.text, QString(4 * 1024 * 1024, u'A'));

    const DocumentRead refused = ReadDocx(bomb, 1024 * 1024);
    EXPECT_EQ(refused.status, ReadStatus::TooLarge);
    EXPECT_EQ(refused.message, u"its text part unpacks to more than the limit of 1 MiB"_s);

    // An archive that understates the size is still read no further than the limit.
    QByteArray lying = bomb;
    ClaimUnpackedSize(lying, "word/document.xml", 100);
    const DocumentRead understated = ReadDocx(lying, 1024 * 1024);
    EXPECT_TRUE(understated.status == ReadStatus::TooLarge || understated.status == ReadStatus::Damaged)
        << understated.message.toStdString();
    EXPECT_TRUE(understated.text.isEmpty());
}

// A Word file of `paragraphs` (the body's XML) built here.
QByteArray Built(const QByteArray& body)
{
    QString error;
    const QByteArray document = "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                                "wordprocessingml/2006/main\"><w:body>"
                                + body + "</w:body></w:document>";
    return PackDocx({}, {{u"word/document.xml"_s, document}}, error).value_or(QByteArray());
}

QByteArray Repeated(const QByteArray& piece, int times)
{
    QByteArray out;
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

TEST(ReadDocx, MarkupReadInMemoryOfItsTextOrRefusedAsTooLarge)
{
    // Structure alone reads as the text it makes, without holding the XML.
    const DocumentRead paragraphs = ReadDocx(Built(Repeated("<w:p/>", 1'000'000)));
    ASSERT_TRUE(paragraphs.ok()) << paragraphs.message.toStdString();
    EXPECT_EQ(paragraphs.text, QString(999'999, u'\n'));
    const DocumentRead runs = ReadDocx(Built("<w:p>" + Repeated("<w:r><w:t>a</w:t></w:r>", 300'000) + "</w:p>"));
    EXPECT_EQ(runs.text, QString(300'000, u'a'));

    // What the XML reader could only hold in more than its budget is refused.
    QByteArray distinct;
    QByteArray attributes;
    for (int i = 0; i < 1'500'000; ++i) {
        if (i < 600'000)
            distinct += "<n" + QByteArray::number(i) + "/>";
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    }
    const QByteArray shapes[] = {
        Repeated("<a>", 400'000),                        // nesting never closed
        "<w:p" + Repeated(" a=\"\"", 4'000'000) + "/>",  // one tag of 20 MB
        "<w:p>" + distinct + "</w:p>",                   // 600 000 different names
    };
    for (const QByteArray& body : shapes) {
        const DocumentRead read = ReadDocx(Built(body));
        EXPECT_EQ(read.status, ReadStatus::TooLarge) << read.message.toStdString();
        EXPECT_TRUE(read.markupLimit);
        EXPECT_EQ(read.limit, qint64(XmlParserMemoryBudget));
        EXPECT_TRUE(read.message.startsWith(u"word/document.xml needs more than the 16 MiB the XML reader may use"_s))
            << read.message.toStdString();
    }
}

TEST(ReadDocx, DtdIsRefused)
{
    QString error;
    const QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ENTITY a \"aaaaaaaaaa\">"
                              "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><w:document xmlns:w=\"http://"
                              "schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t>&b;"
                              "</w:t></w:r></w:p></w:body></w:document>";
    const DocumentRead read = ReadDocx(PackDocx({}, {{u"word/document.xml"_s, laughs}}, error).value_or(QByteArray()));
    EXPECT_EQ(read.status, ReadStatus::Damaged);
    EXPECT_EQ(read.message, u"damaged Word document: word/document.xml holds a DTD, which no Word document has"_s);
}

TEST(ReadDocumentBytes, WordDocumentsByNameOrBySignature)
{
    const QByteArray docx = Fixture("other-prefix.docx");
    // Standard input has no name: the zip signature decides.
    for (const QString& name : {u""_s, u"claims.txt"_s, u"CLAIMS.DOCX"_s}) {
        const DocumentRead read = ReadDocumentBytes(docx, name);
        EXPECT_EQ(read.format, DocumentFormat::Docx) << name.toStdString();
        EXPECT_EQ(read.text, u"前缀\n不同"_s) << name.toStdString();
    }
    // A .docx that is text inside is no Word document, and not taken as a text.
    EXPECT_EQ(ReadDocumentBytes(Fixture("not-a-zip.docx"), u"a.docx"_s).status, ReadStatus::NotWordDocument);
    EXPECT_EQ(ReadDocumentBytes(Fixture("not-a-zip.docx"), u"a.txt"_s).text, u"这不是Word文件\n"_s);
    EXPECT_EQ(ReadDocumentBytes(Fixture("encrypted.docx"), {}).status, ReadStatus::Encrypted);
}

TEST(ReadDocumentFile, ReadsFromDiskWithTheSameRules)
{
    const DocumentRead docx = ReadDocumentFile(FixturePath("default-namespace.docx"));
    EXPECT_EQ(docx.text, u"默认"_s);
    const DocumentRead text = ReadDocumentFile(FixturePath("utf16be-bom.txt"));
    EXPECT_EQ(text.encoding, u"UTF-16BE"_s);
    EXPECT_TRUE(text.text.startsWith(u"如图1所示"_s));
    const auto limitedTo = [](qint64 size) {
        ReadOptions options;
        options.limits = InputLimits::AllAt(size);
        return options;
    };
    EXPECT_EQ(ReadDocumentFile(FixturePath("bomb.docx"), limitedTo(2 * 1024 * 1024)).status, ReadStatus::TooLarge);
    EXPECT_EQ(ReadDocumentFile(FixturePath("gb18030.txt"), limitedTo(10)).status, ReadStatus::TooLarge);
    EXPECT_EQ(ReadDocumentFile(FixturePath("missing.docx")).status, ReadStatus::CannotOpen);
}

}  // namespace
