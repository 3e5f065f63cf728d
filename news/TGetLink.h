#pragma once

#include "news/LinkEntry.h"

#include <QString>
#include <QThread>

#include <atomic>

namespace vorlane {

// The feed task: fetches the feed once on its own thread, through the user's
// HTTP proxy, and hands the link entries over with linksReady: the feed's
// first ten items, or the ten FallbackLinks when the fetch or the feed fails
// (an unusable proxy port included). The caller's thread never waits for the
// network.
//
// Lifetime: the task belongs to nobody while it runs. Connect finished() to
// deleteLater(), and call abandon() when the receiver goes away: a running
// QThread must never be destroyed.
class TGetLink final : public QThread {
    Q_OBJECT

public:
    explicit TGetLink(QString feedAddress);
    ~TGetLink() override;

    // Ends a running fetch: the request is aborted and the task finishes soon,
    // without handing anything over. Callable from any thread; does not wait.
    void abandon();

signals:
    // Emitted from the task's thread, once; connect it queued.
    void linksReady(const vorlane::LinkSlots& entries);
    // Carries abandon() into the task's thread.
    void abandonRequested();

protected:
    void run() override;

private:
    LinkSlots fetchLinks();

    const QString m_feedAddress;
    // Set by abandon(); unlike the interruption request it survives start().
    std::atomic<bool> m_abandoned{false};
};

}  // namespace vorlane
