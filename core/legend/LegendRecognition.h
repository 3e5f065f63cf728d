#pragma once

#include "core/legend/Tables.h"

#include <QString>
#include <QStringView>

namespace vorlane {

// Legend recognition: the rows of a legend written in the forms real patent
// documents use, beside the program's own reader (ReadLegendText), which
// stays as it is.
//
// What is read:
//  - A heading before the first entry is dropped: any short piece ended by
//    "：" or ":" (「图中：」, 「附图标记说明:」), or a heading phrase (图中,
//    附图标记, 标号, 标记 or 符号 in it) ended otherwise (「图中,1底座」).
//  - Paragraph numbers 「[0024]」, 「【0024】」, 「［0024］」 are dropped
//    wherever they stand; so are table bars "|", table rules 「|----|」, and
//    Markdown heading marks and list dashes at the start of a line.
//  - Numeral and name are separated by 、 ： : - — – － . ． 为, a table bar
//    (「| 1 | 机座 |」) or blanks (the last only after a label with digits),
//    or by nothing when a digit label
//    stands straight before its name (「1底座、2支架」; "、" then separates
//    the entries, and "-" only joins compound labels when no entry of the
//    legend uses it as the separator).
//  - Entries are separated by ； ; ， , (outside brackets that close
//    within the line), 。, line breaks,
//    paragraph numbers and table bars, and by blanks or "、" where a new
//    label with its separator follows (「1-储液瓶 ,2-固定环」, 「1、底座 2、支架」).
//  - Labels: digit runs, letters (「A、原轮廓」) and compound labels kept
//    whole (「2-1」, 「2- 1」 read as 2-1, 「2-1-1」, 「21a」, 「10'」, 「E12」,
//    「G1」, 「11W」); see Labels.h.
//  - Names are trimmed; blanks between two CJK ideographs are removed as
//    line-wrap artefacts (「导向 滑块」 → 导向滑块), others stay. A name keeps
//    its digits, letters and inner "-" (「M8螺栓」, 「第一连杆」, 「T-型槽」).
//
// Nothing is dropped silently beyond the above: a piece without a label
// becomes a row with an empty numeral and the piece as its name (as the
// program's reader does), except a short run of CJK ideographs on the next
// line after a name that no separator ended, which is that name's wrapped
// tail and is added to it.
LegendTable RecognizeLegend(QStringView text);

// The rows in the program's legend format, 「1、筒体；2、侧门。」, written so
// that ReadLegendText reads exactly these rows back: a row whose numeral or
// name holds a blank, "；" or a leading quotation mark is written as a quoted
// item. Without such rows the text is exactly WriteLegendText's.
QString WriteRecognizedLegend(const LegendTable& legend);

// RecognizeLegend, then WriteRecognizedLegend.
QString TidyLegendText(QStringView text);

}  // namespace vorlane
