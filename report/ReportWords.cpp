/*
 * Gives the Chinese word the reports print for each status. It also lists the three check options
 * as caption and flag pairs, always in the same order.
 */
#include "report/ReportWords.h"

namespace vorlane {

QString StatusCaption(StatusIcon status)
{
    switch (status) {
    case StatusIcon::Ok: return QStringLiteral("正确");
    case StatusIcon::Warning: return QStringLiteral("警告");
    case StatusIcon::Error: return QStringLiteral("错误");
    // None breaks out of the switch, so it shares the fallback word below with any value no case
    // names.
    case StatusIcon::None: break;
    }
    return QStringLiteral("未检查");
}

std::vector<ReportOption> CheckOptionList(const CheckOptions& options)
{
    return {
        {QStringLiteral("不计段落编号"), options.skipParagraphNumbers},
        {QStringLiteral("从“具体实施方式”起检查"), options.scopeToEmbodiment},
        {QStringLiteral("识别组合标号"), options.compoundLabels},
    };
}

}  // namespace vorlane
