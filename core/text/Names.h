#pragma once

#include <QString>
#include <QStringView>

namespace vorlane {

// The grammar of the names of parts written before reference signs. A name
// is a run of CJK ideographs that may hold ASCII letters, Roman numerals and
// digits inside (MEMS传感器, LED光源, T形槽, 滑轮Ⅱ, M8螺栓, 第一LED灯板); the
// words around it (所述, 的, 设有, 两个 …) are cut off by the small word
// lists here, tuned on published Chinese patent texts.

// A letter of a name: a CJK ideograph, an ASCII letter or a Roman numeral.
// Digits belong to a name only beside a letter of it (M8, 3D).
bool IsNameLetter(QChar c);

// The longest run of text read before a reference sign.
inline constexpr qsizetype MaxRun = 24;

// The name letters directly before `end` (0-based, exclusive) in `text`,
// read backwards, at most MaxRun of them. A line-wrap space (IsLineWrapGap)
// is read through, and so is a page footer between two ideographs.
// The letters are stored in text order; `offsets` gives the text offset of
// each.
struct BackRun {
    char16_t chars[MaxRun];
    qsizetype offsets[MaxRun];
    int size = 0;
    QStringView view() const { return QStringView(chars, size); }
    // Text offset where the last `count` letters start.
    qsizetype startOfLast(int count) const { return offsets[size - count]; }
};
BackRun ReadBackRun(QStringView text, qsizetype end);

// Converted documents keep the page footers of the publication, which can
// fall inside a name: 「滚CN110036149A权利要求书3/3页筒」 (or 说明书, 说明书附图, 说明书摘要, 摘要附图). The start of
// the footer whose final 「页」 is at `last`, or -1.
qsizetype PageFooterStart(QStringView text, qsizetype last);

// True when `name` occurs in `text`, reading line-wrap spaces through.
bool ContainsName(QStringView text, QStringView name);

// True when `name` is written directly before `end`, reading line-wrap
// spaces through as ReadBackRun does.
bool NameEndsAt(QStringView text, qsizetype end, QStringView name);

// The name a run ends with: the run after the last of the words that stand
// between names (所述, 该, 的, 与, 设有, 两个 …), when it has two or more
// letters and is no word that numbers things other than parts (步骤,
// 实施例, 权利要求, 图, 表, 型号 …). Empty when the run ends with such a word
// or with a word that takes quantities (为, 于, 约, 第, 合计 …). A quantity
// word is told by the whole word: 合计 and 共计 take quantities, 温度计 and
// 加速计 are names.
QStringView NameOfRun(QStringView run);

// The name without a verb that stands before it (「靠近编码器芯片」 →
// 「编码器芯片」), when two or more ideographs are left; the name itself
// otherwise.
QStringView WithoutLeadingVerb(QStringView name);

}  // namespace vorlane
