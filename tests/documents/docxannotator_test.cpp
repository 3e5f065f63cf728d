// The annotated copy of a Word document, read back with pugixml (a parser
// of its own, not the walk that wrote it): comments on the right text, runs
// split with their formatting kept, nothing else changed.
#include "documents/DocxAnnotator.h"
#include "documents/DocxPackage.h"
#include "documents/DocxReader.h"

#include <QFile>
#include <QTimeZone>

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

// gtest finds this overload for QString values and prints them as UTF-8 in failure messages.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace Qt::StringLiterals;
using namespace vorlane;

// A file that will not open is recorded as a failure and gives empty bytes.
QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(VORLANE_TEST_DATA "/documents/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Reads one part of the package with a 64 MiB bound. The read's result is treated as an error when
// true, so it and a package that will not open both fail the test and return empty bytes.
QByteArray Part(const QByteArray& docx, const char* name)
{
    std::optional<DocumentRead> failure;
    const auto package = DocxPackage::Open(docx, failure);
    QByteArray bytes;
    if (!package || package->read(QString::fromLatin1(name), 1 << 26, bytes))
        ADD_FAILURE() << name;
    return bytes;
}

// Drops the namespace prefix, so "w:t" gives "t" and a prefixed "Fallback" element gives
// "Fallback".
std::string Local(const pugi::xml_node& node)
{
    const std::string name = node.name();
    const auto colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// What the document.xml of a copy says, walked in document order: the text
// of the body's runs (deleted text left out), for each character the
// properties of its run, and for each comment the text between its marks.
struct Reading {
    std::u16string text;
    std::vector<std::string> properties;  // per UTF-16 unit of `text`
    // Comment id → the units between its start and end marks. An id with marks and no text maps to
    // an empty string.
    std::map<std::string, std::u16string> commented;
    std::set<std::string> references;
    // Number of w:r elements met, used to see whether runs were split or left behind.
    int runs = 0;
};

// Skips deleted text, alternate-content fallbacks, run and paragraph properties and field
// instructions, so `text` holds only what is shown. Insertions are walked like any other
// container.
void Walk(const pugi::xml_node& node, Reading& reading, std::set<std::string>& open, bool inField)
{
    for (const pugi::xml_node& child : node.children()) {
        const std::string local = Local(child);
        if (local == "del" || local == "Fallback" || local == "rPr" || local == "pPr" || local == "instrText")
            continue;
        if (local == "commentRangeStart") {
            open.insert(child.attribute("w:id").value());
            // The entry is created even for an empty range, which lets a zero-length comment be
            // found with at().
            reading.commented[child.attribute("w:id").value()];
        } else if (local == "commentRangeEnd") {
            open.erase(child.attribute("w:id").value());
        } else if (local == "commentReference") {
            reading.references.insert(child.attribute("w:id").value());
        } else if (local == "t") {
            const std::u16string text = QString::fromUtf8(child.text().get()).toStdU16String();
            std::ostringstream props;
            // The run's properties are printed raw, so two characters compare equal only when
            // their properties print identically.
            child.parent().child("w:rPr").print(props, "", pugi::format_raw);
            for (const char16_t c : text) {
                reading.text += c;
                reading.properties.push_back(props.str());
                // Each unit goes to every comment that is open at that point, so overlapping
                // comments each get the shared text.
                for (const std::string& id : open)
                    reading.commented[id] += c;
            }
        } else {
            if (local == "r")
                ++reading.runs;
            Walk(child, reading, open, inField);
            // The newline is added after the paragraph's children, matching the reader's one line
            // per paragraph.
            if (local == "p")
                reading.text += u'\n';
        }
    }
}

Reading Read(const QByteArray& docx)
{
    pugi::xml_document xml;
    const QByteArray part = Part(docx, "word/document.xml");
    EXPECT_TRUE(xml.load_buffer(part.constData(), size_t(part.size())));
    Reading reading;
    std::set<std::string> open;
    Walk(xml.document_element(), reading, open, false);
    // An id still open means a start mark had no matching end mark.
    EXPECT_TRUE(open.empty()) << "a comment left open";
    return reading;
}

// The comments of comments.xml: id -> (author, text).
std::map<std::string, std::pair<std::string, QString>> Comments(const QByteArray& docx)
{
    pugi::xml_document xml;
    const QByteArray part = Part(docx, "word/comments.xml");
    EXPECT_TRUE(xml.load_buffer(part.constData(), size_t(part.size())));
    std::map<std::string, std::pair<std::string, QString>> comments;
    // The paragraphs of a comment are joined with '\n'. The text of each is collected from w:t
    // elements at any depth.
    for (const pugi::xml_node& comment : xml.document_element().children("w:comment")) {
        QString text;
        for (const pugi::xml_node& paragraph : comment.children("w:p")) {
            if (!text.isEmpty())
                text += u'\n';
            for (const pugi::xpath_node& t : paragraph.select_nodes(".//w:t"))
                text += QString::fromUtf8(t.node().text().get());
        }
        comments[comment.attribute("w:id").value()] = {comment.attribute("w:author").value(), text};
    }
    return comments;
}

// The place of the first `needle` in the reader's text of `docx`.
DocxComment On(const QString& text, const QString& needle, const QString& says)
{
    // The start is a unit index in the reader's text. A needle that is absent gives -1 and fails
    // the check. The location is always "1:1".
    const qsizetype at = text.indexOf(needle);
    EXPECT_GE(at, 0) << needle.toStdString();
    return DocxComment{at, needle.size(), says, u"1:1"_s};
}

class Annotate : public ::testing::Test {
protected:
    const QByteArray original = Fixture("annotate.docx");
    // The reader's text of the original. Every comment and shade offset is taken from it.
    const QString text = ReadDocx(original).text;
};

TEST_F(Annotate, CommentsStandOnTheirTextWhereverTheTextLies)
{
    ASSERT_EQ(
        text,
        u"如图1所示，底座1上设有支架2。\n标号\t名称\n1\t底座\n底板1通过螺栓3固定于支架2。\n见第9页，同事的批注\n框内文字\n"_s);
    DocxAnnotations annotations;
    annotations.date = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), QTimeZone::utc());
    annotations.comments = {
        On(text, u"底座1"_s, u"across two runs\nof mixed formatting"_s),  // "底" bold, "座1" italic
        On(text, u"支架2"_s, u"a whole run without properties"_s),
        On(text, u"名称"_s, u"a table cell"_s),
        On(text, u"螺栓3"_s, u"a tracked insertion"_s),
        On(text, u"3固定"_s, u"from an insertion past a deletion"_s),
        On(text, u"所示"_s, u"inside a run"_s),
        On(text, u"如图1所示"_s, u"overlapping the one before"_s),
        On(text, u"同事"_s, u"inside a colleague's comment"_s),
    };
    const DocxAnnotated copy = AnnotateDocx(original, annotations);
    ASSERT_TRUE(copy.ok()) << copy.failure.message.toStdString();
    // Every comment placed, none left for the listing.
    EXPECT_EQ(copy.marked, int(annotations.comments.size()));
    EXPECT_EQ(copy.unplaced, 0);

    // The reader's text is the original's, unit for unit.
    EXPECT_EQ(ReadDocx(copy.bytes).text, text);
    const Reading reading = Read(copy.bytes);
    const auto comments = Comments(copy.bytes);
    std::map<QString, std::u16string> byText;
    for (const auto& [id, comment] : comments) {
        // Only comments by the annotator's own author are matched back to their marks. The
        // colleague's comment is checked apart.
        if (comment.first == "Vorlane") {
            byText[comment.second] = reading.commented.at(id);
            EXPECT_TRUE(reading.references.contains(id)) << id;
        }
    }
    for (const DocxComment& comment : annotations.comments)
        EXPECT_EQ(QString::fromStdU16String(byText[comment.text]), text.mid(comment.start, comment.length))
            << comment.text.toStdString();
    // The colleague's comment stays, on its text.
    ASSERT_TRUE(comments.contains("0"));
    EXPECT_EQ(comments.at("0").first, "同事");
    EXPECT_EQ(reading.commented.at("0"), u"同事的批注");

    // Every character keeps the properties of its run.
    const Reading before = Read(original);
    EXPECT_EQ(reading.text, before.text);
    EXPECT_EQ(reading.properties, before.properties);
    // Splitting runs at the comment edges must keep each character's properties while adding runs.
    EXPECT_GT(reading.runs, before.runs);
}

