#pragma once

#include "core/legend/Tables.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace vorlane {

// The legend as CSV for "导出图例说明": a header row 标号,名称,标号数,名称数,状态,
// then one row per legend row in table order, the status as a word
// (StatusCaption). RFC 4180: CR LF after every row, a field holding a comma,
// a quotation mark, CR or LF enclosed in quotation marks, quotation marks
// doubled. UTF-8 with a byte-order mark, so spreadsheet programs read the
// Chinese. Text fields pass through CsvSafeField.
QByteArray LegendCsv(const LegendTable& legend);

// A text field safe to open in a spreadsheet: a field that starts with
// = + - @, a tab or a carriage return (a formula, or one a program would
// take as such) gets a leading apostrophe, so it stays text. Code units that
// are no valid UTF-16 (lone surrogates) become U+FFFD.
QString CsvSafeField(QStringView field);

}  // namespace vorlane
