/*
 * Runs one feed download on the task's own thread and turns it into link entries. run() wraps
 * fetchLinks() so that any exception becomes the fallback list. It checks m_abandoned before and
 * after, so an abandoned task emits nothing. fetchLinks() builds a manager and a local event loop
 * on this thread, then blocks in that loop until the reply finishes or abandon() aborts it.
 */
#include "news/TGetLink.h"

#include "news/FeedLinks.h"
#include "news/FeedSettings.h"
#include "news/SystemProxy.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <exception>
#include <memory>
#include <utility>

namespace vorlane {

TGetLink::TGetLink(QString feedAddress)
    : m_feedAddress(std::move(feedAddress))
{
    setObjectName(QStringLiteral("TGetLink"));
}

TGetLink::~TGetLink() = default;

void TGetLink::abandon()
{
    m_abandoned = true;
    emit abandonRequested();
}

void TGetLink::run()
{
    if (m_abandoned)
        return;
    LinkSlots links;
    try {
        links = fetchLinks();
    } catch (...) {
        // Any failure, the proxy port included, is a failed fetch.
        links = FallbackLinks();
    }
    if (!m_abandoned)
        emit linksReady(links);
}

LinkSlots TGetLink::fetchLinks()
{
    const QString proxyHost = GetSystemProxyHost();
    const int proxyPort = GetSystemProxyPort();
    // Port 0 with an empty host is the direct case. A port outside 0 to 65535 would wrap in the
    // quint16 cast below, so it ends as a failed fetch.
    if (proxyPort < 0 || proxyPort > 65535)
        return FallbackLinks();

    // Everything of the request beyond the proxy stays at the client's
    // defaults.
    QNetworkAccessManager manager;
    manager.setProxy(proxyHost.isEmpty()
                         ? QNetworkProxy(QNetworkProxy::NoProxy)
                         : QNetworkProxy(QNetworkProxy::HttpProxy, proxyHost, static_cast<quint16>(proxyPort)));
    // Declared after the manager, the reply is deleted before it.
    const std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(m_feedAddress))));

    QEventLoop loop;
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The reply lives on this thread: abandon() reaches it through the loop.
    connect(this, &TGetLink::abandonRequested, reply.get(), &QNetworkReply::abort);
    // An abandon() that came before the connection above found no receiver for its signal; the
    // flag catches it here.
    if (m_abandoned)
        reply->abort();
    // A reply that has already finished has emitted finished before exec, so its quit would be
    // lost. The loop is therefore entered only while the reply is still pending.
    if (!reply->isFinished())
        loop.exec();

    if (reply->error() != QNetworkReply::NoError)
        return FallbackLinks();
    return FeedLinks(reply->readAll());
}

}  // namespace vorlane
