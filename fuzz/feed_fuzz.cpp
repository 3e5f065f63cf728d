// The feed reader over any bytes: the XML tree can be walked, the links
// read or replaced by the fallback, never a crash.
#include "fuzz/FuzzInput.h"
#include "news/FeedLinks.h"
#include "news/XmlReader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

using namespace vorlane;

namespace {

// Visits every node below `node`, down to a depth that bounds the work.
void Walk(const XmlNode& node, int depth)
{
    (void)node.name();
    (void)node.text();
    if (depth == 0)
        return;
    const std::vector<XmlNode> children = node.children();
    fuzz::Require(static_cast<int>(children.size()) == node.childCount(), "childCount counts the children");
    for (const XmlNode& child : children)
        Walk(child, depth - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const XmlDocument document(body);
    if (document.parsed())
        Walk(document.root(), 8);
    const std::optional<LinkSlots> links = ReadFeedLinks(body);
    const LinkSlots shown = FeedLinks(body);
    if (links)
        fuzz::Require(shown == *links, "a usable feed gives its own links");
    return 0;
}
