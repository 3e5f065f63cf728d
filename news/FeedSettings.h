#pragma once

#include "news/LinkEntry.h"

#include <QString>

namespace vorlane {

// The program's web site, fixed at build time; there is no runtime
// configuration. The home page and the feed address may be set at build time
// (cmake/Settings.cmake).

// Home page behind the initial status-bar link.
QString HomePageAddress();

// Plain HTTP address of the RSS feed fetched at start-up (path "/rss.php").
QString FeedAddress();

// The ten built-in link entries shown when the feed cannot be used.
LinkSlots FallbackLinks();

}  // namespace vorlane
