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
    CheckScope scope = WholeTextScope(text);
    qsizetype lineNumber = 0;
    for (const LineSpan& span : SplitLineSpans(text)) {
        ++lineNumber;
        if (IsEmbodimentHeadingLine(text.sliced(span.start, span.length))) {
            scope.fromHeading = true;
            scope.start = TextPoint{span.start + 1, lineNumber};
            return scope;
        }
    }
    return scope;
}

}  // namespace vorlane
