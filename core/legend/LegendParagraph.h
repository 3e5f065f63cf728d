#pragma once

#include "core/legend/Tables.h"
#include "core/text/Regex.h"

#include <QString>
#include <QStringView>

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
// heading over as many paragraphs as are made of entries only (a legend
// often spans numbered paragraphs: 「[0035] 1、大腿；11、出线口；[0036] 2、小
// 腿；…」), table rules and empty paragraphs included, and ends before the
// first paragraph that holds anything else (prose, another heading). A
// short CJK tail on the next line of a name that no separator ended counts
// as part of that name, as RecognizeLegend reads it.
struct LegendParagraph {
    bool found = false;
    // From the heading's first code unit to the end of the last entry, its
    // ending separator included (1-based index and length, like a Match).
    Match span;
    QString text;        // the text of `span`
    LegendTable legend;  // RecognizeLegend(text)
};

// The first legend paragraph of `text`, or found == false. Time linear in
// the text plus the legends tried.
LegendParagraph FindLegendParagraph(QStringView text);

}  // namespace vorlane
