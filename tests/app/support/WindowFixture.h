#pragma once
// The fixture of the window tests: the main window with its import dialog,
// built with services that keep every test on this machine and nothing but
// the window on screen: the feed comes from a closed local port unless a
// test names its own address, and boxes and opened links are recorded
// instead of shown.

#include "app/Messages.h"
#include "app/Tfrmintag.h"
#include "app/Tfrmmain.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace vorlane::windowtest {

// A message or error box the window showed.
struct Message {
    MessageKind kind = MessageKind::Message;
    QString text;
    friend bool operator==(const Message&, const Message&) = default;
};
void PrintTo(const Message& message, std::ostream* os);

// A feed address on a closed local port: the fetch fails at once.
QString ClosedFeedAddress();

// The window is built by open(), for tests that prepare its feed first.
class WindowHarness : public ::testing::Test {
protected:
    // Builds the window, fetching its feed from `feedAddress`.
    Tfrmmain& open(const QString& feedAddress = ClosedFeedAddress(), const FeedFetchLimits& feedLimits = {});

    Tfrmintag intag;
    std::vector<Message> messages;
    QList<QUrl> openedLinks;
    std::unique_ptr<Tfrmmain> openedWindow;
};

// The window is built with the fixture.
class WindowFixture : public WindowHarness {
protected:
    Tfrmmain& window = open();
};

}  // namespace vorlane::windowtest
