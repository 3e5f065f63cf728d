#pragma once

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace vorlane {

// One pass of the editor's change handler: trim, then the seven
// replacements in order: "," → "，", ")" → "）", "(" → "（", ":" → "：",
// ";" → "；", "，，" → "，", "~" → "～".
QString NormalizePass(QStringView text);

// The text the handler's nested write-back passes end with: NormalizePass
// repeated until nothing changes. Computed in one pass over the text.
QString NormalizeText(QStringView text);

// NormalizeText, and in `dropped` the 0-based ranges [first, second) of
// `text` that it leaves out, in order: what the trim takes from either end
// and each run of "，" but its first unit; every other unit is kept, one for
// one.
QString NormalizeText(QStringView text, std::vector<std::pair<qsizetype, qsizetype>>& dropped);

// True when NormalizeText would return the text unchanged.
bool IsNormalized(QStringView text);

// The smallest single replacement that turns `before` into `after`:
// [start, start + removed) of `before` (0-based) becomes `inserted`. Its ends
// never fall between the two halves of a surrogate pair.
struct TextEdit {
    qsizetype start = 0;
    qsizetype removed = 0;
    QString inserted;
    bool isNoOp() const { return removed == 0 && inserted.isEmpty(); }
};
TextEdit DiffEdit(QStringView before, QStringView after);

}  // namespace vorlane
