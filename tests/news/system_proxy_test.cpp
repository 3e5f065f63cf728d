#include "news/SystemProxy.h"

#include "news/FeedTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using vorlane::GetSystemProxyHost;
using vorlane::GetSystemProxyPort;
using vorlane::ProxyPortError;
using vorlane::ProxyServerText;
using vorlane::feedtest::ScopedProxySetting;

namespace {

struct ProxyCase {
    const char* label;
    std::optional<QByteArray> setting;  // http_proxy; no value: not set
    const char* host;
    std::optional<int> port;  // no value: the port conversion fails
};

void PrintTo(const ProxyCase& c, std::ostream* os)
{
    *os << c.label;
}

class SystemProxyTest : public ::testing::TestWithParam<ProxyCase> {};

TEST_P(SystemProxyTest, HostAndPort)
{
    const ProxyCase& c = GetParam();
    const ScopedProxySetting setting(c.setting);
    EXPECT_EQ(GetSystemProxyHost(), QString::fromUtf8(c.host)) << c.label;
    if (c.port) {
        EXPECT_EQ(GetSystemProxyPort(), *c.port) << c.label;
    } else {
        EXPECT_THROW(GetSystemProxyPort(), ProxyPortError) << c.label;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Setting, SystemProxyTest,
    ::testing::Values(ProxyCase{"host and port", QByteArray("host:8080"), "host", 8080},
                      ProxyCase{"none set", std::nullopt, "", 0}, ProxyCase{"set but empty", QByteArray(""), "", 0},
                      ProxyCase{"no port", QByteArray("proxy.example"), "", std::nullopt},
                      ProxyCase{"no port in a URL", QByteArray("http://proxy.example/"), "", std::nullopt},
                      ProxyCase{"URL with credentials", QByteArray("http://user:pw@host:3128/"), "host", 3128},
                      ProxyCase{"URL with a path and query", QByteArray("https://proxy.example:80/p/a?x=1#f"),
                                "proxy.example", 80},
                      ProxyCase{"port is not an integer", QByteArray("host:80a"), "host", std::nullopt},
                      ProxyCase{"empty port", QByteArray("host:"), "host", std::nullopt},
                      ProxyCase{"one proxy per scheme", QByteArray("http=a:80;https=b:443"), "http=a", std::nullopt},
                      ProxyCase{"surrounding white space", QByteArray("  host:3128\n"), "host", 3128}));

TEST(SystemProxyTest, UpperCaseVariableIsTheFallback)
{
    const ScopedProxySetting unset(std::nullopt);
    qputenv("HTTP_PROXY", "http://upper.example:8000");
    EXPECT_EQ(GetSystemProxyHost(), QStringLiteral("upper.example"));
    EXPECT_EQ(GetSystemProxyPort(), 8000);
    qputenv("http_proxy", "lower.example:9000");
    EXPECT_EQ(GetSystemProxyHost(), QStringLiteral("lower.example"));
    EXPECT_EQ(GetSystemProxyPort(), 9000);
}

TEST(SystemProxyTest, SettingIsReadAfreshAtEveryCall)
{
    const ScopedProxySetting setting(QByteArray("first.example:1111"));
    EXPECT_EQ(GetSystemProxyHost(), QStringLiteral("first.example"));
    qputenv("http_proxy", "second.example:2222");
    EXPECT_EQ(GetSystemProxyHost(), QStringLiteral("second.example"));
    EXPECT_EQ(GetSystemProxyPort(), 2222);
    qunsetenv("http_proxy");
    EXPECT_EQ(GetSystemProxyHost(), QString());
    EXPECT_EQ(GetSystemProxyPort(), 0);
}

TEST(SystemProxyTest, CredentialsNeverShowInResultsOrErrors)
{
    const ScopedProxySetting setting(QByteArray("http://someone:s3cret@host:port/"));
    EXPECT_EQ(GetSystemProxyHost(), QStringLiteral("host"));
    try {
        GetSystemProxyPort();
        FAIL() << "a port that is not an integer must fail";
    } catch (const ProxyPortError& error) {
        const QString message = QString::fromUtf8(error.what());
        EXPECT_FALSE(message.contains(QStringLiteral("s3cret")));
        EXPECT_FALSE(message.contains(QStringLiteral("someone")));
    }
}

TEST(ProxyServerTextTest, ReducesAnAddressToHostAndPort)
{
    const struct {
        const char* setting;
        const char* server;
    } cases[] = {
        {"host:8080", "host:8080"},
        {"http://host:8080", "host:8080"},
        {"http://user:pw@host:3128/", "host:3128"},
        {"user@host:1", "host:1"},
        {"http://a@b@host:2/x", "host:2"},
        {"socks5://10.0.0.1:1080", "10.0.0.1:1080"},
        {"http://host/", "host"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProxyServerText(QString::fromUtf8(c.setting)), QString::fromUtf8(c.server)) << c.setting;
}

}  // namespace
