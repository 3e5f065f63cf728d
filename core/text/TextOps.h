#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace vorlane {

// The text operations every rule of the program is written in. Indexes are
// 1-based UTF-16 code unit indexes (TextIndex); 0 means "not found".

// 0-based index of the first occurrence of `needle` in `text` that starts at
// or after `from`, or -1. An empty needle is found nowhere.
qsizetype IndexOf(QStringView text, QStringView needle, qsizetype from = 0);
// The same as a 1-based index, or 0.
inline qsizetype FindFirst(QStringView text, QStringView needle)
{
    return IndexOf(text, needle) + 1;
}
inline bool Contains(QStringView text, QStringView needle)
{
    return IndexOf(text, needle) >= 0;
}

// copy(text, index, count): an index below 1 counts as 1, an index past the
// end gives the empty string, the count is clipped to what is left.
QString Copy(QStringView text, qsizetype index, qsizetype count);

// True for the code units the program treats as white space: U+0000 to U+0020.
constexpr bool IsBlankUnit(QChar c)
{
    return c.unicode() <= 0x20;
}

// True for the ASCII digits 0 to 9, the only digits a numeral holds.
constexpr bool IsAsciiDigit(QChar c)
{
    return static_cast<unsigned>(c.unicode() - u'0') < 10u;
}

// Removes leading and trailing code units of U+0020 or below (U+3000 and
// U+00A0 stay).
QStringView TrimView(QStringView text);
QString Trim(QStringView text);

// Replaces every non-overlapping occurrence of `find` in one left-to-right
// pass, case-sensitively; replaced text is not searched again.
QString ReplaceAll(QStringView text, QStringView find, QStringView replacement);

// One line of a text: [start, start + length) as 0-based offsets.
struct LineSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// Splits at CR LF, lone CR or lone LF; the break belongs to no line, a final
// break adds no empty line, an empty text has no lines.
std::vector<LineSpan> SplitLineSpans(QStringView text);
QStringList SplitLines(QStringView text);

}  // namespace vorlane
