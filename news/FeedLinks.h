#pragma once

#include "news/LinkEntry.h"

#include <QByteArray>

#include <optional>

namespace vorlane {

// The link entries of an RSS document given as UTF-8 text. Every grandchild
// of the root element named exactly "item" is an item, in document order; its
// child node 0 gives the title and child node 1 the address (title and link
// in the usual layout). The first ten items fill slots 0 to 9, later ones are
// checked and ignored, slots without an item stay empty.
// No value when the feed cannot be used: it does not parse, has no root
// element, or an item has fewer than two child nodes.
std::optional<LinkSlots> ReadFeedLinks(const QByteArray& body);

// ReadFeedLinks, or the ten FallbackLinks when the feed cannot be used.
LinkSlots FeedLinks(const QByteArray& body);

}  // namespace vorlane
