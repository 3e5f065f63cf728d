#include "news/FeedFetcher.h"

#include "news/FeedLinks.h"
#include "news/FeedSettings.h"
#include "news/FeedTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>

using namespace vorlane;
using namespace vorlane::feedtest;
using namespace std::chrono_literals;
using Behaviour = LocalHttpServer::Behaviour;

namespace {

const QByteArray Feed = RssFeed({{QStringLiteral("权利要求的撰写"), QStringLiteral("http://news.example/1")},
                                 {QStringLiteral("说明书附图"), QStringLiteral("https://news.example/2?a=1&b=2")}});

// A started fetch and what it handed over.
class RunningFetch final {
public:
    explicit RunningFetch(const QString& address, FeedFetchLimits limits = {})
        : m_fetch(std::make_unique<FeedFetcher>(address, limits))
    {
        QObject::connect(m_fetch.get(), &FeedFetcher::linksReady, &m_context, [this](const LinkSlots& entries) {
            ++m_handOvers;
            m_entries = entries;
        });
        m_fetch->start();
    }

    // Waits for the hand-over, and a little longer for a second one that
    // must not come.
    bool finish()
    {
        const bool handedOver = SpinUntil([this] { return m_handOvers > 0; });
        Spin(20);
        return handedOver;
    }
    // Ends the fetch as its owner going away does.
    void destroy() { m_fetch.reset(); }

