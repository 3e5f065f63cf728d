#include "report/ReportWords.h"

namespace vorlane {

QString StatusCaption(StatusIcon status)
{
    switch (status) {
    case StatusIcon::Ok: return QStringLiteral("正确");
    case StatusIcon::Warning: return QStringLiteral("警告");
    case StatusIcon::Error: return QStringLiteral("错误");
    case StatusIcon::None: break;
    }
    return QStringLiteral("未检查");
}

QString ModeCaption(DocumentMode mode)
{
    return mode == DocumentMode::Claims ? QStringLiteral("权利要求书") : QStringLiteral("说明书");
}

}  // namespace vorlane
