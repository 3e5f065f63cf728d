/*
 * Recognises the section headings of patent documents in converted text lines. The line's content
 * is found by stripping markup marks at both ends, one paragraph number, a final colon and an
 * enclosing 【】. That content is then compared exactly with a fixed table of heading words.
 * SkipLineMarks and IsListMarkAt also serve as the shared mark rules for other readers, and
 * IsDescriptionSection sorts the found section into description or not.
 */
#include "core/text/Headings.h"

#include "core/text/CharClass.h"
#include "core/text/ParagraphNumbers.h"

#include <iterator>

namespace vorlane {

namespace {

bool IsMark(QChar c)
{
    // '-' and '+' are missing here because they count as marks only through IsListMarkAt, which
    // requires a blank after them.
    return IsBlank(c) || c == u'#' || c == u'*' || c == u'|' || c == u'>';
}

// Trailing marks: no quote or list marks there.
bool IsTrailingMark(QChar c)
{
    return IsBlank(c) || c == u'#' || c == u'*' || c == u'|';
}

struct HeadingWord {
    std::u16string_view word;
    Section section;
};

// Every word is distinct and the match is exact, so at most one entry can match and the order of
// the entries does not matter. The lengths run from 2 to 7, which fits the size check in
// SectionOfHeadingLine.
constexpr HeadingWord HeadingWords[] = {
    {u"技术领域", Section::TechnicalField},
    {u"背景技术", Section::Background},
    {u"发明内容", Section::Summary},
    {u"实用新型内容", Section::Summary},
    {u"附图说明", Section::Drawings},
    {u"附图简要说明", Section::Drawings},
    {u"附图的简要说明", Section::Drawings},
    {u"说明书附图说明", Section::Drawings},
    {u"具体实施方式", Section::Embodiment},
    {u"具体实施例", Section::OtherEmbodiment},
    {u"实施方式", Section::OtherEmbodiment},
    {u"发明详述", Section::OtherEmbodiment},
    {u"权利要求书", Section::Claims},
    {u"说明书摘要", Section::Abstract},
    {u"摘要", Section::Abstract},
    {u"说明书", Section::Description},
};

}  // namespace

bool IsListMarkAt(QStringView line, qsizetype i)
{
    if (i < 0 || i >= line.size())
        return false;
    const QChar c = line[i];
    const bool mark = c == u'-' || c == u'*' || c == u'+' || c == u'•' || c == u'·';
    // A mark counts only when a blank or the line end follows it, so 「-5」 keeps its dash and
    // 「*强调*」 keeps its stars through IsMark alone.
    return mark && (i + 1 >= line.size() || IsBlank(line[i + 1]));
}

qsizetype SkipLineMarks(QStringView line, qsizetype i)
{
    while (i < line.size() && (IsMark(line[i]) || IsListMarkAt(line, i)))
        ++i;
    return i;
}

QStringView LineContent(QStringView line)
{
    qsizetype b = SkipLineMarks(line, 0);
    // Example: 「## [0030] 具体实施方式：」 skips to '[', the token covers 「[0030]」, and the marks after it
    // are skipped again so b lands on 具.
    if (const qsizetype token = ParagraphNumberTokenAt(line, b); token > 0)
        b = SkipLineMarks(line, b + token);
    qsizetype e = line.size();
    while (e > b && IsTrailingMark(line[e - 1]))
        --e;
    // Only one colon is removed, with trailing marks dropped on both sides of it: 「技术领域： 」 becomes
    // 「技术领域」.
    if (e > b && (line[e - 1] == u'：' || line[e - 1] == u':')) {
        --e;
        while (e > b && IsTrailingMark(line[e - 1]))
            --e;
    }
    // The brackets come off only as a pair at both ends; 「【】」 leaves empty content, which the size
    // check rejects.
    if (e - b >= 2 && line[b] == u'【' && line[e - 1] == u'】')
        ++b, --e;
    return line.sliced(b, e - b);
}

std::optional<Section> SectionOfHeadingLine(QStringView line)
{
    const QStringView content = LineContent(line);
    // The 2–8 size window rejects running text before any table comparison.
    if (content.size() < 2 || content.size() > 8)
        return std::nullopt;
    for (const HeadingWord& heading : HeadingWords) {
        if (content == QStringView(heading.word.data(), static_cast<qsizetype>(heading.word.size())))
            return heading.section;
    }
    return std::nullopt;
}

bool IsDescriptionSection(Section section)
{
    switch (section) {
    case Section::TechnicalField:
    case Section::Background:
    case Section::Summary:
    case Section::Drawings:
    case Section::Embodiment:
    case Section::OtherEmbodiment: return true;
    case Section::Claims:
    case Section::Abstract:
    case Section::Description: return false;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

}  // namespace vorlane
