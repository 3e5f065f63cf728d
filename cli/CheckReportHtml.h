#pragma once

#include "cli/CommandLine.h"
#include "core/check/Check.h"
#include "core/findings/Finding.h"
#include "core/legend/Tables.h"

#include <QString>

#include <vector>

namespace vorlane {

// The result of check as the report the window exports (report/ReportHtml.h),
// for --format html: the text file's name ("未命名" for standard input), the
// time of the run, the options in force, the scope when the check was
// limited to part of the text, the legend, the suspects and `findings`, whose
// excerpts mark their places in `text`. The coloured text is left out: the
// colours are the window's.
QString CheckReportHtml(const CommandLine& line, const QString& text, const CheckOutcome& outcome,
                        const LegendTable& legend, const SuspectTable& suspects, const std::vector<Finding>& findings);

}  // namespace vorlane
