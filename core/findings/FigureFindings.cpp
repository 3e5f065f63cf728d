#include "core/findings/FigureFindings.h"

#include "core/findings/NameRules.h"
#include "core/text/TextOps.h"
#include "core/text/UnitSearch.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>

namespace vorlane::findings {

namespace {

bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// The content of a line with the marks of converted documents taken off:
// blanks, Markdown heading and list marks, table bars, a paragraph number
// and a final colon.
QStringView LineContent(QStringView line)
{
    qsizetype b = 0;
    qsizetype e = line.size();
    const auto blank = [](QChar c) { return c.unicode() <= 0x20 || c == u'\u3000'; };
    for (;;) {
        while (b < e && (blank(line[b]) || line[b] == u'#' || line[b] == u'|' || line[b] == u'-' || line[b] == u'*'))
            ++b;
        // A paragraph number: [0017], 【0017】, ［0017］.
        if (b < e && (line[b] == u'[' || line[b] == u'【' || line[b] == u'［')) {
            qsizetype k = b + 1;
            while (k < e && IsAsciiDigit(line[k]))
                ++k;
            if (k > b + 1 && k < e && (line[k] == u']' || line[k] == u'】' || line[k] == u'］')) {
                b = k + 1;
                continue;
            }
        }
        break;
    }
    while (e > b
           && (blank(line[e - 1]) || line[e - 1] == u'：' || line[e - 1] == u':' || line[e - 1] == u'|'
               || line[e - 1] == u'#'))
        --e;
    // 【附图说明】
    if (e - b >= 2 && line[b] == u'【' && line[e - 1] == u'】')
        ++b, --e;
    return line.sliced(b, e - b);
}

constexpr std::u16string_view DrawingsHeadings[] = {u"附图说明", u"附图简要说明", u"附图的简要说明", u"说明书附图说明"};
constexpr std::u16string_view SectionHeadings[] = {
    u"具体实施方式", u"具体实施例",   u"实施方式",   u"发明详述",   u"技术领域", u"背景技术",
    u"发明内容",     u"实用新型内容", u"权利要求书", u"说明书摘要", u"摘要",
};

bool Is(QStringView content, std::u16string_view word)
{
    return content == QStringView(word.data(), static_cast<qsizetype>(word.size()));
}

struct LineRange {
    qsizetype begin;
    qsizetype end;  // before the line break
};

LineRange LineAround(QStringView text, qsizetype at)
{
    qsizetype b = at;
    while (b > 0 && text[b - 1] != u'\n' && text[b - 1] != u'\r')
        --b;
    qsizetype e = at;
    while (e < text.size() && text[e] != u'\n' && text[e] != u'\r')
        ++e;
    return {b, e};
}

// A figure as written: its number and an optional letter (图3a).
struct Figure {
    QString number;
    QString letter;
    friend bool operator<(const Figure& a, const Figure& b)
    {
        if (a.number.size() != b.number.size())
            return a.number.size() < b.number.size();
        if (a.number != b.number)
            return a.number < b.number;
        return a.letter < b.letter;
    }
    friend bool operator==(const Figure&, const Figure&) = default;
    QString text() const { return number + letter; }
};

struct FigureRef {
    Figure figure;
    qsizetype begin;
    qsizetype end;
};

// After a figure number: the joins of a list (、 和 及 与 或) and of a range
// (- ～ ~ 至 到), each followed by 图 or not.
enum class Join { None, List, Range };

Join JoinAt(QStringView text, qsizetype i, qsizetype* after)
{
    if (i >= text.size())
        return Join::None;
    const char16_t c = text[i].unicode();
    qsizetype j = i + 1;
    Join join = Join::None;
    if (c == u'、' || c == u'和' || c == u'及' || c == u'与' || c == u'或' || c == u'，')
        join = Join::List;
    else if (c == u'至' || c == u'到' || c == u'～' || c == u'~' || c == u'-' || c == u'－' || c == u'—' || c == u'–')
        join = Join::Range;
    else if (text.sliced(i).startsWith(u"以及"))
        join = Join::List, j = i + 2;
    if (join == Join::None)
        return join;
    if (j < text.size() && text[j] == u' ')
        ++j;
    if (j < text.size() && text[j] == u'图')
        ++j;
    else if (c == u'，')
        return Join::None;  // 「图1，3个」: a comma joins only 「，图3」
    if (j < text.size() && text[j] == u' ')
        ++j;
    if (j >= text.size() || !IsAsciiDigit(text[j]))
        return Join::None;
    *after = j;
    return join;
}

// Reads the figure number at `digits` (after 图) and the list or range that
// follows; returns where the reading ended.
qsizetype ReadFigures(QStringView text, qsizetype digits, qsizetype refBegin, std::vector<FigureRef>& out)
{
    qsizetype i = digits;
    qsizetype begin = refBegin;
    qsizetype previousBegin = refBegin;
    Join join = Join::None;
    for (;;) {
        qsizetype e = i;
        while (e < text.size() && IsAsciiDigit(text[e]))
            ++e;
        Figure figure{text.sliced(i, e - i).toString(), {}};
        if (e < text.size() && IsAsciiLetter(text[e]) && !(e + 1 < text.size() && IsAsciiLetter(text[e + 1])))
            figure.letter = text.sliced(e++, 1).toString();
        // A number after a list join that is a quantity (「图1、3个」) ends the list.
        if (join != Join::None && StartsWithUnit(text, e))
            return i;
        // A range's figures stand where the whole range is written.
        if (join == Join::Range && !out.empty()) {
            begin = previousBegin;
            bool okA = false;
            bool okB = false;
            const int from = out.back().figure.number.toInt(&okA);
            const int to = figure.number.toInt(&okB);
            if (okA && okB && to > from && to - from <= 100) {
                for (int n = from + 1; n < to; ++n)
                    out.push_back({Figure{QString::number(n), {}}, begin, e});
            }
        }
        out.push_back({figure, begin, e});
        previousBegin = begin;
        qsizetype next = 0;
        join = JoinAt(text, e, &next);
        if (join == Join::None)
            return e;
        // A listed figure stands where its 图 or its number is written.
        begin = next;
        if (begin > e && text[begin - 1] == u' ')
            --begin;
        if (begin > e && text[begin - 1] == u'图')
            --begin;
        i = next;
    }
}

// Where an entry of the 附图说明 section may start: after a line start, a
// paragraph number, 「；」, 「。」 or a colon, blanks between.
bool AtEntryStart(QStringView text, qsizetype at, qsizetype sectionBegin)
{
    qsizetype k = at;
    while (k > sectionBegin && (text[k - 1] == u' ' || text[k - 1] == u'\u3000' || text[k - 1] == u'\t'))
        --k;
    if (k <= sectionBegin)
        return true;
    const char16_t c = text[k - 1].unicode();
    return c == u'\n' || c == u'\r' || c == u']' || c == u'】' || c == u'］' || c == u'；' || c == u';' || c == u'。'
           || c == u'：' || c == u'-' || c == u'|';
}

}  // namespace

std::optional<Span> DrawingsSection(QStringView text)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype at = FindWord(text, u"附图", from);
        if (at < 0)
            return std::nullopt;
        from = at + 1;
        const LineRange line = LineAround(text, at);
        const QStringView content = LineContent(text.sliced(line.begin, line.end - line.begin));
        if (std::none_of(std::begin(DrawingsHeadings), std::end(DrawingsHeadings),
                         [content](std::u16string_view word) { return Is(content, word); }))
            continue;
        // The section runs to the next heading line.
        Span section{line.end, text.size()};
        qsizetype k = line.end;
        while (k < text.size()) {
            if (text[k] == u'\r' || text[k] == u'\n') {
                ++k;
                continue;
            }
            const LineRange next = LineAround(text, k);
            const QStringView content = LineContent(text.sliced(next.begin, next.end - next.begin));
            const bool ends = std::any_of(std::begin(SectionHeadings), std::end(SectionHeadings),
                                          [content](std::u16string_view word) { return Is(content, word); });
            if (ends) {
                section.end = next.begin;
                break;
            }
            k = next.end;
        }
        return section;
    }
}

