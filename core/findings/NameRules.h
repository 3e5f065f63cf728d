#pragma once

#include <QString>
#include <QStringView>

namespace vorlane::findings {

// How the findings read the names written before reference signs. Names of
// parts are runs of CJK ideographs; the words around them (所述, 的, 设有,
// 两个 …) are cut off by the small word lists here, tuned on published
// Chinese patent texts.

// A CJK unified ideograph of the Basic Multilingual Plane (extension A and
// the compatibility block included).
bool IsIdeograph(QChar c);

// The longest run of text read before a reference sign.
inline constexpr qsizetype MaxRun = 24;

// The ideographs directly before `end` (0-based, exclusive) in `text`, read
// backwards, at most MaxRun of them. A single space between two ideographs
// is a line-wrap artefact of converted documents and is read through, and so
// is a page footer between two ideographs.
// Ideographs are stored in text order; `offsets` gives the text offset of
// each.
struct BackRun {
    char16_t chars[MaxRun];
    qsizetype offsets[MaxRun];
    int size = 0;
    QStringView view() const { return QStringView(chars, size); }
    // Text offset where the last `count` ideographs start.
    qsizetype startOfLast(int count) const { return offsets[size - count]; }
};
BackRun ReadBackRun(QStringView text, qsizetype end);

// Converted documents keep the page footers of the publication, which can
// fall inside a name: 「滚CN110036149A权利要求书3/3页筒」. The start of the
// footer whose final 「页」 is at `last`, or -1.
qsizetype PageFooterStart(QStringView text, qsizetype last);

// True when `name` occurs in `text`, reading a single space between two
// ideographs through.
bool ContainsName(QStringView text, QStringView name);

// True when `name` is written directly before `end`, reading a single space
// between two ideographs through as ReadBackRun does.
bool NameEndsAt(QStringView text, qsizetype end, QStringView name);

// The name a run ends with: the run after the last of the words that stand
// between names (所述, 该, 的, 与, 设有, 两个 …), when it has two or more
// ideographs and is no word that numbers things other than parts (步骤,
// 实施例, 权利要求, 图, 表, 型号 …). Empty when the run ends with such a word
// or with a word that takes quantities (为, 于, 约, 第 …).
QStringView NameOfRun(QStringView run);

// The name without a verb that stands before it (「靠近编码器芯片」 →
// 「编码器芯片」), when two or more ideographs are left; the name itself
// otherwise.
QStringView WithoutLeadingVerb(QStringView name);

// True when two names written with the same reference sign name different
// parts, or one part in two wordings, rather than one part in a short and a
// long form. A verb before either is left out (穿设太阳轮 is 太阳轮); then
// neither ends with the other, and either they share fewer than two final
// ideographs (承托板, 托盘), or they also start alike (接收器磁屏蔽构件,
// 接收器屏蔽构件), or the ideographs before their common end are both
// qualifiers (第一连杆, 第二连杆; 上盖板, 下盖板; 进水管, 出水管).
bool NamesConflict(QStringView a, QStringView b);

// False when a numeral followed by `c` is simply that numeral: `c` can
// neither continue a label (a dash, a letter, a prime) nor make the numeral
// a quantity (a unit, a decimal point, a range …).
bool MayFollowLabel(QChar c);

// True when the text at `at` starts with a unit or a classifier that makes
// the numeral before it a quantity (mm, ℃, %, 个, 倍, 毫米 …).
bool StartsWithUnit(QStringView text, qsizetype at);

}  // namespace vorlane::findings
