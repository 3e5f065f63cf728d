// Every window test starts the feed task: point it at a closed local port
// so that no test ever reaches beyond this machine.
#include "app/Tfrmmain.h"

namespace {

const bool kOfflineFeed = [] {
    Tfrmmain::SetFeedAddressForTesting(QStringLiteral("http://127.0.0.1:9/rss.php"));
    return true;
}();

}  // namespace
