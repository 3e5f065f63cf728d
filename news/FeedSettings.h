#pragma once

#include "news/LinkEntry.h"

#include <QString>

namespace vorlane {

// The program's web site, fixed at build time (cmake/Settings.cmake); there is
// no runtime configuration.

// Home page behind the initial status-bar link.
QString HomePageAddress();

// Plain HTTP address of the RSS feed fetched at start-up (path "/rss.php").
QString FeedAddress();

// The ten built-in link entries shown when the feed cannot be used.
LinkSlots FallbackLinks();

}  // namespace vorlane
