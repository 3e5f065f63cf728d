/*
 * A rich-text label that shows one link entry at a time. It opens with a home-page entry, and
 * fetch() runs a single FeedFetcher whose linksReady result is kept by storeEntries(). From then
 * on, the rotation timer makes showDrawnEntry() pick a filled slot every 5000 ms. Clicks reach
 * openAddress() through linkActivated; it passes web addresses to the injected opener and reports
 * a refusal by openFailed().
 */
#include "app/news/NewsLink.h"

#include "news/FeedSettings.h"
#include "news/LinkRotation.h"

#include <QDesktopServices>
#include <QTimer>
#include <QUrl>

#include <optional>
#include <utility>

namespace vorlane {

bool OpenWithDesktop(const QUrl& address)
{
    return QDesktopServices::openUrl(address);
}

NewsLink::NewsLink(LinkOpener openLink, QWidget* parent)
    : QLabel(parent), m_openLink(std::move(openLink)), m_rotation(new QTimer(this))
{
    setObjectName(QStringLiteral("newsLink"));
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Off so that every click goes through openAddress(), which checks the scheme and reports a
    // failing opener.
    setOpenExternalLinks(false);
    setText(LinkEntry(HomePageAddress(), QStringLiteral("2011.12.07编译")));

    m_rotation->setInterval(5000);
    connect(m_rotation, &QTimer::timeout, this, &NewsLink::showDrawnEntry);
    connect(this, &QLabel::linkActivated, this, &NewsLink::openAddress);
}

void NewsLink::fetch(const QString& feedAddress, const FeedFetchLimits& limits)
{
    // std::exchange sets the flag and returns its old value, so any later call returns at once,
    // also after the first fetch has delivered.
    if (std::exchange(m_fetching, true))
        return;
    auto* task = new FeedFetcher(feedAddress, limits, this);
    connect(task, &FeedFetcher::linksReady, this, [this, task](const LinkSlots& entries) {
        storeEntries(entries);
        task->deleteLater();
    });
    task->start();
}

void NewsLink::showDrawnEntry()
{
    if (const std::optional<std::size_t> slot = DrawFilledSlot(m_entries, ClockSeed()))
        setText(m_entries[*slot]);
}

void NewsLink::openAddress(const QString& address)
{
    if (IsWebAddress(address) && !m_openLink(QUrl(address)))
        emit openFailed(address);
}

void NewsLink::storeEntries(const LinkSlots& entries)
{
    m_entries = entries;
    m_rotation->start();
}

}  // namespace vorlane
