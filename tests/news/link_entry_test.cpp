#include "news/LinkEntry.h"

#include "news/FeedSettings.h"
#include "news/LinkRotation.h"

#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <gtest/gtest.h>

#include <set>

using namespace vorlane;

namespace {

// What a rich-text label makes of an entry: its visible text and the
// addresses of its links.
struct Rendered {
    QString text;
    QStringList anchors;
};

Rendered Render(const QString& markup)
{
    QTextDocument document;
    document.setHtml(markup);
    Rendered rendered{document.toPlainText(), {}};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() && (rendered.anchors.isEmpty() || rendered.anchors.last() != format.anchorHref()))
                rendered.anchors.append(format.anchorHref());
        }
    }
    return rendered;
}

TEST(LinkEntryTest, JoinsAddressAndTitleIntoOneLink)
{
    EXPECT_EQ(LinkEntry(QStringLiteral("http://a.example/x"), QStringLiteral("标题")),
              QStringLiteral("<a href=\"http://a.example/x\">标题</a>"));
}

TEST(LinkEntryTest, FeedTextCannotInjectMarkupOrASecondLink)
{
    const struct {
        const char* address;
        const char* title;
    } cases[] = {
        {"http://a.example/?x=1&y=2", "A & B"},
        {"http://a.example/\"><a href=\"file:///etc/passwd", "title"},
        {"http://a.example/", "<b>bold</b><a href=\"javascript:alert(1)\">second</a>"},
        {"http://a.example/'quoted'", "it's \"quoted\""},
        {"http://a.example/&amp;", "&lt;already escaped&gt;"},
        {"http://a.example/中文", "<img src=\"http://127.0.0.1:1/x.png\">"},
    };
    for (const auto& c : cases) {
        const QString address = QString::fromUtf8(c.address);
        const QString title = QString::fromUtf8(c.title);
        const Rendered rendered = Render(LinkEntry(address, title));
        EXPECT_EQ(rendered.text, title) << c.title;
        ASSERT_EQ(rendered.anchors.size(), 1) << c.address;
        EXPECT_EQ(rendered.anchors.first(), address) << c.address;
    }
}

TEST(LinkEntryTest, OnlyHttpAndHttpsAddressesAreOpened)
{
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"http://www.vorlane.example/a.html", true},
        {"HTTPS://www.vorlane.example/a.html", true},
        {"Http://www.vorlane.example/", true},
        {"https://www.vorlane.example/文章?id=1", true},
        {"file:///etc/passwd", false},
        {"FILE:///C:/Windows/System32/calc.exe", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@vorlane.example", false},
        {"ftp://www.vorlane.example/", false},
        {"httpx://www.vorlane.example/", false},
        {"www.vorlane.example/a.html", false},
        {"/rss.php", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWebAddress(QString::fromUtf8(c.address)), c.opened) << c.address;
}

TEST(FeedSettingsTest, TenDistinctFallbackLinksOnTheProgramsWebSite)
{
    const QUrl home(HomePageAddress());
    ASSERT_TRUE(IsWebAddress(HomePageAddress()));
    const QUrl feed(FeedAddress());
    EXPECT_EQ(feed.scheme(), QStringLiteral("http"));
    EXPECT_EQ(feed.path(), QStringLiteral("/rss.php"));

    const LinkSlots links = FallbackLinks();
    QSet<QString> addresses;
    for (const QString& entry : links) {
        const Rendered rendered = Render(entry);
        ASSERT_EQ(rendered.anchors.size(), 1) << entry.toStdString();
        EXPECT_FALSE(rendered.text.trimmed().isEmpty()) << entry.toStdString();
        const QUrl address(rendered.anchors.first());
        EXPECT_TRUE(IsWebAddress(address.toString())) << entry.toStdString();
        EXPECT_EQ(address.host(), home.host()) << entry.toStdString();
        addresses.insert(address.toString());
    }
    EXPECT_EQ(addresses.size(), static_cast<qsizetype>(LinkSlotCount));
}

TEST(LinkRotationTest, NothingToDrawWhenAllSlotsAreEmpty)
{
    const LinkSlots empty{};
    for (std::uint64_t seed = 0; seed < 50; ++seed)
        EXPECT_FALSE(DrawFilledSlot(empty, seed).has_value());
}

TEST(LinkRotationTest, DrawsOnlyFilledSlotsAndReachesEachOfThem)
{
    const struct {
        const char* label;
        std::set<std::size_t> filled;
    } cases[] = {
        {"one slot", {4}},
        {"first and last", {0, 9}},
        {"three scattered", {1, 5, 8}},
        {"all", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        LinkSlots entries{};
        for (const std::size_t slot : c.filled)
            entries[slot] = LinkEntry(QStringLiteral("http://a.example/%1").arg(slot), QStringLiteral("t"));
        std::set<std::size_t> drawn;
        for (std::uint64_t seed = 0; seed < 500; ++seed) {
            const std::optional<std::size_t> slot = DrawFilledSlot(entries, seed * 7919);
            ASSERT_TRUE(slot.has_value()) << c.label;
            EXPECT_TRUE(c.filled.count(*slot)) << c.label << ": drew empty slot " << *slot;
            drawn.insert(*slot);
        }
        EXPECT_EQ(drawn, c.filled) << c.label;
    }
}

TEST(LinkRotationTest, TheSameSeedDrawsTheSameSlot)
{
    LinkSlots entries{};
    for (std::size_t slot = 0; slot < LinkSlotCount; ++slot)
        entries[slot] = QStringLiteral("entry %1").arg(slot);
    const std::uint64_t seed = ClockSeed();
    EXPECT_EQ(DrawFilledSlot(entries, seed), DrawFilledSlot(entries, seed));
}

}  // namespace
