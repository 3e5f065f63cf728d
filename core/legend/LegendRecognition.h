#pragma once

#include "core/legend/Tables.h"

#include <QString>
#include <QStringView>

#include <vector>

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
//  - Numeral and name are separated by 、 ： : . ． 为, any dash (- ‑ – — －
//    …), a table bar (「| 1 | 机座 |」) or blanks (the last only after a
//    label with digits), or by nothing when a digit label stands straight
//    before its name (「1底座、2支架」; "、" then separates the entries, and a
//    dash only joins compound labels when no entry of the legend uses it as
//    the separator).
//  - A name may start with ASCII letters before an ideograph: 「3 T形块」,
//    「5 L型支架」, 「6 U 型卡箍」, 「1底座、2LED灯」.
//  - Labels joined by "，", "," or "、" before the last one's separator share
//    its name, one row each: 「21，22、连杆」, 「3A1，3A2、卡爪」.
//  - Entries are separated by ； ; ， , (outside brackets that close
//    within the line), 。, line breaks,
//    paragraph numbers and table bars, and by blanks or "、" where a new
//    label with its separator follows (「1-储液瓶 ,2-固定环」, 「1、底座 2、支架」).
//  - Labels: digit runs, letters (「A、原轮廓」) and compound labels kept
//    whole (「2-1」, 「2- 1」 and 「2‑1」 read as 2-1, 「2-1-1」, 「21a」, 「10'」,
//    「E12」, 「G1」, 「11W」, 「3A1」); see core/text/Labels.h.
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

// Why a recognised row looks misread.
enum class LegendDoubtKind {
    // Its name holds another numeral-and-name piece (「支架、3 T形块」).
    HoldsEntry,
    // A piece without a numeral.
    NoNumeral,
    // Its numeral stands on another row with another name.
    NumeralTwice,
    // The legend paragraph ends with it while the next paragraph goes on
    // with entries (FindLegendParagraph only).
    ContinuesAfter,
};

// A row that looks misread, with the reason in the drafter's words and
// where the row was read (0-based offset and length in the text read; both
// 0 when the row was not read from a text).
struct LegendDoubt {
    LegendDoubtKind kind = LegendDoubtKind::NoNumeral;
    int row = 0;
    QString message;
    qsizetype offset = 0;
    qsizetype length = 0;
    friend bool operator==(const LegendDoubt&, const LegendDoubt&) = default;
};

// The word for a doubt's kind in JSON: "holds-entry", "no-numeral",
// "numeral-twice", "continues-after".
QString LegendDoubtKindName(LegendDoubtKind kind);

// The doubts the rows alone show: a name that holds an entry, a row without
// a numeral, a numeral given twice with different names (each later row).
// In row order; offsets 0. For the rows as the import dialog holds them.
std::vector<LegendDoubt> LegendRowDoubts(const LegendTable& rows);

// Where a row was read: 0-based offset and length in the text.
struct RowPlace {
    qsizetype offset = 0;
    qsizetype length = 0;
    friend bool operator==(const RowPlace&, const RowPlace&) = default;
};

// A legend recognised with its doubts.
struct RecognizedLegend {
    LegendTable rows;                 // RecognizeLegend(text)
    std::vector<RowPlace> places;     // per row
    std::vector<LegendDoubt> doubts;  // LegendRowDoubts(rows), each at its row's place
};
RecognizedLegend RecognizeLegendWithDoubts(QStringView text);

// The rows in the program's legend format, 「1、筒体；2、侧门。」, written so
// that ReadLegendText reads exactly these rows back: a row whose numeral or
// name holds a blank, "；" or a leading quotation mark is written as a quoted
// item. Without such rows the text is exactly WriteLegendText's.
QString WriteRecognizedLegend(const LegendTable& legend);

// RecognizeLegend, then WriteRecognizedLegend.
QString TidyLegendText(QStringView text);

}  // namespace vorlane
