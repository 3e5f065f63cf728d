# Build-time settings of the program: the web site behind the status-bar link.
# Override them with -D on the cmake command line; there is no runtime configuration.
set(VORLANE_HOME_PAGE "http://www.vorlane.example/" CACHE STRING "Home page behind the initial status-bar link")
set(VORLANE_FEED_ADDRESS "http://www.vorlane.example/rss.php" CACHE STRING "Address of the RSS feed fetched at start-up")
