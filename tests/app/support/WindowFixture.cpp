#include "app/support/WindowFixture.h"

#include <utility>

namespace vorlane::windowtest {

void PrintTo(const Message& message, std::ostream* os)
{
    *os << (message.kind == MessageKind::Error ? "error box: " : "message box: ") << message.text.toStdString();
}

QString ClosedFeedAddress()
{
    return QStringLiteral("http://127.0.0.1:9/rss.php");
}

Tfrmmain& WindowHarness::open(const QString& feedAddress, const FeedFetchLimits& feedLimits)
{
    WindowServices services{
        .feedAddress = feedAddress,
        .feedLimits = feedLimits,
        .openLink = [this](const QUrl& address) { openedLinks.append(address); },
        .showMessage = [this](QWidget*, MessageKind kind, const QString& text) { messages.push_back({kind, text}); },
    };
    openedWindow = std::make_unique<Tfrmmain>(&intag, std::move(services));
    return *openedWindow;
}

}  // namespace vorlane::windowtest
