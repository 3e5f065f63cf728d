#pragma once

#include "core/text/DocumentText.h"

#include <QString>
#include <QStringView>

namespace vorlane {

inline const QString EmbodimentHeading = QStringLiteral("具体实施方式");

// A place in a text: a 1-based TextIndex and the 1-based number of the line
// that holds it (lines as SplitLineSpans counts them; a line break belongs to
// the line it ends).
struct TextPoint {
    TextIndex index = 1;
    qsizetype line = 1;
    friend bool operator==(const TextPoint&, const TextPoint&) = default;
};

// The part of a document text a check works on: from `start` to `end`, both
// included. When the text holds the heading 具体实施方式 on a line of its
// own, that is from the first code unit of the heading's line to the end of
// the text; otherwise the whole text. An empty text gives start {1, 1} and
// end {0, 1}.
struct CheckScope {
    bool fromHeading = false;  // true: the scope starts at the heading line
    TextPoint start;
    TextPoint end{0, 1};

    qsizetype offset() const { return start.index - 1; }  // 0-based start
    qsizetype length() const { return end.index - start.index + 1; }
    QStringView of(QStringView text) const { return text.sliced(offset(), length()); }
    friend bool operator==(const CheckScope&, const CheckScope&) = default;
};

// The whole of `text` as a scope.
CheckScope WholeTextScope(QStringView text);

// True when `line` (without its break) is the heading 具体实施方式 standing
// on its own: around it only blanks (U+0020 and below, U+3000), Markdown
// marks ('#' runs, '*' runs, a list dash followed by a blank, table bars '|'),
// at most one paragraph number such as 「[0030]」 before it, and a "：" or
// ":" after it. A mention in running text (「…见具体实施方式。」, 「本申请的
// 具体实施方式作…」) and any other heading, 附图说明 among them, are not.
bool IsEmbodimentHeadingLine(QStringView line);

// The scope of a check on `text`: from the first embodiment heading line on
// (see IsEmbodimentHeadingLine), else the whole text. One pass.
CheckScope FindCheckScope(QStringView text);

// FindCheckScope, or WholeTextScope when `toEmbodiment` is false, with
// end.line left at start.line: for a caller that reads the scope anyway and
// counts its lines itself (end.line = start.line + lines - 1).
CheckScope CheckScopeWithoutEndLine(QStringView text, bool toEmbodiment);

}  // namespace vorlane
