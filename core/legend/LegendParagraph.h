#pragma once

#include "core/legend/LegendRecognition.h"
#include "core/legend/Tables.h"
#include "core/text/Regex.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace vorlane {

// The message when a document text holds no legend paragraph.
inline const QString NoLegendParagraphMessage = QStringLiteral("正文中没有找到图例说明！");

// The legend paragraph of a document text (as the editor holds it or as
// pasted): the first place where a paragraph starts with a legend heading
// (「图中：」, 「附图标记说明：」, 「图中各附图标记：」, a heading line such as
// 「## 附图标记说明」; see LegendReader::IsHeadingPhrase) and entries follow.
//
// A paragraph starts at the start of the text, after a line break, after a
// paragraph number such as 「[0035]」 and after a table bar; Markdown marks
// and list dashes at a line's start are skipped. A heading may also open a
// sentence, after "。" or "；" (「图3为剖视图。图中：1、…」). The legend runs from the
// heading over as many paragraphs as are made of entries (a legend often
// spans numbered paragraphs: 「[0035] 1、大腿；11、出线口；[0036] 2、小腿；…」),
// table rules and empty paragraphs included: paragraphs that start with an
// entry and hold no more pieces without a numeral than entries (those
// pieces stay, as rows with a doubt). It ends before the first paragraph
// that does not (prose, another heading), and prose after the last entry of
// a paragraph is left out. A short CJK tail on the next line of a name that
// no separator ended counts as part of that name, as RecognizeLegend reads
// it.
struct LegendParagraph {
    bool found = false;
    // From the heading's first code unit to the end of the last entry, its
    // ending separator included (1-based index and length, like a Match).
    Match span;
    QString text;        // the text of `span`
    LegendTable legend;  // RecognizeLegend(text)
    // The rows that look misread (LegendRowDoubts), offsets in the document
    // text; and the last row when the paragraph that ended the legend, or
    // the one after it, goes on with entries (ContinuesAfter).
    std::vector<LegendDoubt> doubts;
};

// The first legend paragraph of `text`, or found == false. Time linear in
// the text plus the legends tried.
LegendParagraph FindLegendParagraph(QStringView text);

}  // namespace vorlane
