#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace vorlane::test {

// A parsed XHTML document: elements and text in document order.
struct MarkupNode {
    QString name;  // element name; empty for a text node
    QString text;  // text nodes only
    std::vector<std::pair<QString, QString>> attributes;
    std::vector<std::unique_ptr<MarkupNode>> children;

    QString attribute(const QString& key) const;
    bool hasClass(const QString& cls) const;
    // All text below, in order.
    QString allText() const;
    // The elements below (not this one) named `name`, in document order.
    std::vector<const MarkupNode*> all(const QString& name) const;
    // The first element below with this id; null when there is none.
    const MarkupNode* byId(const QString& id) const;
    // The element children named `name`.
    std::vector<const MarkupNode*> childElements(const QString& name) const;
};

struct ParsedMarkup {
    std::unique_ptr<MarkupNode> root;  // the document's root element
    QString error;                     // the XML reader's message; empty when well-formed
};

ParsedMarkup ParseMarkup(const QString& markup);

// The rows of the table's body: the text of each cell, trimmed.
std::vector<QStringList> BodyRows(const MarkupNode& table);

// The elements of the section with this id, its heading left out; empty
// when there is no such section.
std::vector<const MarkupNode*> Section(const MarkupNode& body, const QString& id);

}  // namespace vorlane::test