    int handOvers() const { return m_handOvers; }
    const std::optional<LinkSlots>& entries() const { return m_entries; }

private:
    QObject m_context;
    std::unique_ptr<FeedFetcher> m_fetch;
    int m_handOvers = 0;
    std::optional<LinkSlots> m_entries;
};

class GetLinkTest : public ::testing::Test {
protected:
    const ScopedProxySetting m_noProxy{std::nullopt};
};

struct ServerCase {
    const char* label;
    Behaviour behaviour;
    QByteArray body;
    int status;
    bool feedUsed;  // false: the fallback links
    // Small where the case tests a bound; the other bound stays generous, so
    // that only the one under test can end the fetch.
    FeedFetchLimits limits;
};

void PrintTo(const ServerCase& c, std::ostream* os)
{
    *os << c.label;
}

class GetLinkServerTest : public GetLinkTest, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(GetLinkServerTest, HandsOverOnceWithFeedOrFallbackLinksAndClosesTheConnection)
{
    const ServerCase& c = GetParam();
    LocalHttpServer server(c.behaviour, c.body, c.status);
    ASSERT_TRUE(server.listening());
    RunningFetch run(server.address(), c.limits);
    ASSERT_TRUE(run.finish()) << c.label;
    ASSERT_EQ(run.handOvers(), 1) << c.label;
    EXPECT_EQ(*run.entries(), c.feedUsed ? FeedLinks(c.body) : FallbackLinks()) << c.label;
    ASSERT_EQ(server.requestLines().size(), 1) << c.label;
    EXPECT_EQ(server.requestLines().first(), QByteArray("GET /rss.php HTTP/1.1")) << c.label;
    // An aborted request is closed, not left open.
    EXPECT_TRUE(SpinUntil([&server] { return server.allClosed(); })) << c.label;
}

const FeedFetchLimits Default;

INSTANTIATE_TEST_SUITE_P(
    Server, GetLinkServerTest,
    ::testing::Values(
        ServerCase{"a feed", Behaviour::Reply, Feed, 200, true, Default},
        ServerCase{"a feed without items", Behaviour::Reply, "<rss><channel/></rss>", 200, true, Default},
        ServerCase{"an error reply with a feed body", Behaviour::Reply, Feed, 500, false, Default},
        ServerCase{"not found", Behaviour::Reply, Feed, 404, false, Default},
        ServerCase{"a body that is no feed", Behaviour::Reply, "<html><body>oops", 200, false, Default},
        ServerCase{"an empty body", Behaviour::Reply, "", 200, false, Default},
        ServerCase{"closes mid-body", Behaviour::CloseMidBody, Feed, 200, false, Default},
        ServerCase{"a body of exactly the limit", Behaviour::Reply, Feed, 200, true, {Feed.size(), 60s}},
        ServerCase{"a body one byte past the limit", Behaviour::Reply, Feed, 200, false, {Feed.size() - 1, 60s}},
        ServerCase{"an endless chunked body", Behaviour::EndlessBody, {}, 200, false, {256 * 1024, 60s}},
        ServerCase{"a server that never answers", Behaviour::Stall, {}, 200, false, {Default.maxBodyBytes, 300ms}},
        ServerCase{
            "a body that trickles without end", Behaviour::DripBody, {}, 200, false, {Default.maxBodyBytes, 500ms}}));

TEST_F(GetLinkTest, RefusedConnectionGivesTheFallbackLinks)
{
    RunningFetch run(QStringLiteral("http://127.0.0.1:%1/rss.php").arg(ClosedPort()));
    ASSERT_TRUE(run.finish());
    ASSERT_EQ(run.handOvers(), 1);
    EXPECT_EQ(*run.entries(), FallbackLinks());
}

TEST_F(GetLinkTest, FetchesThroughTheProxyWithoutItsCredentials)
{
    LocalHttpServer proxy(Behaviour::Reply, Feed);
    qputenv("http_proxy", QStringLiteral("http://user:pw@127.0.0.1:%1/").arg(proxy.port()).toUtf8());
    // The proxy answers for the feed's host, which is never looked up here.
    RunningFetch run(QStringLiteral("http://www.vorlane.example/rss.php"));
    ASSERT_TRUE(run.finish());
    ASSERT_EQ(run.handOvers(), 1);
    EXPECT_EQ(*run.entries(), FeedLinks(Feed));
    ASSERT_EQ(proxy.requestLines().size(), 1);
    EXPECT_EQ(proxy.requestLines().first(), QByteArray("GET http://www.vorlane.example/rss.php HTTP/1.1"));
}

TEST_F(GetLinkTest, ProxyPortThatIsNoIntegerIsAFailedFetch)
{
    LocalHttpServer feed(Behaviour::Reply, Feed);
    for (const char* setting :
         {"127.0.0.1:port", "127.0.0.1", "http=127.0.0.1:80;https=127.0.0.1:443", "127.0.0.1:99999"}) {
        qputenv("http_proxy", setting);
        RunningFetch run(feed.address());
        ASSERT_TRUE(run.finish()) << setting;
        ASSERT_EQ(run.handOvers(), 1) << setting;
        EXPECT_EQ(*run.entries(), FallbackLinks()) << setting;
    }
    EXPECT_TRUE(feed.requestLines().isEmpty());
}

TEST_F(GetLinkTest, DestroyedDuringTheFetchAbortsItWithoutHandingOver)
{
    LocalHttpServer server(Behaviour::Stall);
    RunningFetch run(server.address());
    ASSERT_TRUE(SpinUntil([&server] { return !server.requestLines().isEmpty(); }));
    run.destroy();
    Spin(50);
    EXPECT_EQ(run.handOvers(), 0);
    EXPECT_TRUE(SpinUntil([&server] { return server.allClosed(); }));
}

TEST_F(GetLinkTest, DestroyedBeforeAnEarlyFailureIsHandedOverHandsNothingOver)
{
    // A failed proxy port ends the fetch at once; its hand-over waits for
    // the event loop, and the fetch is gone by then.
    qputenv("http_proxy", "127.0.0.1:port");
    RunningFetch run(QStringLiteral("http://127.0.0.1:%1/rss.php").arg(ClosedPort()));
    EXPECT_EQ(run.handOvers(), 0) << "handed over from within start()";
    run.destroy();
    Spin(50);
    EXPECT_EQ(run.handOvers(), 0);
}

}  // namespace
