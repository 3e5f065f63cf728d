#pragma once

#include "core/legend/Tables.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vorlane {

// Reads a legend written the way real documents write it, one piece at a
// time. Shared by RecognizeLegend (which reads a whole legend text) and
// FindLegendParagraph (which reads on from a heading only as long as the
// paragraphs are made of entries); see LegendRecognition.h for the forms.
//
// The text is cut into pieces:
//  - filler between pieces: blanks, line breaks, paragraph numbers such as
//    「[0024]」, table bars "|", Markdown heading marks and list dashes at the
//    start of a line, and stray entry separators;
//  - an entry: a label, a numeral–name separator (or none, see below) and a
//    name running to the next entry separator (； ; ， , outside brackets
//    that close within the line, 。 anywhere), line break, paragraph number,
//    table bar, or to the blank or "、" before a new label with its
//    separator; or a shared entry, labels joined by "，" "," or "、" before
//    the last one's separator (「21，22、连杆」), one row per label;
//  - a loose piece: anything that does not start with a label and a
//    separator, up to the same ends or a "：" / ":".
// Every paragraph number, line break and table bar starts a new unit, the
// paragraph of FindLegendParagraph.
class LegendReader final {
public:
    enum class Role {
        Entry,         // a row was added
        Heading,       // a heading before the first entry; dropped
        Rule,          // a table rule such as 「--------」; dropped
        Continuation,  // a name's tail wrapped onto the next line; added to the last row's name
        Loose,         // no label: a row with an empty numeral was added
    };
    struct Step {
        Role role = Role::Loose;
        qsizetype start = 0;  // 0-based span of the piece in the text
        qsizetype end = 0;    // exclusive; its ending separator included
        int unit = 0;         // count of paragraph starts before the piece
        int rows = 0;         // rows the piece added: several for a shared entry
    };

    // Reads [from, to) of `text`.
    LegendReader(QStringView text, qsizetype from, qsizetype to);

    // Reads the next piece and applies it to rows(). False at the end.
    bool next(Step& step);

    const LegendTable& rows() const { return m_rows; }
    LegendTable takeRows() { return std::move(m_rows); }

    // True for a heading phrase that may open a legend without a colon:
    // 2 to 20 code units, no ASCII letter or digit, holding 图中, 附图标记,
    // 标号, 标记 or 符号 (「图中」, 「附图标记说明」, 「主要元件符号说明」).
    static bool IsHeadingPhrase(QStringView phrase);

    // True when a name starts at `at` of `text`: a character beyond ASCII
    // with no role of its own in a legend, or ASCII letters (digits may
    // follow the first) with a CJK ideograph after them, one blank between
    // allowed: 「T形块」, 「L型支架」, 「U 型卡箍」, 「LED光源」, 「M8螺栓」.
    static bool NameStartsAt(QStringView text, qsizetype at, qsizetype to);

private:
    enum class Separator { None, Explicit, Blanks, Nothing };
    struct Label {
        qsizetype end = 0;  // where the label ends in the text
        QString canonical;  // blanks after "-" dropped
        Separator separator = Separator::None;
        qsizetype nameStart = 0;
    };

    void skipFiller();
    bool readLabel(qsizetype at, bool allowNothing, Label& label) const;
    bool readSharedLabels(qsizetype at, QStringList& labels, Label& last) const;
    bool separatorAfter(qsizetype at, bool digitLed, bool compound, bool allowNothing, Label& label) const;
    qsizetype pieceEnd(qsizetype from, bool loose, bool nothingMode, bool& colonEnded) const;
    bool closesSoon(qsizetype opener) const;
    bool startsEntry(qsizetype at, bool nothingMode) const;
    QString cleanName(qsizetype from, qsizetype to) const;

    QStringView m_text;
    const QChar* m_data;
    qsizetype m_pos;
    qsizetype m_to;
    bool m_hyphenStyle = false;   // some entry writes 「1-筒体」: "-" separates numeral and name
    bool m_nothingStyle = false;  // some entry read so far writes 「1底座」: no separator
    int m_unit = 0;
    bool m_atLineStart = true;
    bool m_lineMarked = false;        // the current line started with "#", a list dash or "|"
    bool m_crossedLineBreak = false;  // since the last piece, a plain line break (no paragraph number)
    bool m_crossedParagraph = false;  // since the last piece, a paragraph number or table bar
    bool m_seenEntry = false;
    bool m_lastTerminated = true;  // the last entry ended with an entry separator
    LegendTable m_rows;
};

}  // namespace vorlane
