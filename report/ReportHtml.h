#pragma once

#include "report/ReportInput.h"

#include <QByteArray>
#include <QString>

namespace vorlane {

// The report as one self-contained HTML file: UTF-8 with <meta charset>,
// its CSS inline, the status icons as inline SVG, nothing fetched from
// anywhere; printable as it is (A4, colours kept). The markup is also
// well-formed XML. Every text of the input is escaped, so no name, excerpt,
// file name or document text can become markup.
//
// Sections: "检查报告" with the file, date, text type, scope and options;
// "概要" with the counts; "图例说明" (标号, 名称, 标号数, 名称数, 状态);
// "可疑数字"; "问题" (类型, 说明, each place as line:column with its
// excerpt, the place marked); "已忽略的问题" when there are any; "正文"
// when asked for.
QString ReportHtml(const ReportInput& input);

// The same as UTF-8 bytes, ready for a file.
QByteArray ReportHtmlBytes(const ReportInput& input);

}  // namespace vorlane