TEST_F(Annotate, EveryOtherPartIsCopiedByteForByte)
{
    const DocxAnnotated copy = AnnotateDocx(original, {{On(text, u"支架2"_s, u"x"_s)}, {}});
    ASSERT_TRUE(copy.ok());
    // These parts must come out unchanged when the document already has a comments part.
    for (const char* part :
         {"[Content_Types].xml", "_rels/.rels", "word/_rels/document.xml.rels", "word/media/image1.png"})
        EXPECT_EQ(Part(copy.bytes, part), Part(original, part)) << part;
    // A document without comments gains the part, its relation and its type.
    const QByteArray plain = Fixture("table-and-changes.docx");
    const QString plainText = ReadDocx(plain).text;
    const DocxAnnotated first = AnnotateDocx(plain, {{On(plainText, u"底座"_s, u"x"_s)}, {}});
    ASSERT_TRUE(first.ok()) << first.failure.message.toStdString();
    // For a document without comments, the copy must declare the new part's content type and
    // relation.
    EXPECT_TRUE(Part(first.bytes, "[Content_Types].xml").contains("/word/comments.xml"));
    EXPECT_TRUE(Part(first.bytes, "word/_rels/document.xml.rels").contains("Target=\"comments.xml\""));
    EXPECT_EQ(Comments(first.bytes).size(), 1u);
}

