#include "news/FeedLinks.h"

#include "news/FeedSettings.h"
#include "news/FeedTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

using vorlane::FallbackLinks;
using vorlane::FeedLinks;
using vorlane::LinkEntry;
using vorlane::LinkSlots;
using vorlane::ReadFeedLinks;
using vorlane::feedtest::RssFeed;

namespace {

QString Title(int n)
{
    return QStringLiteral("标题%1").arg(n);
}

QString Link(int n)
{
    return QStringLiteral("http://news.example/%1").arg(n);
}

QList<std::pair<QString, QString>> Items(int count)
{
    QList<std::pair<QString, QString>> items;
    for (int n = 1; n <= count; ++n)
        items.append({Title(n), Link(n)});
    return items;
}

// Slots holding the entries of items first..last, the rest empty.
LinkSlots Entries(int first, int last)
{
    LinkSlots links;
    for (int n = first; n <= last; ++n)
        links[static_cast<std::size_t>(n - first)] = LinkEntry(Link(n), Title(n));
    return links;
}

LinkSlots Slots(std::initializer_list<QString> entries)
{
    LinkSlots links;
    std::size_t slot = 0;
    for (const QString& entry : entries)
        links[slot++] = entry;
    return links;
}

struct FeedCase {
    const char* label;
    QByteArray body;
    std::optional<LinkSlots> expected;  // no value: the feed cannot be used
};

void PrintTo(const FeedCase& c, std::ostream* os)
{
    *os << c.label;
}

class FeedLinksTest : public ::testing::TestWithParam<FeedCase> {};

TEST_P(FeedLinksTest, Extraction)
{
    const FeedCase& c = GetParam();
    const std::optional<LinkSlots> links = ReadFeedLinks(c.body);
    ASSERT_EQ(links.has_value(), c.expected.has_value()) << c.label;
    if (links) {
        EXPECT_EQ(*links, *c.expected) << c.label;
    }
    // The task stores the fallback links when the feed cannot be used.
    EXPECT_EQ(FeedLinks(c.body), c.expected.value_or(FallbackLinks())) << c.label;
}

const LinkSlots NoLinks{};

INSTANTIATE_TEST_SUITE_P(
    Items, FeedLinksTest,
    ::testing::Values(
        FeedCase{"twelve items keep the first ten in order", RssFeed(Items(12)), Entries(1, 10)},
        FeedCase{"ten items", RssFeed(Items(10)), Entries(1, 10)},
        FeedCase{"three items fill the first three slots", RssFeed(Items(3)), Entries(1, 3)},
        FeedCase{"second item with only a title: fallback also over the first entry",
                 "<rss><channel><item><title>a</title><link>http://x.example/a</link></item>"
                 "<item><title>b</title></item></channel></rss>",
                 std::nullopt},
        FeedCase{"an item past the tenth with one child still fails",
                 RssFeed(Items(11)).replace("<link>http://news.example/11</link>\n  <description>d</description>", ""),
                 std::nullopt},
        FeedCase{"an empty item fails", "<rss><channel><item/></channel></rss>", std::nullopt},
        FeedCase{"Item, ITEM and rss:item are not items",
                 "<rss xmlns:rss=\"u\"><channel><Item><t>a</t><l>b</l></Item><ITEM><t>a</t><l>b</l></ITEM>"
                 "<rss:item><t>a</t><l>b</l></rss:item></channel></rss>",
                 NoLinks},
        FeedCase{"an attribute before the title shifts the positions",
                 "<rss><channel><item id=\"7\"><title>T</title><link>http://x.example/</link></item></channel></rss>",
                 Slots({LinkEntry(QStringLiteral("T"), QStringLiteral("7"))})},
        FeedCase{"a comment before the title shifts the positions",
                 "<rss><channel><item><!-- first --><title>T</title></item></channel></rss>",
                 Slots({LinkEntry(QStringLiteral("T"), QStringLiteral("first"))})},
        FeedCase{"the names of child 0 and 1 do not matter",
                 "<rss><channel><item><link>http://x.example/</link><title>T</title></item></channel></rss>",
                 Slots({LinkEntry(QStringLiteral("T"), QStringLiteral("http://x.example/"))})},
        FeedCase{"a root without children stores nothing", "<rss/>", NoLinks},
        FeedCase{"channel without items stores nothing", "<rss><channel><title>t</title><link>l</link></channel></rss>",
                 NoLinks},
        FeedCase{"items directly under the root are not grandchildren",
                 "<rss><item><title>a</title><link>b</link></item></rss>", NoLinks},
        FeedCase{"items deeper than grandchildren are ignored",
                 "<rss><channel><group><item><title>a</title><link>b</link></item></group></channel></rss>", NoLinks},
        FeedCase{"items of several channels, in document order",
                 "<rss><channel><item><title>a</title><link>1</link></item></channel>"
                 "<channel><item><title>b</title><link>2</link></item></channel></rss>",
                 Slots({LinkEntry(QStringLiteral("1"), QStringLiteral("a")),
                        LinkEntry(QStringLiteral("2"), QStringLiteral("b"))})},
        FeedCase{"texts are trimmed, CDATA is text",
                 "<rss><channel><item><title>\n  <![CDATA[ A & B ]]>\n</title><link>  http://x.example/?a=1&amp;b=2  "
                 "</link></item></channel></rss>",
                 Slots({LinkEntry(QStringLiteral("http://x.example/?a=1&b=2"), QStringLiteral("A & B"))})},
        FeedCase{"empty body", "", std::nullopt}, FeedCase{"not XML", "<html><body>502 Bad Gateway", std::nullopt},
        FeedCase{"no root element", "<?xml version=\"1.0\"?><!-- nothing -->", std::nullopt}));

TEST(FeedLinksTest, FeedMarkupIsEscapedInTheEntries)
{
    const QByteArray body = "<rss><channel><item><title>&lt;b&gt;bold&lt;/b&gt;</title>"
                            "<link>http://x.example/\"&gt;&lt;a href=\"file:///etc</link></item></channel></rss>";
    const std::optional<LinkSlots> links = ReadFeedLinks(body);
    ASSERT_TRUE(links.has_value());
    EXPECT_EQ((*links)[0], QStringLiteral("<a href=\"http://x.example/&quot;&gt;&lt;a href=&quot;file:///etc\">"
                                          "&lt;b&gt;bold&lt;/b&gt;</a>"));
}

}  // namespace
