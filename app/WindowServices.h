#pragma once

#include "app/Messages.h"
#include "app/NewsLink.h"
#include "news/FeedSettings.h"
#include "news/TGetLink.h"

#include <QString>

namespace vorlane {

// What the main window uses of the world around it, handed over at
// construction. The defaults are the program's own.
struct WindowServices final {
    // The feed fetched at start-up.
    QString feedAddress = FeedAddress();
    // Its largest body and longest time.
    FeedFetchLimits feedLimits;
    // Opens a clicked status-bar link.
    LinkOpener openLink = OpenWithDesktop;
    // Shows message and error boxes.
    MessageSink showMessage = ShowMessageBox;
};

}  // namespace vorlane
