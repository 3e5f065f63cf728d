#pragma once

#include "news/FeedFetcher.h"
#include "news/LinkEntry.h"

#include <QLabel>
#include <QString>

#include <functional>

class QTimer;
class QUrl;

namespace vorlane {

// Opens a clicked link's address; false when nothing could open it.
using LinkOpener = std::function<bool(const QUrl&)>;

// The desktop's default handler for an address, normally the web browser.
bool OpenWithDesktop(const QUrl& address);

// The status-bar link. It starts with the build-date link to the home page.
// fetch() starts the one fetch of the feed (FeedFetcher); once its entries are
// stored, the rotation timer shows one of them, drawn at random among the
// filled slots, every 5 s. A click opens the address when it is a web
// address, and says so by openFailed() when nothing opens it. The fetch
// ends with the label: no wait, no hand-over.
class NewsLink final : public QLabel {
    Q_OBJECT

public:
    explicit NewsLink(LinkOpener openLink, QWidget* parent = nullptr);

    // Starts fetching the feed at `feedAddress`; once only.
    void fetch(const QString& feedAddress, const FeedFetchLimits& limits = {});

    // The entries the rotation draws from, slots 0 to 9; empty until the
    // fetch has ended.
    const LinkSlots& entries() const { return m_entries; }
    // Off until the entries are stored, then one tick every 5000 ms.
    QTimer* rotationTimer() const { return m_rotation; }

    // Shows the entry of a slot drawn among the filled ones; with none
    // filled the caption stays.
    void showDrawnEntry();
    // Opens `address` when it uses the http or https scheme.
    void openAddress(const QString& address);

signals:
    // The opener could not open `address` (no browser, say).
    void openFailed(const QString& address);

public:
    // Takes the fetched entries and starts the rotation.
    void storeEntries(const LinkSlots& entries);

private:
    LinkOpener m_openLink;
    LinkSlots m_entries;
    QTimer* m_rotation;
    bool m_fetching = false;
};

}  // namespace vorlane
