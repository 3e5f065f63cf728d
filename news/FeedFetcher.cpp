/*
 * Fetches the feed once, asynchronously, and reports exactly one result. start() picks the proxy
 * and issues the GET. readyRead accumulates the body, downloadProgress and readBody enforce the
 * size limit, and finished parses the body. A single-shot timer bounds the whole fetch. Every exit
 * goes through handOver, which m_handedOver guards. It stops the timer, detaches and aborts the
 * reply, drops the body and emits linksReady. Any failure along the way hands over FallbackLinks
 * instead.
 */
#include "news/FeedFetcher.h"

#include "news/FeedLinks.h"
#include "news/FeedSettings.h"
#include "news/SystemProxy.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <exception>
#include <optional>
#include <utility>

namespace vorlane {

namespace {

// What the reply buffers before the body is read out, so that a body past
// the limit is seen before it is held.
constexpr qint64 ReadBufferBytes = 64 * 1024;

// The user's proxy for the client; none when its port cannot be used.
std::optional<QNetworkProxy> UsableProxy()
{
    // The proxy getters may throw, and any std::exception becomes no proxy, which leads to the
    // fallback links.
    try {
        const QString host = GetSystemProxyHost();
        const int port = GetSystemProxyPort();
        // A port outside 0 to 65535 cannot fit in quint16, so it counts as unusable rather than
        // being truncated.
        if (port < 0 || port > 65535)
            return std::nullopt;
        // No host means a direct connection, not a failure.
        if (host.isEmpty())
            return QNetworkProxy(QNetworkProxy::NoProxy);
        return QNetworkProxy(QNetworkProxy::HttpProxy, host, static_cast<quint16>(port));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

FeedFetcher::FeedFetcher(QString feedAddress, FeedFetchLimits limits, QObject* parent)
    : QObject(parent), m_feedAddress(std::move(feedAddress)), m_limits(limits)
{
    setObjectName(QStringLiteral("FeedFetcher"));
    m_deadline.setSingleShot(true);
    // When the timer fires, the fallback is handed over and the running reply is aborted.
    connect(&m_deadline, &QTimer::timeout, this, [this] { handOver(FallbackLinks()); });
}

FeedFetcher::~FeedFetcher()
{
    // The reply is disconnected before abort, so the finished signal that abort raises never
    // reaches replyFinished and nothing is emitted.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void FeedFetcher::start()
{
    // The first call sets m_started and proceeds; every later call returns here.
    if (std::exchange(m_started, true))
        return;
    const std::optional<QNetworkProxy> proxy = UsableProxy();
    if (!proxy) {
        // The handover is queued, so linksReady comes from the event loop even on this failure
        // path inside start().
        QMetaObject::invokeMethod(
            this, [this] { handOver(FallbackLinks()); }, Qt::QueuedConnection);
        return;
    }
    // Beyond the proxy and the bounds, the request stays at the client's
    // defaults.
    m_manager.setProxy(*proxy);
    m_reply = m_manager.get(QNetworkRequest(QUrl(m_feedAddress)));
    // Limits how much Qt buffers, so readBody sees the size before the data is held in m_body.
    m_reply->setReadBufferSize(ReadBufferBytes);
    connect(m_reply, &QNetworkReply::readyRead, this, &FeedFetcher::readBody);
    // announced is the total size the server declares; Qt passes -1 when it is unknown, which
    // never exceeds the limit.
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64, qint64 announced) {
        if (announced > m_limits.maxBodyBytes)
            handOver(FallbackLinks());
    });
    connect(m_reply, &QNetworkReply::finished, this, &FeedFetcher::replyFinished);
    m_deadline.start(m_limits.timeout);
}

void FeedFetcher::readBody()
{
    // The check runs before reading. With a 4 MiB limit, a body 10 bytes short of it and 64 KiB
    // waiting, the fetch fails without taking the bytes.
    if (m_body.size() + m_reply->bytesAvailable() > m_limits.maxBodyBytes) {
        handOver(FallbackLinks());
        return;
    }
    m_body += m_reply->readAll();
}

void FeedFetcher::replyFinished()
{
    // An error reply, including one caused by the time-out's abort, gives the fallback without
    // parsing.
    if (m_reply->error() != QNetworkReply::NoError) {
        handOver(FallbackLinks());
        return;
    }
    // Drains the last buffered bytes. This can itself exceed the limit and hand over the fallback,
    // which the check below catches.
    readBody();
    if (!m_handedOver)
        handOver(FeedLinks(m_body));
}

void FeedFetcher::handOver(const LinkSlots& links)
{
    // Only the first result is emitted; later timeouts, progress or finished calls return here.
    if (std::exchange(m_handedOver, true))
        return;
    m_deadline.stop();
    // Clearing m_reply first means the destructor finds no reply to abort.
    if (QNetworkReply* reply = std::exchange(m_reply, nullptr)) {
        reply->disconnect(this);
        reply->abort();
        // deleteLater rather than delete, since handOver can run inside one of this reply's own
        // signals.
        reply->deleteLater();
    }
    // Releases the buffered body once it is no longer needed.
    m_body = QByteArray();
    emit linksReady(links);
}

}  // namespace vorlane
