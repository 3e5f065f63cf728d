#include "core/text/CheckScope.h"

#include "core/text/CharClass.h"
#include "core/text/Headings.h"
#include "core/text/TextOps.h"
#include "core/text/UnitSearch.h"

#include <algorithm>

namespace vorlane {

namespace {

// The 1-based line that holds the last code unit of a text; 1 when it is
// empty.
qsizetype LineOfLast(QStringView text)
{
    // Without branches and with a 16-bit count per chunk, so that the
    // compiler vectorises the loop: the whole text is read on every check.
    constexpr qsizetype Chunk = 0xFFFF;
    qsizetype line = 1;
    const char16_t* d = text.utf16();
    const qsizetype last = text.size() - 1;  // the last code unit ends no line
    for (qsizetype from = 0; from < last; from += Chunk) {
        const qsizetype to = std::min(last, from + Chunk);
        quint16 breaks = 0;
        for (qsizetype i = from; i < to; ++i)
            breaks += static_cast<quint16>((d[i] == u'\n') | ((d[i] == u'\r') & (d[i + 1] != u'\n')));
        line += breaks;
    }
    return line;
}

}  // namespace

CheckScope WholeTextScope(QStringView text)
{
    CheckScope scope = CheckScopeWithoutEndLine(text, false);
    scope.end.line = LineOfLast(text);
    return scope;
}

bool IsEmbodimentHeadingLine(QStringView line)
{
    return SectionOfHeadingLine(line) == Section::Embodiment;
}

CheckScope CheckScopeWithoutEndLine(QStringView text, bool toEmbodiment)
{
    const qsizetype n = text.size();
    CheckScope scope;
    scope.end = TextPoint{n, 1};
    if (!toEmbodiment)
        return scope;
    // Every heading line holds the heading's words: only the lines where
    // they occur are looked at, and the lines before the first heading line
    // are counted without branches.
    for (qsizetype from = 0; from < n;) {
        const qsizetype at = FindWord(text, EmbodimentHeading, from);
        if (at < 0)
            break;
        qsizetype lineStart = at;
        while (lineStart > 0 && !IsLineBreak(text[lineStart - 1]))
            --lineStart;
        qsizetype lineEnd = at;
        while (lineEnd < n && !IsLineBreak(text[lineEnd]))
            ++lineEnd;
        if (IsEmbodimentHeadingLine(text.sliced(lineStart, lineEnd - lineStart))) {
            // The lines before it: each LF and each CR without an LF after
            // it ends one; a CR just before the line stands alone.
            scope.fromHeading = true;
            scope.start = TextPoint{lineStart + 1, lineStart == 0 ? 1 : LineOfLast(text.first(lineStart)) + 1};
            scope.end.line = scope.start.line;
            return scope;
        }
        from = lineEnd;
    }
    return scope;
}

CheckScope FindCheckScope(QStringView text)
{
    CheckScope scope = CheckScopeWithoutEndLine(text, true);
    // The lines of the scope: the first one's and those after it.
    scope.end.line = scope.start.line + LineOfLast(scope.of(text)) - 1;
    return scope;
}

}  // namespace vorlane
