// Start-up of the window and the rotating status-bar link.
#include "app/Tfrmmain.h"

#include "news/FeedSettings.h"
#include "news/LinkEntry.h"
#include "news/LinkRotation.h"
#include "news/TGetLink.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>
#include <utility>

using namespace vorlane;

namespace {

QString& FeedAddressOverride()
{
    static QString address;
    return address;
}

std::function<void(const QUrl&)>& LinkOpener()
{
    static std::function<void(const QUrl&)> opener;
    return opener;
}

// Ends the feed task with the window. The task is no child of the window (a
// running thread must never be destroyed), so this child stops it instead:
// the fetch is aborted, and the task is deleted once it has finished. The wait
// is bounded; a task that does not finish in time is left to the process.
class FeedTaskGuard final : public QObject {
public:
    FeedTaskGuard(TGetLink* task, QObject* window)
        : QObject(window), m_task(task)
    {
    }

    ~FeedTaskGuard() override
    {
        if (m_task.isNull())
            return;
        m_task->disconnect(parent());
        m_task->abandon();
        if (m_task->wait(QDeadlineTimer(3000)))
            delete m_task.data();
    }

    FeedTaskGuard(const FeedTaskGuard&) = delete;
    FeedTaskGuard& operator=(const FeedTaskGuard&) = delete;

private:
    QPointer<TGetLink> m_task;
};

}  // namespace

QString Tfrmmain::SetFeedAddressForTesting(const QString& address)
{
    return std::exchange(FeedAddressOverride(), address);
}

std::function<void(const QUrl&)> Tfrmmain::SetLinkOpenerForTesting(std::function<void(const QUrl&)> opener)
{
    return std::exchange(LinkOpener(), std::move(opener));
}

void Tfrmmain::FormCreate()
{
    const QString feedAddress = FeedAddressOverride().isEmpty() ? FeedAddress() : FeedAddressOverride();
    auto* task = new TGetLink(feedAddress);
    connect(task, &TGetLink::linksReady, this, [this](const LinkSlots& entries) { StoreLinks(entries); },
            Qt::QueuedConnection);
    connect(task, &QThread::finished, task, &QObject::deleteLater);
    new FeedTaskGuard(task, this);
    task->start();

    setWindowTitle(QApplication::applicationName());
    LinkLabel2->setText(LinkEntry(HomePageAddress(), QStringLiteral("2011.12.07编译")));
}

void Tfrmmain::Timer1Timer()
{
    // Only filled slots are drawn; with none filled the caption stays.
    if (const std::optional<std::size_t> slot = DrawFilledSlot(adstr, ClockSeed()))
        LinkLabel2->setText(adstr[*slot]);
}

void Tfrmmain::LinkLabel1LinkClick(const QString& address)
{
    if (!IsWebAddress(address))
        return;
    const QUrl url(address);
    if (LinkOpener())
        LinkOpener()(url);
    else
        QDesktopServices::openUrl(url);
}

void Tfrmmain::StoreLinks(const std::array<QString, 10>& entries)
{
    adstr = entries;
    Timer1->start();
}
