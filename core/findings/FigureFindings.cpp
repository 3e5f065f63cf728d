#include "core/findings/FigureFindings.h"

#include "core/text/CharClass.h"
#include "core/text/Headings.h"
#include "core/text/Numbers.h"
#include "core/text/TextOps.h"
#include "core/text/UnitSearch.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>

namespace vorlane::findings {

namespace {

struct LineRange {
    qsizetype begin;
    qsizetype end;  // before the line break
};

LineRange LineAround(QStringView text, qsizetype at)
{
    qsizetype b = at;
    while (b > 0 && !IsLineBreak(text[b - 1]))
        --b;
    qsizetype e = at;
    while (e < text.size() && !IsLineBreak(text[e]))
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

// Reads the figures of the reference whose 图 is at `at` into `out`, a
// range's figures between its ends included, each standing where the whole
// range is written; returns where the reading ended.
qsizetype ReadFigures(QStringView text, qsizetype at, std::vector<FigureRef>& out)
{
    qsizetype previousBegin = at;
    return ReadFigureReference(text, at, [&](const WrittenFigure& written) {
        const Figure figure{text.sliced(written.digits, written.digitsEnd - written.digits).toString(),
                            text.sliced(written.digitsEnd, written.end - written.digitsEnd).toString()};
        qsizetype begin = written.begin;
        if (written.join == FigureJoin::Range && !out.empty()) {
            begin = previousBegin;
            bool okA = false;
            bool okB = false;
            const int from = out.back().figure.number.toInt(&okA);
            const int to = figure.number.toInt(&okB);
            if (okA && okB && to > from && to - from <= 100) {
                for (int n = from + 1; n < to; ++n)
                    out.push_back({Figure{QString::number(n), {}}, begin, written.end});
            }
        }
        out.push_back({figure, begin, written.end});
        previousBegin = begin;
    });
}

// Where an entry of the 附图说明 section may start: after a line start, a
// paragraph number, 「；」, 「。」 or a colon, blanks between.
bool AtEntryStart(QStringView text, qsizetype at, qsizetype sectionBegin)
{
    qsizetype k = at;
    while (k > sectionBegin && IsBlank(text[k - 1]))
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
        if (SectionOfHeadingLine(text.sliced(line.begin, line.end - line.begin)) != Section::Drawings)
            continue;
        // The section runs to the next heading line.
        Span section{line.end, text.size()};
        qsizetype k = line.end;
        while (k < text.size()) {
            if (IsLineBreak(text[k])) {
                ++k;
                continue;
            }
            const LineRange next = LineAround(text, k);
            if (SectionOfHeadingLine(text.sliced(next.begin, next.end - next.begin))) {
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
        const bool head = at >= drawings.begin && at < drawings.end && AtEntryStart(text, at, drawings.begin);
        from = ReadFigures(text, at, head ? described : cited);
    }

    // A figure counts as described (cited) when it is, or its plain number
    // is, or - for a plain number - any lettered figure of that number is.
    // Hashed, so that each figure is looked up once.
    struct Known {
        QSet<QString> numbers;  // every number, lettered or not
        QSet<QString> exact;    // number + "|" + letter
    };
    const auto know = [](const std::vector<FigureRef>& refs) {
        Known k;
        for (const FigureRef& r : refs) {
            k.numbers.insert(r.figure.number);
            k.exact.insert(r.figure.number + u'|' + r.figure.letter);
        }
        return k;
    };
    const Known describedKnown = know(described);
    const Known citedKnown = know(cited);
    const auto matches = [](const Known& k, const Figure& f) {
        if (f.letter.isEmpty())
            return k.numbers.contains(f.number);
        return k.exact.contains(f.number + u'|' + f.letter) || k.exact.contains(f.number + u'|');
    };
    std::map<Figure, std::vector<Span>> missing;
    for (const FigureRef& r : cited) {
        if (!matches(describedKnown, r.figure))
            missing[r.figure].push_back({r.begin, r.end});
    }
    for (const auto& [figure, places] : missing) {
        const QString name = u'图' + figure.text();
        const QString message = name + QStringLiteral("在文中被引用，但附图说明中没有") + name;
        for (const Span& p : places)
            out.add(FindingKind::FigureNotDescribed, figure.text(), name, {}, message, p.begin, p.end - p.begin);
    }

    std::map<Figure, std::vector<Span>> uncited;
    for (const FigureRef& r : described) {
        if (!matches(citedKnown, r.figure))
            uncited[r.figure].push_back({r.begin, r.end});
    }
    if (describedKnown.exact.size() < 2)
        return;
    for (const auto& [figure, places] : uncited) {
        const QString name = u'图' + figure.text();
        const QString message = QStringLiteral("附图说明描述了") + name + QStringLiteral("，但正文中没有引用") + name;
        for (const Span& p : places)
            out.add(FindingKind::FigureNotCited, figure.text(), name, {}, message, p.begin, p.end - p.begin);
    }
}

}  // namespace vorlane::findings
