#pragma once

#include "core/text/Regex.h"
#include "core/text/TextOps.h"

#include <QString>
#include <QStringView>

#include <chrono>
#include <vector>

namespace vorlane {

// The document text is the editor's content as one UTF-16 string whose line
// breaks are CR LF. A TextIndex is a 1-based code unit index into it; a
// RichPosition is a 0-based editor position where every line break counts
// as one position.
using TextIndex = qsizetype;
using RichPosition = qsizetype;

inline const QString ClaimsKeyword = QStringLiteral("其特征在于");
inline const QString NumeralPattern = QStringLiteral("[0-9]+");

// How long a scan of the document with one legend name as its pattern may
// take before it gives up: the window waits no longer on any name.
inline constexpr std::chrono::milliseconds NameScanBudget{1000};

enum class DocumentMode { Claims, Description };

// Claims when the text contains ClaimsKeyword anywhere.
DocumentMode DocumentModeOf(QStringView text);

// RichPosition of the character at TextIndex i (not itself a line break).
RichPosition ToRichPosition(QStringView text, TextIndex i);

// Converts many TextIndexes of one text, given in non-decreasing order, in
// a single pass over the text.
class RichPositionCursor final {
public:
    explicit RichPositionCursor(QStringView text) : m_text(text) {}
    // `i` must not be smaller than the index of the previous call.
    RichPosition map(TextIndex i);

private:
    QStringView m_text;
    qsizetype m_scanned = 0;  // code units looked at so far
    qsizetype m_breaks = 0;   // line breaks wholly inside them
};

std::vector<RichPosition> ToRichPositions(QStringView text, const std::vector<TextIndex>& ascending);

// TextIndex of the character at RichPosition p: p + 1 + the number of line
// breaks before p (each break is CR LF in the text).
TextIndex ToTextIndex(QStringView text, RichPosition p);
// The same for many positions of one text, given in non-decreasing order,
// in a single pass over the text.
std::vector<TextIndex> ToTextIndexes(QStringView text, const std::vector<RichPosition>& ascending);

// True when the character directly before the match at `index` is "图".
bool IsFigureNumber(QStringView text, TextIndex index);

// The part of a claims line after its first "，" (the whole line without one).
QStringView ClaimLineBody(QStringView line);

// Every maximal run of ASCII digits: exactly the matches of NumeralPattern.
std::vector<Match> ScanNumerals(QStringView text);

// Calls `onNumeral` for every numeral in order without building a list.
template <typename F>
void ForEachNumeral(QStringView text, F&& onNumeral)
{
    const qsizetype n = text.size();
    const QChar* d = text.data();
    qsizetype i = 0;
    while (i < n) {
        if (IsAsciiDigit(d[i])) {
            const qsizetype start = i;
            while (i < n && IsAsciiDigit(d[i]))
                ++i;
            onNumeral(Match{start + 1, i - start});
        } else {
            ++i;
        }
    }
}

}  // namespace vorlane