TEST_F(Annotate, AnnotatingAgainReplacesTheEarlierComments)
{
    const DocxAnnotations annotations{{On(text, u"底座1"_s, u"一"_s), On(text, u"支架2"_s, u"二"_s)}, {}};
    const DocxAnnotated once = AnnotateDocx(original, annotations);
    ASSERT_TRUE(once.ok());
    const DocxAnnotated twice = AnnotateDocx(once.bytes, annotations);
    ASSERT_TRUE(twice.ok());
    // The second pass removes both of the first pass's comments before adding its own. Only the
    // colleague's comment is kept, giving three.
    EXPECT_EQ(twice.replaced, 2);
    EXPECT_EQ(Comments(twice.bytes).size(), 3u);  // the colleague's and ours
    const Reading reading = Read(twice.bytes);
    EXPECT_EQ(reading.commented.size(), 3u);
    EXPECT_EQ(reading.references.size(), 3u);
    EXPECT_EQ(ReadDocx(twice.bytes).text, text);
    // No empty run is left where a reference was.
    EXPECT_EQ(Read(twice.bytes).runs, Read(once.bytes).runs);
}

TEST_F(Annotate, PlacesThatCannotBeMarkedAreListedAtTheStart)
{
    DocxAnnotations annotations;
    annotations.comments = {
        On(text, u"9"_s, u"in a field result"_s),
        On(text, u"框内"_s, u"in a text box"_s),
        DocxComment{-1, 0, u"no place at all"_s, {}},
        On(text, u"页，同事"_s, u"ends in a marked place"_s),
    };
    // Only this comment is given a location other than the "1:1" set by On.
    annotations.comments[0].location = u"5:3"_s;
    const DocxAnnotated copy = AnnotateDocx(original, annotations);
    ASSERT_TRUE(copy.ok());
    EXPECT_EQ(copy.marked, 1);
    EXPECT_EQ(copy.unplaced, 3);
    EXPECT_EQ(ReadDocx(copy.bytes).text, text);
    const auto comments = Comments(copy.bytes);
    const auto listing = std::find_if(comments.begin(), comments.end(), [](const auto& c) {
        return c.second.second.startsWith(UnplacedCommentsHeading);
    });
    ASSERT_NE(listing, comments.end());
    // Each unmarked comment is listed as "• location：text" with a full-width colon. A comment with
    // an empty location is listed without one.
    EXPECT_EQ(listing->second.second, UnplacedCommentsHeading
                                          + u"\n• 5:3：in a field result\n• 1:1：in a text box\n"
                                            u"• no place at all"_s);
    // The listing stands at the start of the first paragraph.
    const Reading reading = Read(copy.bytes);
    // The listing's range is empty, and its start mark comes before the document's first text.
    EXPECT_EQ(reading.commented.at(listing->first), u"");
    const QByteArray xml = Part(copy.bytes, "word/document.xml");
    EXPECT_LT(xml.indexOf("commentRangeStart w:id=\"" + QByteArray(listing->first.c_str())), xml.indexOf("如图"));
}

