#pragma once

#include "core/findings/Finding.h"
#include "core/legend/Tables.h"
#include "core/text/CheckOptions.h"
#include "core/text/DocumentMode.h"
#include "report/ReportInput.h"

#include <QString>

#include <vector>

namespace vorlane {

// The name a report gives a document without one.
inline const QString UnnamedDocument = QStringLiteral("未命名");

// The Chinese words the reports use; the CSV and both reports agree. A
// finding's kind reads as FindingKindCaption gives it, as in the window.
// The mode reads as ModeCaption (core/text/DocumentMode.h) gives it.
QString StatusCaption(StatusIcon status);  // "正确", "警告", "错误", "未检查"

// The check's options as a report lists them, one per option, in a fixed
// order, in the words of the window's 选项 menu; the window's report and
// vorlane-cli name them alike.
std::vector<ReportOption> CheckOptionList(const CheckOptions& options);

}  // namespace vorlane
