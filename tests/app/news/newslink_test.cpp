/*
 * These tests drive the main window's news link, a label that starts out showing a link to the
 * home page with a build-date caption while an RSS feed is fetched from a local HTTP server. When
 * the fetch succeeds, the parsed entries are handed over. When it fails, stalls past the time-out
 * or meets an unusable proxy, fallback links are handed over instead. In each case the 5-second
 * rotation timer starts, and every tick draws one filled entry. WindowHarness opens the window
 * against a feed address and exposes the openedLinks and messages that the tests check. Clicks,
 * whether emitted as linkActivated or sent as mouse events, open only http and https addresses.
 */
#include "app/support/WindowFixture.h"
#include "news/FeedLinks.h"
#include "news/FeedSettings.h"
#include "news/FeedTestSupport.h"
#include "news/LinkEntry.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>

using namespace vorlane;
using namespace vorlane::feedtest;
using Behaviour = LocalHttpServer::Behaviour;
using vorlane::windowtest::WindowHarness;

namespace {

// Three items. The second address carries a query joined by '&', which must come back unchanged in
// entries()[1].
const QByteArray Feed = RssFeed({{QStringLiteral("权利要求书撰写"), QStringLiteral("http://news.example/1")},
                                 {QStringLiteral("附图标记"), QStringLiteral("https://news.example/2?a=1&b=2")},
                                 {QStringLiteral("审查意见答复"), QStringLiteral("http://news.example/3")}});

// The caption the label shows before the first tick: a link entry to the home page address.
QString BuildDateLink()
{
    return LinkEntry(HomePageAddress(), QStringLiteral("2011.12.07编译"));
}

// A window whose feed is fetched from a local server, without a proxy.
class NewsWindowTest : public WindowHarness {
protected:
    // The hand-over counts as done once the rotation timer runs. The first test shows the timer is
    // still off while the fetch is pending.
    bool waitForHandOver()
    {
        return SpinUntil([this] { return openedWindow->newsLink->rotationTimer()->isActive(); });
    }