TEST_F(Annotate, ShadesSetHighlightOrShadingInTheSchemaOrder)
{
    DocxAnnotations annotations;
    const qsizetype at = text.indexOf(u"底座1"_s);
    // Each shade gives a start, a length and an RGB value. Here 0xFFFF00 comes out as highlight
    // yellow, 0x00FFFF as cyan, and 0xFFA500 as clear shading with that fill.
    annotations.shades = {{at, 2, 0xFFFF00}, {at + 2, 1, 0x00FFFF}, {text.indexOf(u"支架"_s), 2, 0xFFA500}};
    const DocxAnnotated copy = AnnotateDocx(original, annotations);
    ASSERT_TRUE(copy.ok());
    const QByteArray xml = Part(copy.bytes, "word/document.xml");
    // 「底」 keeps bold and size, then yellow; 「座」 its italic and underline, with yellow before the underline.
    EXPECT_TRUE(xml.contains("<w:rPr><w:b/><w:sz w:val=\"28\"/><w:highlight w:val=\"yellow\"/></w:rPr>"
                             "<w:t xml:space=\"preserve\">底</w:t>"));
    // The new element is inserted among the run's existing properties in schema order: after w:i
    // and before w:u.
    EXPECT_TRUE(xml.contains("<w:rPr><w:i/><w:highlight w:val=\"yellow\"/><w:u w:val=\"single\"/></w:rPr>"
                             "<w:t xml:space=\"preserve\">座</w:t>"));
    EXPECT_TRUE(
        xml.contains("<w:highlight w:val=\"cyan\"/><w:u w:val=\"single\"/></w:rPr><w:t xml:space=\"preserve\">1"));
    EXPECT_TRUE(xml.contains("<w:rPr><w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"FFA500\"/></w:rPr>"
                             "<w:t xml:space=\"preserve\">支架</w:t>"));
    EXPECT_EQ(ReadDocx(copy.bytes).text, text);
    EXPECT_EQ(Read(copy.bytes).text, Read(original).text);
}

TEST(NewDocx, HoldsTheTextOneParagraphALine)
{
    // Lines are split at CRLF, and an empty line becomes an empty paragraph. The tab stays. The &
    // and < are escaped. The control unit U+0001 is read back as U+FFFD.
    const QString text = u"第一行\t制表\r\n\r\n第三行 & <标记>\u0001"_s;
    const QByteArray docx = NewDocx(text);
    const DocumentRead read = ReadDocx(docx);
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    EXPECT_EQ(read.text, u"第一行\t制表\n\n第三行 & <标记>\uFFFD"_s);
    // Offset 4 with length 2 covers "制表": 第一行 takes units 0–2 and the tab unit 3.
    const DocxAnnotated copy = AnnotateDocx(docx, {{DocxComment{4, 2, u"批注"_s, {}}}, {}});
    ASSERT_TRUE(copy.ok());
    EXPECT_EQ(Read(copy.bytes).commented.begin()->second, u"制表");
}

TEST(AnnotateDocx, RefusesWhatOpeningRefusesAndWritesNothing)
{
    // Each fixture is one that ReadDocx refuses. The annotator must fail with the same status and
    // message and return no bytes.
    for (const char* name : {"truncated.docx", "not-a-zip.docx", "picture.docx", "encrypted.docx", "word97.doc",
                             "bad-xml.docx", "no-document-part.docx", "nul-reference.docx", "invalid-utf8.docx"}) {
        const QByteArray bytes = Fixture(name);
        const DocumentRead read = ReadDocx(bytes);
        const DocxAnnotated copy = AnnotateDocx(bytes, {{DocxComment{0, 1, u"x"_s, {}}}, {}});
        EXPECT_FALSE(copy.ok()) << name;
        EXPECT_EQ(copy.failure.status, read.status) << name;
        EXPECT_EQ(copy.failure.message, read.message) << name;
        EXPECT_TRUE(copy.bytes.isEmpty()) << name;
    }
    // The third argument bounds the unpacked size at 1 MiB, which this fixture exceeds.
    const DocxAnnotated tooLarge = AnnotateDocx(Fixture("bomb.docx"), {}, 1024 * 1024);
    EXPECT_EQ(tooLarge.failure.status, ReadStatus::TooLarge);
}

}  // namespace
