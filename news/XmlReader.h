#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace pugi {
struct xml_node_struct;
struct xml_attribute_struct;
class xml_document;
}  // namespace pugi

namespace vorlane {

// One node of an XmlDocument: an element, an attribute, a comment or a text
// (character data or CDATA). A default-constructed node is "no node". A node
// is valid while its document lives.
//
// The child nodes of an element are, in document order, its attributes first,
// then its elements, comments and texts. Text that is only white space is no
// node, other text is trimmed of white space.
class XmlNode final {
public:
    XmlNode() = default;

    bool isNull() const { return m_node == nullptr && m_attribute == nullptr; }

    // All child nodes; counting them walks them once, so take the list once
    // when visiting every child.
    std::vector<XmlNode> children() const;
    int childCount() const;
    // The child at a 0-based position; no node past the last one.
    XmlNode child(int position) const;

    // Element or attribute name; empty for comments and texts.
    QString name() const;
    // Element: its first text child (empty when none). Attribute: its value.
    // Text or comment: its own text.
    QString text() const;

private:
    friend class XmlDocument;
    explicit XmlNode(pugi::xml_node_struct* node) : m_node(node) {}
    explicit XmlNode(pugi::xml_attribute_struct* attribute) : m_attribute(attribute) {}

    pugi::xml_node_struct* m_node = nullptr;
    pugi::xml_attribute_struct* m_attribute = nullptr;
};

// An XML document parsed from UTF-8 text in memory. Nothing is fetched: no
// DTD and no external entity; only the predefined entities and character
// references are expanded.
class XmlDocument final {
public:
    explicit XmlDocument(const QByteArray& utf8);
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Whether the text was well-formed enough to read.
    bool parsed() const { return m_parsed; }
    // The first element at the top level; no node when there is none or the
    // text did not parse.
    XmlNode root() const;

private:
    std::unique_ptr<pugi::xml_document> m_document;
    bool m_parsed = false;
};

}  // namespace vorlane
