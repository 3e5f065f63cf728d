#include "core/text/CheckScope.h"

#include "core/text/ParagraphNumbers.h"
#include "core/text/TextOps.h"

namespace vorlane {

namespace {

bool IsHeadingBlank(QChar c)
{
    return c.unicode() <= 0x20 || c == u'\u3000';
}

// Skips blanks and the Markdown marks that may surround a heading.
qsizetype SkipMarks(QStringView line, qsizetype i)
{
    const qsizetype n = line.size();
    while (i < n) {
        const QChar c = line[i];
        if (IsHeadingBlank(c) || c == u'#' || c == u'*' || c == u'|')
            ++i;
        else if (c == u'-' && i + 1 < n && IsHeadingBlank(line[i + 1]))
            i += 2;
        else
            break;
    }
    return i;
}

// The 1-based line that holds the last code unit of a non-empty text.
qsizetype LineOfLast(QStringView text)
{
    qsizetype line = 1;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QChar c = text[i];
        if (c == u'\n' || (c == u'\r' && text[i + 1] != u'\n'))
            ++line;
    }
    return line;
}

}  // namespace

CheckScope WholeTextScope(QStringView text)
{
    CheckScope scope;
    scope.end = TextPoint{text.size(), text.isEmpty() ? 1 : LineOfLast(text)};
    return scope;
}

bool IsEmbodimentHeadingLine(QStringView line)
{
    qsizetype i = SkipMarks(line, 0);
    if (const qsizetype token = ParagraphNumberTokenAt(line, i); token > 0)
        i = SkipMarks(line, i + token);
    if (!line.sliced(i).startsWith(EmbodimentHeading))
        return false;
    i += EmbodimentHeading.size();
    if (i < line.size() && (line[i] == u'：' || line[i] == u':'))
        ++i;
    return SkipMarks(line, i) == line.size();
}

CheckScope FindCheckScope(QStringView text)
{
    // One pass over the lines, without building a list of them.
    const qsizetype n = text.size();
    qsizetype lineStart = 0;
    qsizetype lineNumber = 1;
    while (lineStart < n) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < n && text[lineEnd] != u'\r' && text[lineEnd] != u'\n')
            ++lineEnd;
        if (IsEmbodimentHeadingLine(text.sliced(lineStart, lineEnd - lineStart))) {
            CheckScope scope;
            scope.fromHeading = true;
            scope.start = TextPoint{lineStart + 1, lineNumber};
            // The lines of the scope: the heading's and those after it.
            scope.end = TextPoint{n, lineNumber + LineOfLast(text.sliced(lineStart)) - 1};
            return scope;
        }
        if (lineEnd < n && text[lineEnd] == u'\r' && lineEnd + 1 < n && text[lineEnd + 1] == u'\n')
            ++lineEnd;
        lineStart = lineEnd + 1;
        ++lineNumber;
    }
    // No heading: the whole text, whose last code unit, a break or not,
    // lies on the last line passed.
    CheckScope scope;
    scope.end = TextPoint{n, n == 0 ? 1 : lineNumber - 1};
    return scope;
}

}  // namespace vorlane
