/*
 * Parses the feed body as XML and collects link entries from the items under the root's children.
 * The first ten items fill the slots, and a malformed item anywhere rejects the whole feed.
 * FeedLinks replaces a rejected feed with the built-in fallback links.
 */
#include "news/FeedLinks.h"

#include "news/FeedSettings.h"
#include "news/XmlReader.h"

namespace vorlane {

std::optional<LinkSlots> ReadFeedLinks(const QByteArray& body)
{
    const XmlDocument document(body);
    const XmlNode root = document.root();
    if (root.isNull())
        return std::nullopt;

    LinkSlots links;
    std::size_t count = 0;
    // Only grandchildren of the root are examined; items nested deeper are never seen.
    for (const XmlNode& child : root.children()) {
        for (const XmlNode& item : child.children()) {
            if (item.name() != QLatin1String("item"))
                continue;
            const std::vector<XmlNode> parts = item.children();
            // Even an item past the tenth rejects the feed here, since counting continues past the
            // filled slots.
            if (parts.size() < 2)
                return std::nullopt;
            if (count < LinkSlotCount)
                links[count] = LinkEntry(parts[1].text(), parts[0].text());
            ++count;
        }
    }
    return links;
}

LinkSlots FeedLinks(const QByteArray& body)
{
    return ReadFeedLinks(body).value_or(FallbackLinks());
}

}  // namespace vorlane
