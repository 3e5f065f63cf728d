/*
 * Supplies the fixed link sources: two addresses from build-time macros, and ten fallback entries
 * from a constant table turned into escaped link markup.
 */
#include "news/FeedSettings.h"

#include "news/NewsSettings.h"

#include <iterator>

namespace vorlane {

namespace {

// One fallback entry as UTF-8 literals: the address, then the title.
struct FallbackLink final {
    const char* address;
    const char* title;
};

// Articles on the program's web site, slot 0 to slot 9.
constexpr FallbackLink FallbackLinkTable[] = {
    {"http://www.vorlane.example/articles/101.html", "权利要求书中附图标记的规范使用"},
    {"http://www.vorlane.example/articles/102.html", "独立权利要求前序部分与特征部分的划分"},
    {"http://www.vorlane.example/articles/103.html", "附图说明中图例的常见错误"},
    {"http://www.vorlane.example/articles/104.html", "从属权利要求引用关系的撰写要点"},
    {"http://www.vorlane.example/articles/105.html", "具体实施方式中标号与部件名称的一致性"},
    {"http://www.vorlane.example/articles/106.html", "发明内容部分技术方案的概括方法"},
    {"http://www.vorlane.example/articles/107.html", "答复审查意见时修改权利要求的注意事项"},
    {"http://www.vorlane.example/articles/108.html", "实用新型申请文件撰写实务"},
    {"http://www.vorlane.example/articles/109.html", "功能性限定特征在权利要求中的运用"},
    {"http://www.vorlane.example/articles/110.html", "申请文件中技术术语的统一表述"},
};
// Ties the table's length to the slot count, so the loop in FallbackLinks never reads past the
// table; adding or removing a row fails the build.
static_assert(std::size(FallbackLinkTable) == LinkSlotCount, "one fallback link per slot");

}  // namespace

QString HomePageAddress()
{
    // Expands the build-time macro, decoded as UTF-8.
    return QString::fromUtf8(VORLANE_HOME_PAGE_ADDRESS);
}

QString FeedAddress()
{
    return QString::fromUtf8(VORLANE_FEED_URL);
}

LinkSlots FallbackLinks()
{
    LinkSlots links;
    for (std::size_t slot = 0; slot < LinkSlotCount; ++slot) {
        const FallbackLink& link = FallbackLinkTable[slot];
        // Goes through LinkEntry, so the fixed entries get the same escaping as feed entries.
        links[slot] = LinkEntry(QString::fromUtf8(link.address), QString::fromUtf8(link.title));
    }
    return links;
}

}  // namespace vorlane
