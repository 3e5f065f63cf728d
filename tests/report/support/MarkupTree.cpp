/*
 * Parses XHTML with QXmlStreamReader into an owned node tree and answers the lookups report tests
 * make on it. Element nodes carry a name and attributes, text nodes an empty name and text, and
 * every query tells them apart by the name. Parents own their children through unique_ptr and
 * ParsedMarkup owns the root, so the pointers the queries return live only as long as that
 * ParsedMarkup. BodyRows and Section build on childElements, byId and allText.
 */
#include "report/support/MarkupTree.h"

#include <QXmlStreamReader>

#include <functional>

namespace vorlane::test {

// The first pair whose qualified name matches wins, so a prefixed attribute is looked up with its
// prefix; an absent attribute and an empty value both give an empty string.
QString MarkupNode::attribute(const QString& key) const
{
    for (const auto& [k, v] : attributes) {
        if (k == key)
            return v;
    }
    return {};
}

bool MarkupNode::hasClass(const QString& cls) const
{
    // Only plain spaces separate tokens and empty tokens are dropped, so "a  b" holds both a and
    // b; the match is exact.
    return attribute(QStringLiteral("class")).split(u' ', Qt::SkipEmptyParts).contains(cls);
}

QString MarkupNode::allText() const
{
    // A text node is its own text; an element's own text field is never read. Whitespace between
    // tags is kept as text nodes, which is why callers trim.
    if (name.isEmpty())
        return text;
    QString out;
    for (const auto& child : children)
        out += child->allText();
    return out;
}

std::vector<const MarkupNode*> MarkupNode::all(const QString& wanted) const
{
    std::vector<const MarkupNode*> out;
    // std::function lets the lambda call itself through the reference it captures; the walk is
    // preorder, so a match comes before the matches inside it.
    const std::function<void(const MarkupNode&)> walk = [&](const MarkupNode& node) {
        for (const auto& child : node.children) {
            if (child->name == wanted)
                out.push_back(child.get());
            walk(*child);
        }
    };
    walk(*this);
    return out;
}

const MarkupNode* MarkupNode::byId(const QString& id) const
{
    for (const auto& child : children) {
        // The name check keeps text nodes, whose attribute() is always empty, from matching an
        // empty id; a node is tested before its descendants, so the first in document order wins.
        if (!child->name.isEmpty() && child->attribute(QStringLiteral("id")) == id)
            return child.get();
        if (const MarkupNode* found = child->byId(id))
            return found;
    }
    return nullptr;
}

std::vector<const MarkupNode*> MarkupNode::childElements(const QString& wanted) const
{
    std::vector<const MarkupNode*> out;
    for (const auto& child : children) {
        if (child->name == wanted)
            out.push_back(child.get());
    }
    return out;
}

ParsedMarkup ParseMarkup(const QString& markup)
{
    QXmlStreamReader reader(markup);
    ParsedMarkup parsed;
    std::vector<MarkupNode*> open;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            auto node = std::make_unique<MarkupNode>();
            node->name = reader.name().toString();
            for (const QXmlStreamAttribute& a : reader.attributes())
                node->attributes.emplace_back(a.qualifiedName().toString(), a.value().toString());
            MarkupNode* raw = node.get();
            if (open.empty())
                parsed.root = std::move(node);
            else
                open.back()->children.push_back(std::move(node));
            open.push_back(raw);
        } else if (reader.isEndElement()) {
            open.pop_back();
        } else if (reader.isCharacters() && !open.empty()) {
            auto node = std::make_unique<MarkupNode>();
            node->text = reader.text().toString();
            open.back()->children.push_back(std::move(node));
        }
    }
    // A reader error ends the loop through atEnd(), leaving the tree built so far in root beside
    // the message.
    if (reader.hasError())
        parsed.error = QStringLiteral("%1 at line %2, column %3")
                           .arg(reader.errorString())
                           .arg(reader.lineNumber())
                           .arg(reader.columnNumber());
    return parsed;
}

std::vector<QStringList> BodyRows(const MarkupNode& table)
{
    std::vector<QStringList> rows;
    // Only direct children are followed, from table to tbody to tr to td, so thead rows and th
    // cells are left out; a row without td cells still adds an empty entry.
    for (const MarkupNode* body : table.childElements(QStringLiteral("tbody"))) {
        for (const MarkupNode* tr : body->childElements(QStringLiteral("tr"))) {
            QStringList cells;
            for (const MarkupNode* td : tr->childElements(QStringLiteral("td")))
                cells.append(td->allText().trimmed());
            rows.push_back(cells);
        }
    }
    return rows;
}

std::vector<const MarkupNode*> Section(const MarkupNode& body, const QString& id)
{
    std::vector<const MarkupNode*> out;
    const MarkupNode* section = body.byId(id);
    if (!section)
        return out;
    for (const auto& child : section->children) {
        // Text nodes and h2 are left out; nested elements stay whole.
        if (!child->name.isEmpty() && child->name != u"h2")
            out.push_back(child.get());
    }
    return out;
}

}  // namespace vorlane::test
