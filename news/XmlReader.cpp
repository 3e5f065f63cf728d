/*
 * Wraps pugixml behind XmlNode and XmlDocument. XmlDocument owns the parsed tree. An XmlNode holds
 * either a raw node pointer or a raw attribute pointer into that tree, and each method rebuilds a
 * pugi handle from it. Child lists are built on demand by children(), which childCount() and
 * child() both call again, so each call walks every child.
 */
#include "news/XmlReader.h"

#include <pugixml.hpp>

#include <string>

namespace vorlane {

namespace {

// Only the four white-space characters of XML count; other Unicode spaces stay in the text.
bool IsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Text of a character-data node without its leading and trailing white space.
QString TrimmedText(const char* text)
{
    const char* begin = text;
    const char* end = text + std::char_traits<char>::length(text);
    while (begin != end && IsXmlSpace(*begin))
        ++begin;
    while (end != begin && IsXmlSpace(end[-1]))
        --end;
    return QString::fromUtf8(begin, end - begin);
}

// Character data or CDATA counts as a text only when something other than white space is left
// after trimming.
bool IsTextNode(const pugi::xml_node& node)
{
    return (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
           && !TrimmedText(node.value()).isEmpty();
}

bool IsChildNode(const pugi::xml_node& node)
{
    return node.type() == pugi::node_element || node.type() == pugi::node_comment || IsTextNode(node);
}

}  // namespace

std::vector<XmlNode> XmlNode::children() const
{
    std::vector<XmlNode> nodes;
    const pugi::xml_node node(m_node);
    // Attributes, comments and texts have no children, so they give an empty list.
    if (node.type() != pugi::node_element)
        return nodes;
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
        nodes.push_back(XmlNode(attribute.internal_object()));
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (IsChildNode(child))
            nodes.push_back(XmlNode(child.internal_object()));
    }
    return nodes;
}

int XmlNode::childCount() const
{
    return static_cast<int>(children().size());
}

XmlNode XmlNode::child(int position) const
{
    const std::vector<XmlNode> nodes = children();
    // Example: with two attributes and one element child, positions 0 and 1 are the attributes and
    // 2 is the element; 3 or -1 give no node.
    if (position < 0 || static_cast<std::size_t>(position) >= nodes.size())
        return XmlNode();
    return nodes[static_cast<std::size_t>(position)];
}

QString XmlNode::name() const
{
    if (m_attribute != nullptr)
        return QString::fromUtf8(pugi::xml_attribute(m_attribute).name());
    const pugi::xml_node node(m_node);
    return node.type() == pugi::node_element ? QString::fromUtf8(node.name()) : QString();
}

QString XmlNode::text() const
{
    if (m_attribute != nullptr)
        return QString::fromUtf8(pugi::xml_attribute(m_attribute).value());
    const pugi::xml_node node(m_node);
    switch (node.type()) {
    case pugi::node_element:
        // Comments, elements and white-space-only texts before the first real text are passed
        // over.
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (IsTextNode(child))
                return TrimmedText(child.value());
        }
        return QString();
    case pugi::node_pcdata:
    case pugi::node_cdata:
    case pugi::node_comment: return TrimmedText(node.value());
    default: return QString();
    }
}

XmlDocument::XmlDocument(const QByteArray& utf8) : m_document(std::make_unique<pugi::xml_document>())
{
    // No parse_doctype: a document type declaration is skipped, never read
    // for entities, and nothing outside the text is loaded.
    constexpr unsigned Options =
        pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_wconv_attribute | pugi::parse_comments;
    const pugi::xml_parse_result result =
        m_document->load_buffer(utf8.constData(), static_cast<std::size_t>(utf8.size()), Options, pugi::encoding_utf8);
    // On a parse error pugixml may leave part of a tree, but root() then gives no node, so none of
    // it is read.
    m_parsed = static_cast<bool>(result);
}

XmlDocument::~XmlDocument() = default;

XmlNode XmlDocument::root() const
{
    if (!m_parsed)
        return XmlNode();
    const pugi::xml_node element = m_document->document_element();
    return element ? XmlNode(element.internal_object()) : XmlNode();
}

}  // namespace vorlane
