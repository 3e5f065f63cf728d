#pragma once

#include "news/LinkEntry.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

class QNetworkReply;

namespace vorlane {

// Bounds of one feed fetch. A feed is a few kilobytes: a body larger than
// MaxBodyBytes, or a fetch still running after Timeout (a stalled or endless
// answer), is a failed fetch.
struct FeedFetchLimits {
    qint64 maxBodyBytes = 4 * 1024 * 1024;
    std::chrono::milliseconds timeout{30000};
};

// The feed fetch: one GET of the feed through the user's HTTP proxy,
// asynchronous on the thread the object lives on, which never waits for the
// network. linksReady hands the entries over once: the feed's first ten
// items, or the ten FallbackLinks when the fetch or the feed fails (an
// unusable proxy port, an error reply, a body past the limit and a fetch past
// the time-out included). It is emitted from the event loop, never from
// within start().
//
// Destroying the object aborts a running fetch; nothing is handed over then.
class FeedFetcher final : public QObject {
    Q_OBJECT

public:
    explicit FeedFetcher(QString feedAddress, FeedFetchLimits limits = {}, QObject* parent = nullptr);
    ~FeedFetcher() override;

    // Starts the fetch; later calls do nothing.
    void start();

signals:
    void linksReady(const vorlane::LinkSlots& entries);

private:
    void readBody();
    void replyFinished();
    void handOver(const LinkSlots& links);

    const QString m_feedAddress;
    const FeedFetchLimits m_limits;
    QNetworkAccessManager m_manager;
    QTimer m_deadline;
    QNetworkReply* m_reply = nullptr;  // while the request runs
    QByteArray m_body;
    bool m_started = false;
    bool m_handedOver = false;
};

}  // namespace vorlane
