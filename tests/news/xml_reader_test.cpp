/*
 * Checks the XML reader by walking from the document root through numbered child positions and
 * comparing the name and text of each node reached against a table of cases. The cases fix the
 * child order of an element: its attributes first, then elements, comments, text and CDATA in
 * document order, with white space between elements dropped. Further tests expect a null root for
 * empty or malformed input, and document-type entity references kept as written. They also expect
 * a leading UTF-8 byte order mark to be accepted.
 */
#include "news/XmlReader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using vorlane::XmlDocument;
using vorlane::XmlNode;

namespace {

// The node reached from the root by a path of child positions.
XmlNode At(const XmlDocument& document, const std::vector<int>& path)
{
    // Once a step lands on a null node the rest of the path is skipped, so a path through a
    // missing child returns that null node instead of calling child() on it.
    XmlNode node = document.root();
    for (const int position : path) {
        if (node.isNull())
            break;
        node = node.child(position);
    }
    return node;
}

// One row of the parameterised table; when exists is false, name and text are never compared, so
// those rows fill them with empty strings.
struct NodeCase {
    const char* label;
    const char* xml;
    std::vector<int> path;  // child positions from the root
    bool exists;
    const char* name;
    const char* text;
};

// Lets gtest print a failing case by its label rather than as raw bytes of the struct.
void PrintTo(const NodeCase& c, std::ostream* os)
{
    *os << c.label;
}

class XmlNodeTest : public ::testing::TestWithParam<NodeCase> {};

TEST_P(XmlNodeTest, NameAndText)
{
    const NodeCase& c = GetParam();
    const XmlDocument document(QByteArray(c.xml));
    const XmlNode node = At(document, c.path);
    // ASSERT ends the case when existence differs, so name() and text() are never compared on a
    // node that is null when it should not be.
    ASSERT_EQ(!node.isNull(), c.exists) << c.label;
    if (!c.exists)
        return;
    EXPECT_EQ(node.name(), QString::fromUtf8(c.name)) << c.label;
    EXPECT_EQ(node.text(), QString::fromUtf8(c.text)) << c.label;
}

// The root a has six children: positions 0 and 1 are attributes x and y (y's value keeps its
// spaces), 2 is element b, 3 the comment, 4 the loose text and 5 the CDATA section; the newlines
// and indentation between them are not children.
constexpr const char* Mixed =
    "<a x=\"1\" y=\" 2 \">\n  <b>t</b>\n  <!-- note -->\n  loose text  \n  <![CDATA[<raw>]]>\n</a>";

// An element's text is its first non-blank text child, trimmed, so a reads "loose text" and r in
// the comment case reads "value", never "more"; position 6 is one past the last child of a.
INSTANTIATE_TEST_SUITE_P(
    Reader, XmlNodeTest,
    ::testing::Values(
        NodeCase{"root element", Mixed, {}, true, "a", "loose text"},
        NodeCase{"attributes come first", Mixed, {0}, true, "x", "1"},
        NodeCase{"attribute value is not trimmed", Mixed, {1}, true, "y", " 2 "},
        NodeCase{"then elements", Mixed, {2}, true, "b", "t"},
        NodeCase{"comments are nodes", Mixed, {3}, true, "", "note"},
        NodeCase{"text is trimmed", Mixed, {4}, true, "", "loose text"},
        NodeCase{"CDATA is text", Mixed, {5}, true, "", "<raw>"},
        NodeCase{"past the last child", Mixed, {6}, false, "", ""},
        NodeCase{"negative position", Mixed, {-1}, false, "", ""},
        NodeCase{"child of a text node", Mixed, {4, 0}, false, "", ""},
        NodeCase{"child of an attribute", Mixed, {0, 0}, false, "", ""},
        NodeCase{"text child of an element", Mixed, {2, 0}, true, "", "t"},
        NodeCase{"element text skips a comment", "<r><!--c-->  value  <i/>more</r>", {}, true, "r", "value"},
        NodeCase{"element without text", "<r><i>x</i></r>", {}, true, "r", ""},
        NodeCase{"white space between elements is no node", "<r>\n\t<i/>\r\n <j/>\n</r>", {1}, true, "j", ""},
        NodeCase{"white-space-only element text", "<r><t>   </t></r>", {0}, true, "t", ""},
        NodeCase{"element text from CDATA", "<r><t><![CDATA[ a&b ]]></t></r>", {0}, true, "t", "a&b"},
        NodeCase{"predefined entities", "<r><t>&lt;b&gt; &amp; &#x4E2D;</t></r>", {0}, true, "t", "<b> & 中"},
        NodeCase{"UTF-8 text", "<r><t>专利撰写</t></r>", {0}, true, "t", "专利撰写"},
        NodeCase{
            "ideographic space is not trimmed", "<r><t>\u3000标题\u3000</t></r>", {0}, true, "t", "\u3000标题\u3000"},
        NodeCase{"prefixed name", "<r><rss:item xmlns:rss=\"u\"/></r>", {0}, true, "rss:item", ""},
        NodeCase{"root after declaration and comment", "<?xml version=\"1.0\"?><!--c--><feed/>", {}, true, "feed", ""},
        NodeCase{"root without children", "<feed/>", {0}, false, "", ""}));

TEST(XmlReaderTest, ChildCountCountsAttributesElementsCommentsAndText)
{
    const XmlDocument document{QByteArray(Mixed)};
    ASSERT_TRUE(document.parsed());
    // Six children: the two attributes, b, the comment, the text and the CDATA section;
    // childCount() and children() must agree, and a default-constructed null node reports zero.
    EXPECT_EQ(document.root().childCount(), 6);
    EXPECT_EQ(document.root().children().size(), 6u);
    EXPECT_EQ(XmlNode().childCount(), 0);
}

TEST(XmlReaderTest, NoRootElement)
{
    // None of these has a well-formed root; the last two have mismatched tags, so a parse error
    // anywhere must give a null root rather than a partial tree.
    for (const char* xml : {"", "   ", "<!-- only a comment -->", "<?xml version=\"1.0\"?>", "not xml at all",
                            "<r><unclosed></r>", "<a></b>"}) {
        const XmlDocument document{QByteArray(xml)};
        EXPECT_TRUE(document.root().isNull()) << xml;
    }
}

TEST(XmlReaderTest, DocumentTypeEntitiesAreNeverExpandedOrFetched)
{
    // One entity has inline replacement text and two have SYSTEM identifiers; each reference must
    // come back as its literal reference text, whatever its kind.
    const QByteArray xml = "<?xml version=\"1.0\"?>\n"
                           "<!DOCTYPE r [\n"
                           "  <!ENTITY local \"EXPANDED\">\n"
                           "  <!ENTITY outside SYSTEM \"file:///etc/hostname\">\n"
                           "  <!ENTITY remote SYSTEM \"http://127.0.0.1:1/dtd\">\n"
                           "]>\n"
                           "<r><a>&local;</a><b>&outside;</b><c>&remote;</c></r>";
    const XmlDocument document(xml);
    const XmlNode root = document.root();
    ASSERT_FALSE(root.isNull());
    EXPECT_EQ(root.name(), QStringLiteral("r"));
    // Unknown entity references stay as written.
    EXPECT_EQ(root.child(0).text(), QStringLiteral("&local;"));
    EXPECT_EQ(root.child(1).text(), QStringLiteral("&outside;"));
    EXPECT_EQ(root.child(2).text(), QStringLiteral("&remote;"));
}

TEST(XmlReaderTest, ByteOrderMarkIsAccepted)
{
    // The three leading bytes are the UTF-8 byte order mark; the root must still be found and
    // named r.
    const XmlDocument document(QByteArray("\xEF\xBB\xBF<r><t>x</t></r>"));
    EXPECT_EQ(document.root().name(), QStringLiteral("r"));
    EXPECT_EQ(document.root().child(0).text(), QStringLiteral("x"));
}

}  // namespace