void FindFigureFindings(QStringView text, Span drawings, FindingCollector& out)
{
    std::vector<FigureRef> described;
    std::vector<FigureRef> cited;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(u'图', from);
        if (at < 0)
            break;
        from = at + 1;
        qsizetype digits = at + 1;
        if (digits < text.size() && text[digits] == u' ')
            ++digits;
        if (digits >= text.size() || !IsAsciiDigit(text[digits]))
            continue;
        const bool head = at >= drawings.begin && at < drawings.end && AtEntryStart(text, at, drawings.begin);
        from = ReadFigures(text, digits, at, head ? described : cited);
    }

    // A figure counts as described (cited) when it is, or its plain number
    // is, or - for a plain number - any lettered figure of that number is.
    const auto matches = [](const std::vector<FigureRef>& refs, const Figure& f) {
        for (const FigureRef& r : refs) {
            if (r.figure.number == f.number
                && (r.figure.letter == f.letter || r.figure.letter.isEmpty() || f.letter.isEmpty()))
                return true;
        }
        return false;
    };
    std::map<Figure, std::vector<Span>> missing;
    for (const FigureRef& r : cited) {
        if (!matches(described, r.figure))
            missing[r.figure].push_back({r.begin, r.end});
    }
    for (const auto& [figure, places] : missing) {
        const QString name = u'图' + figure.text();
        const QString message = name + QStringLiteral("在文中被引用，但附图说明中没有") + name;
        for (const Span& p : places)
            out.add(FindingKind::FigureNotDescribed, figure.text(), name, {}, message, p.begin, p.end - p.begin);
    }

    std::map<Figure, std::vector<Span>> uncited;
    std::vector<Figure> distinct;
    for (const FigureRef& r : described) {
        if (std::find(distinct.begin(), distinct.end(), r.figure) == distinct.end())
            distinct.push_back(r.figure);
        if (!matches(cited, r.figure))
            uncited[r.figure].push_back({r.begin, r.end});
    }
    if (distinct.size() < 2)
        return;
    for (const auto& [figure, places] : uncited) {
        const QString name = u'图' + figure.text();
        const QString message = QStringLiteral("附图说明描述了") + name + QStringLiteral("，但正文中没有引用") + name;
        for (const Span& p : places)
            out.add(FindingKind::FigureNotCited, figure.text(), name, {}, message, p.begin, p.end - p.begin);
    }
}

}  // namespace vorlane::findings
