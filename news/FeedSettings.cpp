#include "news/FeedSettings.h"

#include "news/NewsSettings.h"

#include <iterator>

namespace vorlane {

namespace {

struct FallbackLink final {
    const char* address;
    const char* title;
};

constexpr FallbackLink FallbackLinkTable[] = {VORLANE_FALLBACK_LINKS};
static_assert(std::size(FallbackLinkTable) == LinkSlotCount, "one fallback link per slot");

}  // namespace

QString HomePageAddress()
{
    return QString::fromUtf8(VORLANE_HOME_PAGE_ADDRESS);
}

QString FeedAddress()
{
    return QString::fromUtf8(VORLANE_FEED_URL);
}

LinkSlots FallbackLinks()
{
    LinkSlots links;
    for (std::size_t slot = 0; slot < LinkSlotCount; ++slot) {
        const FallbackLink& link = FallbackLinkTable[slot];
        links[slot] = LinkEntry(QString::fromUtf8(link.address), QString::fromUtf8(link.title));
    }
    return links;
}

}  // namespace vorlane
