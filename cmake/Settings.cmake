# Build-time settings of the program: the web site behind the status-bar link.
# Override any of them with -D on the cmake command line; there is no runtime configuration.
set(VORLANE_HOME_PAGE "http://www.vorlane.example/" CACHE STRING "Home page behind the initial status-bar link")
set(VORLANE_FEED_ADDRESS "http://www.vorlane.example/rss.php" CACHE STRING "Address of the RSS feed fetched at start-up")
# The ten links the status bar rotates through when the feed cannot be used, slots 0 to 9.
# Each is "address|title": the article's address, a "|", then the visible title.
set(VORLANE_FALLBACK_LINK_0 "http://www.vorlane.example/articles/101.html|权利要求书中附图标记的规范使用" CACHE STRING "Fallback link, slot 0 (address|title)")
set(VORLANE_FALLBACK_LINK_1 "http://www.vorlane.example/articles/102.html|独立权利要求前序部分与特征部分的划分" CACHE STRING "Fallback link, slot 1 (address|title)")
set(VORLANE_FALLBACK_LINK_2 "http://www.vorlane.example/articles/103.html|附图说明中图例的常见错误" CACHE STRING "Fallback link, slot 2 (address|title)")
set(VORLANE_FALLBACK_LINK_3 "http://www.vorlane.example/articles/104.html|从属权利要求引用关系的撰写要点" CACHE STRING "Fallback link, slot 3 (address|title)")
set(VORLANE_FALLBACK_LINK_4 "http://www.vorlane.example/articles/105.html|具体实施方式中标号与部件名称的一致性" CACHE STRING "Fallback link, slot 4 (address|title)")
set(VORLANE_FALLBACK_LINK_5 "http://www.vorlane.example/articles/106.html|发明内容部分技术方案的概括方法" CACHE STRING "Fallback link, slot 5 (address|title)")
set(VORLANE_FALLBACK_LINK_6 "http://www.vorlane.example/articles/107.html|答复审查意见时修改权利要求的注意事项" CACHE STRING "Fallback link, slot 6 (address|title)")
set(VORLANE_FALLBACK_LINK_7 "http://www.vorlane.example/articles/108.html|实用新型申请文件撰写实务" CACHE STRING "Fallback link, slot 7 (address|title)")
set(VORLANE_FALLBACK_LINK_8 "http://www.vorlane.example/articles/109.html|功能性限定特征在权利要求中的运用" CACHE STRING "Fallback link, slot 8 (address|title)")
set(VORLANE_FALLBACK_LINK_9 "http://www.vorlane.example/articles/110.html|申请文件中技术术语的统一表述" CACHE STRING "Fallback link, slot 9 (address|title)")