    // Held for the whole test so the fetch goes to the local server directly.
    const ScopedProxySetting m_noProxy{std::nullopt};
};

TEST_F(NewsWindowTest, StartsWithTheBuildDateLinkAndTheFetchRunning)
{
    // A stalling server accepts the request but never answers, which keeps the fetch pending so
    // the initial state can be checked.
    LocalHttpServer server(Behaviour::Stall);
    MainWindow& w = open(server.address());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vorlane"));
    EXPECT_EQ(w.newsLink->text(), BuildDateLink());
    EXPECT_EQ(w.newsLink->rotationTimer()->interval(), 5000);
    EXPECT_FALSE(w.newsLink->rotationTimer()->isActive());
    // Before the hand-over, every link slot is empty.
    EXPECT_TRUE(std::all_of(w.newsLink->entries().begin(), w.newsLink->entries().end(),
                            [](const QString& s) { return s.isEmpty(); }));
    // The fetch is already running while the window works on.
    ASSERT_TRUE(SpinUntil([&server] { return !server.requestLines().isEmpty(); }));
    // The fetch asks the server for /rss.php over HTTP/1.1.
    EXPECT_EQ(server.requestLines().first(), QByteArray("GET /rss.php HTTP/1.1"));
    EXPECT_FALSE(w.newsLink->rotationTimer()->isActive());
}

TEST_F(NewsWindowTest, ClosingDuringAStalledFetchEndsTheRequest)
{
    LocalHttpServer server(Behaviour::Stall);
    open(server.address()).show();
    ASSERT_TRUE(SpinUntil([&server] { return !server.requestLines().isEmpty(); }));
    // Closing and destroying the window while the request is still pending must end the
    // connection, which the server sees as all its connections closed.
    openedWindow->close();
    openedWindow.reset();
    EXPECT_TRUE(SpinUntil([&server] { return server.allClosed(); }));
}

TEST_F(NewsWindowTest, FeedEntriesAreHandedOverAndStartTheRotation)
{
    LocalHttpServer server(Behaviour::Reply, Feed);
    MainWindow& w = open(server.address());
    ASSERT_TRUE(waitForHandOver());
    // FeedLinks parses the same bytes, so the handed-over slots must match that parse exactly.
    EXPECT_EQ(w.newsLink->entries(), FeedLinks(Feed));
    EXPECT_EQ(w.newsLink->entries()[1],
              LinkEntry(QStringLiteral("https://news.example/2?a=1&b=2"), QStringLiteral("附图标记")));
    // The first change of the caption comes with the first tick.
    EXPECT_EQ(w.newsLink->text(), BuildDateLink());
}

// One failure mode. With refused set, the window is pointed at a closed port instead of the
// server.
struct FailedFeedCase {
    const char* label;
    Behaviour behaviour;
    int status;
    bool refused;
};

// Names each parameterised case by its label in GoogleTest output.
void PrintTo(const FailedFeedCase& c, std::ostream* os)
{
    *os << c.label;
}

class NewsWindowFailedFeedTest : public NewsWindowTest, public ::testing::WithParamInterface<FailedFeedCase> {};

TEST_P(NewsWindowFailedFeedTest, FallbackLinksAreHandedOver)
{
    const FailedFeedCase& c = GetParam();
    LocalHttpServer server(c.behaviour, Feed, c.status);
    // For the refused case, the server still runs but receives nothing; the request goes to
    // ClosedPort, whose connection is refused.
    const QString address =
        c.refused ? QStringLiteral("http://127.0.0.1:%1/rss.php").arg(ClosedPort()) : server.address();
    MainWindow& w = open(address);
    ASSERT_TRUE(waitForHandOver()) << c.label;
    EXPECT_EQ(w.newsLink->entries(), FallbackLinks()) << c.label;
}

// Covers an HTTP 500 reply, a refused connection and a body cut off mid-way; each must end in the
// fallback links.
INSTANTIATE_TEST_SUITE_P(Feed, NewsWindowFailedFeedTest,
                         ::testing::Values(FailedFeedCase{"error reply", Behaviour::Reply, 500, false},
                                           FailedFeedCase{"refused connection", Behaviour::Reply, 200, true},
                                           FailedFeedCase{"closes mid-body", Behaviour::CloseMidBody, 200, false}));

TEST_F(NewsWindowTest, AStalledFeedGivesWayToTheFallbackLinksAtTheTimeOut)
{
    LocalHttpServer server(Behaviour::Stall);
    // The time-out is cut to 200 ms so the stall hits it quickly. After that, the server must also
    // see the connection closed.
    MainWindow& w = open(server.address(), FeedFetchLimits{.timeout = std::chrono::milliseconds(200)});
    ASSERT_TRUE(waitForHandOver());
    EXPECT_EQ(w.newsLink->entries(), FallbackLinks());
    EXPECT_TRUE(SpinUntil([&server] { return server.allClosed(); }));
}

TEST_F(NewsWindowTest, ProxyPortThatIsNoIntegerStillStartsTheRotation)
{
    LocalHttpServer server(Behaviour::Reply, Feed);
    // With a proxy port that is not an integer, no request reaches the server. The fallback links
    // are handed over all the same, and the rotation starts.
    qputenv("http_proxy", "http://127.0.0.1:not-a-port/");
    MainWindow& w = open(server.address());
    ASSERT_TRUE(waitForHandOver());
    EXPECT_EQ(w.newsLink->entries(), FallbackLinks());
    EXPECT_TRUE(server.requestLines().isEmpty());
}

TEST_F(NewsWindowTest, RotationShowsOnlyFilledSlots)
{
    LocalHttpServer server(Behaviour::Reply, Feed);
    MainWindow& w = open(server.address());
    ASSERT_TRUE(waitForHandOver());
    // The three feed items fill slots 0 to 2.
    const QStringList filled{w.newsLink->entries()[0], w.newsLink->entries()[1], w.newsLink->entries()[2]};
    QSet<QString> shown;
    // Each of the 300 draws must show one of the filled entries, and over that many draws all
    // three are expected to appear.
    for (int tick = 0; tick < 300; ++tick) {
        w.newsLink->showDrawnEntry();
        ASSERT_TRUE(filled.contains(w.newsLink->text())) << w.newsLink->text().toStdString();
        shown.insert(w.newsLink->text());
    }
    EXPECT_EQ(shown.size(), filled.size());
}

TEST_F(NewsWindowTest, TimerTicksRotateTheCaption)
{
    LocalHttpServer server(Behaviour::Reply, Feed);
    MainWindow& w = open(server.address());
    ASSERT_TRUE(waitForHandOver());
    // A 1 ms interval makes the timer fire almost at once, so SpinUntil soon sees a feed entry as
    // the caption.
    w.newsLink->rotationTimer()->setInterval(1);
    const QStringList filled{w.newsLink->entries()[0], w.newsLink->entries()[1], w.newsLink->entries()[2]};
    EXPECT_TRUE(SpinUntil([&] { return filled.contains(w.newsLink->text()); }));
    EXPECT_TRUE(messages.empty());
}

TEST_F(NewsWindowTest, AFeedWithoutItemsKeepsTheCurrentCaption)
{
    // A channel with no item elements: the slots stay empty, and the draws keep the build-date
    // caption.
    LocalHttpServer server(Behaviour::Reply, "<rss><channel><title>t</title></channel></rss>");
    MainWindow& w = open(server.address());
    ASSERT_TRUE(waitForHandOver());
    EXPECT_EQ(w.newsLink->entries(), LinkSlots{});
    for (int tick = 0; tick < 20; ++tick)
        w.newsLink->showDrawnEntry();
    EXPECT_EQ(w.newsLink->text(), BuildDateLink());
}

TEST_F(NewsWindowTest, ClickOpensOnlyHttpAndHttpsAddresses)
{
    LocalHttpServer server(Behaviour::Stall);
    MainWindow& w = open(server.address());
    // Scheme matching ignores case, as the HTTPS case shows. Other schemes, and an address with no
    // scheme, open nothing.
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"http://www.vorlane.example/articles/1.html", true},
        {"HTTPS://www.vorlane.example/articles/2.html", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"www.vorlane.example/articles/3.html", false},
    };
    for (const auto& c : cases) {
        openedLinks.clear();
        // As the label reports a click.
        emit w.newsLink->linkActivated(QString::fromUtf8(c.address));
        if (c.opened) {
            ASSERT_EQ(openedLinks.size(), 1) << c.address;
            EXPECT_EQ(openedLinks.first(), QUrl(QString::fromUtf8(c.address))) << c.address;
        } else {
            EXPECT_TRUE(openedLinks.isEmpty()) << c.address;
        }
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(NewsWindowTest, ClickingTheLabelReportsTheFeedAddressAsItWas)
{
    LocalHttpServer server(Behaviour::Stall);
    MainWindow& w = open(server.address());
    w.show();
    // The quotes, ampersands and angle brackets must survive being put into the label's link and
    // read back from the click, giving a QUrl equal to the original.
    const QString address = QStringLiteral("https://news.example/a?x=1&y=\"2\"&z=<3>");
    w.newsLink->setText(LinkEntry(address, QStringLiteral("点击")));
    QApplication::processEvents();
    // 4 pixels from the left at mid-height falls on the link text. A press followed by a release
    // at the same point activates the link.
    const QPointF at(4, w.newsLink->height() / 2.0);
    const QPointF global = w.newsLink->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.newsLink, &press);
    QApplication::sendEvent(w.newsLink, &release);
    ASSERT_EQ(openedLinks.size(), 1);
    EXPECT_EQ(openedLinks.first(), QUrl(address));
}

}  // namespace
