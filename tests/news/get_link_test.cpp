#include "news/TGetLink.h"

#include "news/FeedLinks.h"
#include "news/FeedSettings.h"
#include "news/FeedTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

using namespace vorlane;
using namespace vorlane::feedtest;
using Behaviour = LocalHttpServer::Behaviour;

namespace {

const QByteArray Feed = RssFeed({{QStringLiteral("权利要求的撰写"), QStringLiteral("http://news.example/1")},
                                 {QStringLiteral("说明书附图"), QStringLiteral("https://news.example/2?a=1&b=2")}});

// A started task and what it handed over.
class RunningTask final {
public:
    explicit RunningTask(const QString& address)
        : m_task(new TGetLink(address))
    {
        QObject::connect(m_task.get(), &TGetLink::linksReady, &m_context,
                         [this](const LinkSlots& entries) {
                             ++m_handOvers;
                             m_entries = entries;
                         },
                         Qt::QueuedConnection);
        m_task->start();
    }
    ~RunningTask()
    {
        m_task->abandon();
        m_task->wait();
    }
    RunningTask(const RunningTask&) = delete;
    RunningTask& operator=(const RunningTask&) = delete;

    TGetLink& task() { return *m_task; }
    // Waits for the task to end and its hand-over (if any) to arrive.
    bool finish()
    {
        const bool ended = SpinUntil([this] { return m_task->isFinished(); });
        Spin(20);
        return ended;
    }
    int handOvers() const { return m_handOvers; }
    const std::optional<LinkSlots>& entries() const { return m_entries; }

private:
    std::unique_ptr<TGetLink> m_task;
    QObject m_context;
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
};

void PrintTo(const ServerCase& c, std::ostream* os)
{
    *os << c.label;
}


class GetLinkServerTest : public GetLinkTest, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(GetLinkServerTest, HandsOverOnceWithFeedOrFallbackLinks)
{
    const ServerCase& c = GetParam();
    LocalHttpServer server(c.behaviour, c.body, c.status);
    ASSERT_TRUE(server.listening());
    RunningTask run(server.address());
    ASSERT_TRUE(run.finish()) << c.label;
    ASSERT_EQ(run.handOvers(), 1) << c.label;
    EXPECT_EQ(*run.entries(), c.feedUsed ? FeedLinks(c.body) : FallbackLinks()) << c.label;
    ASSERT_EQ(server.requestLines().size(), 1) << c.label;
    EXPECT_EQ(server.requestLines().first(), QByteArray("GET /rss.php HTTP/1.1")) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Server, GetLinkServerTest,
    ::testing::Values(ServerCase{"a feed", Behaviour::Reply, Feed, 200, true},
                      ServerCase{"a feed without items", Behaviour::Reply, "<rss><channel/></rss>", 200, true},
                      ServerCase{"an error reply with a feed body", Behaviour::Reply, Feed, 500, false},
                      ServerCase{"not found", Behaviour::Reply, Feed, 404, false},
                      ServerCase{"a body that is no feed", Behaviour::Reply, "<html><body>oops", 200, false},
                      ServerCase{"an empty body", Behaviour::Reply, "", 200, false},
                      ServerCase{"closes mid-body", Behaviour::CloseMidBody, Feed, 200, false}));

TEST_F(GetLinkTest, RefusedConnectionGivesTheFallbackLinks)
{
    RunningTask run(QStringLiteral("http://127.0.0.1:%1/rss.php").arg(ClosedPort()));
    ASSERT_TRUE(run.finish());
    ASSERT_EQ(run.handOvers(), 1);
    EXPECT_EQ(*run.entries(), FallbackLinks());
}

TEST_F(GetLinkTest, FetchesThroughTheProxyWithoutItsCredentials)
{
    LocalHttpServer proxy(Behaviour::Reply, Feed);
    qputenv("http_proxy", QStringLiteral("http://user:pw@127.0.0.1:%1/").arg(proxy.port()).toUtf8());
    // The proxy answers for the feed's host, which is never looked up here.
    RunningTask run(QStringLiteral("http://www.vorlane.example/rss.php"));
    ASSERT_TRUE(run.finish());
    ASSERT_EQ(run.handOvers(), 1);
    EXPECT_EQ(*run.entries(), FeedLinks(Feed));
    ASSERT_EQ(proxy.requestLines().size(), 1);
    EXPECT_EQ(proxy.requestLines().first(), QByteArray("GET http://www.vorlane.example/rss.php HTTP/1.1"));
}

TEST_F(GetLinkTest, ProxyPortThatIsNoIntegerIsAFailedFetch)
{
    LocalHttpServer feed(Behaviour::Reply, Feed);
    for (const char* setting : {"127.0.0.1:port", "127.0.0.1", "http=127.0.0.1:80;https=127.0.0.1:443",
                                "127.0.0.1:99999"}) {
        qputenv("http_proxy", setting);
        RunningTask run(feed.address());
        ASSERT_TRUE(run.finish()) << setting;
        ASSERT_EQ(run.handOvers(), 1) << setting;
        EXPECT_EQ(*run.entries(), FallbackLinks()) << setting;
    }
    EXPECT_TRUE(feed.requestLines().isEmpty());
}

TEST_F(GetLinkTest, AbandonedFetchEndsWithoutHandingOver)
{
    LocalHttpServer server(Behaviour::Stall);
    RunningTask run(server.address());
    ASSERT_TRUE(SpinUntil([&server] { return !server.requestLines().isEmpty(); }));
    EXPECT_FALSE(run.task().isFinished());
    run.task().abandon();
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.handOvers(), 0);
    // The request was aborted, not left open.
    EXPECT_TRUE(SpinUntil([&server] { return server.allClosed(); }));
}

TEST_F(GetLinkTest, AbandonedBeforeItStartsEndsWithoutHandingOver)
{
    LocalHttpServer server(Behaviour::Stall);
    TGetLink task(server.address());
    int handOvers = 0;
    QObject context;
    QObject::connect(&task, &TGetLink::linksReady, &context, [&handOvers] { ++handOvers; });
    task.abandon();
    task.start();
    ASSERT_TRUE(task.wait(QDeadlineTimer(15000)));
    Spin(20);
    EXPECT_EQ(handOvers, 0);
}

}  // namespace
