#pragma once

#include <QChar>
#include <QStringView>

#include <functional>

namespace vorlane {

// Numbers in running text that are no reference signs: quantities (a
// decimal, a fraction, a ratio, a range, a unit or an angle) and figure
// numbers (图3, and the 6 of 「如图5和6所示」). One place for the check, its
// highlighting and the findings.

// True when the text at `at` starts with a unit or a classifier that makes
// the numeral before it a quantity (mm, ℃, %, °, 个, 倍, 度, 毫米 …), and not
// with a word that only starts like one (「支架2根部」, 「2组成」).
bool StartsWithUnit(QStringView text, qsizetype at);

// False when a numeral followed by `c` is simply that numeral: `c` can
// neither continue a label (a dash, a letter, a prime) nor make the numeral
// a quantity (a unit, a decimal point, a range …).
bool MayFollowLabel(QChar c);

// True when what stands at `i` joins the numeral before it to a number
// after it: a decimal point, a fraction bar, a ratio colon, a product sign
// or a range mark (至, 到, ～, ~ and, with `dashIsRange`, the dashes), one
// blank allowed before the next digit.
bool FollowedByNumber(QStringView text, qsizetype i, bool dashIsRange = true);

// True when `c` before a numeral may make it the second number of a
// quantity (a blank, a range mark, a decimal point …): PrecededByNumber
// need not look further otherwise.
bool MayPrecedeQuantity(QChar c);

// The same seen from the second number: the digit run at `start` follows
// such a join and a digit (the 5 of 「0.5」, the 3 of 「2～3」).
bool PrecededByNumber(QStringView text, qsizetype start, bool dashIsRange = true);

// True when the digit run [start, end) of `text` is a quantity, as the
// findings read it: a decimal, fraction, ratio or range on either side, a
// unit after it, or an ASCII letter or digit right after it (「11W」, 「5mm」:
// a model number or a measure). A dash makes a range only with
// `dashIsRange` (a legend without compound labels).
bool IsQuantity(QStringView text, qsizetype start, qsizetype end, bool dashIsRange);

// How a figure number joins the one before it.
enum class FigureJoin { First, List, Range };

// One figure number as written in a figure reference.
struct WrittenFigure {
    qsizetype begin = 0;   // where it is written: its 图, or its number in a list
    qsizetype digits = 0;  // its digits
    qsizetype digitsEnd = 0;
    qsizetype end = 0;  // after its letter (图3a), if any
    FigureJoin join = FigureJoin::First;
};

// The figures of the reference whose 图 is at `at` (digits after it, one
// blank allowed): 图3, 图3a, 图2和图3, 图2、3, 图4-6, 图1至图3, 图1- 3,
// 「如图5和6所示」. A list ends before a number that is a quantity
// (「图1、3个」). Calls `onFigure` for each in text order and returns where
// the reading ended (`at` + 1 when no digit follows the 图).
qsizetype ReadFigureReference(QStringView text, qsizetype at,
                              const std::function<void(const WrittenFigure&)>& onFigure);

}  // namespace vorlane
