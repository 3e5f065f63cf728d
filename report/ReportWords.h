#pragma once

#include "core/findings/Finding.h"
#include "core/legend/Tables.h"
#include "core/text/DocumentText.h"

#include <QString>

namespace vorlane {

// The name a report gives a document without one.
inline const QString UnnamedDocument = QStringLiteral("未命名");

// The Chinese words the reports use; the CSV and both reports agree. A
// finding's kind reads as FindingKindCaption gives it, as in the window.
QString StatusCaption(StatusIcon status);     // "正确", "警告", "错误", "未检查"
QString ModeCaption(DocumentMode mode);       // "权利要求书", "说明书"

}  // namespace vorlane
