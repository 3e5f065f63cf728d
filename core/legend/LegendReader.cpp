#include "core/legend/LegendReader.h"

#include "core/text/CharClass.h"
#include "core/text/Headings.h"
#include "core/text/Labels.h"
#include "core/text/ParagraphNumbers.h"
#include "core/text/TextOps.h"

#include <algorithm>

namespace vorlane {

namespace {

constexpr bool IsEntrySeparator(char16_t c)
{
    return c == u'；' || c == u';' || c == u'，' || c == u',' || c == u'。';
}

// Between a label and its name. "为" as in 「1为底座」.
bool IsNumeralSeparator(QChar c)
{
    return c == u'、' || c == u'：' || c == u':' || IsDash(c) || c == u'.' || c == u'．' || c == u'为';
}

// Between the labels of a shared entry: 「21，22、连杆」.
constexpr bool IsLabelJoiner(char16_t c)
{
    return c == u'，' || c == u',' || c == u'、';
}

constexpr bool IsColon(char16_t c)
{
    return c == u'：' || c == u':';
}

constexpr bool IsOpener(char16_t c)
{
    return c == u'（' || c == u'(' || c == u'〔' || c == u'［' || c == u'[' || c == u'【';
}

constexpr bool IsCloser(char16_t c)
{
    return c == u'）' || c == u')' || c == u'〕' || c == u'］' || c == u']' || c == u'】';
}

// A character beyond ASCII that a name may start with when the label stands
// right before it or only blanks separate them: anything that has no role
// of its own.
bool IsNameStartBeyondAscii(QChar c)
{
    return c.unicode() > 0x7F && !IsBlank(c) && !IsLineBreak(c) && !IsEntrySeparator(c.unicode())
           && !IsNumeralSeparator(c);
}

// 「1-筒体」, 「1 - 储液瓶」: a digit, blanks, a dash, blanks, then a name.
bool UsesHyphenSeparator(QStringView text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (!IsAsciiDigit(text[i].unicode()))
            continue;
        qsizetype j = i + 1;
        while (j < n && IsBlank(text[j]))
            ++j;
        if (j >= n || !IsDash(text[j]))
            continue;
        ++j;
        while (j < n && IsBlank(text[j]))
            ++j;
        if (j < n && LegendReader::NameStartsAt(text, j, n))
            return true;
    }
    return false;
}

// A loose piece that is a line-wrapped tail of the name before it.
bool IsWrappedTail(QStringView piece)
{
    if (piece.isEmpty() || piece.size() > 8)
        return false;
    for (qsizetype i = 0; i < piece.size(); ++i) {
        if (!IsHanAt(piece, i) && !(piece[i].isLowSurrogate() && IsHanBefore(piece, i + 1)))
            return false;
    }
    return true;
}

// Only dashes, colons, "=" and blanks: a table rule or a stray mark.
bool IsRule(QStringView piece)
{
    return std::all_of(piece.begin(), piece.end(),
                       [](QChar c) { return IsDash(c) || IsColon(c.unicode()) || c == u'=' || IsBlank(c); });
}

// How far the hyphen-style test looks ahead: far beyond any legend.
constexpr qsizetype HyphenStyleWindow = 4096;

// How far a bracket's closer may stand from its opener.
constexpr qsizetype BracketReach = 64;

}  // namespace

bool LegendReader::IsHeadingPhrase(QStringView phrase)
{
    if (phrase.size() < 2 || phrase.size() > 20)
        return false;
    for (const QChar c : phrase) {
        if (IsLatinOrDigit(c) || IsBlank(c) || IsLineBreak(c))
            return false;
    }
    static const QString keywords[] = {QStringLiteral("图中"), QStringLiteral("附图标记"), QStringLiteral("标号"),
                                       QStringLiteral("标记"), QStringLiteral("符号")};
    return std::any_of(std::begin(keywords), std::end(keywords),
                       [&](const QString& keyword) { return phrase.contains(keyword); });
}

bool LegendReader::NameStartsAt(QStringView text, qsizetype at, qsizetype to)
{
    to = std::min(to, text.size());
    if (at >= to)
        return false;
    if (IsNameStartBeyondAscii(text[at]))
        return true;
    if (!IsLatinLetter(text[at]))
        return false;
    qsizetype i = at + 1;
    while (i < to && IsLatinOrDigit(text[i]))
        ++i;
    if (i < to && IsBlank(text[i]))
        ++i;
    return IsHanAt(text.first(to), i);
}

LegendReader::LegendReader(QStringView text, qsizetype from, qsizetype to)
    : m_text(text), m_data(text.data()), m_pos(from), m_to(std::min(to, text.size()))
{
    m_hyphenStyle = UsesHyphenSeparator(text.sliced(from, std::min(m_to - from, HyphenStyleWindow)));
}

void LegendReader::skipFiller()
{
    while (m_pos < m_to) {
        const QChar c = m_data[m_pos];
        if (IsLineBreak(c)) {
            // CR LF is one break.
            if (c == u'\r' && m_pos + 1 < m_to && m_data[m_pos + 1] == u'\n')
                ++m_pos;
            ++m_pos;
            ++m_unit;
            m_atLineStart = true;
            m_lineMarked = false;
            m_crossedLineBreak = true;
            continue;
        }
        if (IsBlank(c)) {
            ++m_pos;
            continue;
        }
        if (const qsizetype token = ParagraphNumberTokenAt(m_text.first(m_to), m_pos); token > 0) {
            m_pos += token;
            ++m_unit;
            m_crossedParagraph = true;
            continue;
        }
        if (c == u'|') {
            ++m_pos;
            ++m_unit;
            m_crossedParagraph = true;
            m_lineMarked = true;
            continue;
        }
        if (m_atLineStart && (c == u'#' || IsListMarkAt(m_text.first(m_to), m_pos))) {
            ++m_pos;
            m_lineMarked = true;
            continue;
        }
        if (IsEntrySeparator(c.unicode()) || c == u'、') {
            ++m_pos;
            continue;
        }
        return;
    }
}

bool LegendReader::separatorAfter(qsizetype at, bool digitLed, bool compound, bool allowNothing, Label& label) const
{
    // The label runs on into a word, unless a name of ASCII letters starts
    // right after a digit label (「2LED灯」, 「5L型支架」).
    const bool latinName = digitLed && allowNothing && NameStartsAt(m_text, at, m_to);
    if (at < m_to && IsLatinOrDigit(m_data[at]) && !latinName)
        return false;
    qsizetype b = at;
    while (b < m_to && IsBlank(m_data[b]))
        ++b;
    // A table bar separates a label cell from its name cell: 「| 1 | 机座 |」.
    if (b < m_to && (IsNumeralSeparator(m_data[b]) || m_data[b] == u'|')) {
        qsizetype s = b + 1;
        if (IsDash(m_data[b])) {
            while (s < m_to && IsDash(m_data[s]))
                ++s;
        }
        while (s < m_to && IsBlank(m_data[s]))
            ++s;
        label.separator = Separator::Explicit;
        label.nameStart = s;
        return true;
    }
    // Blanks alone separate only a label with digits: 「1 底座」, 「3 T形块」,
    // not 「支架 A 型」.
    if (b > at && digitLed && NameStartsAt(m_text, b, m_to)) {
        label.separator = Separator::Blanks;
        label.nameStart = b;
        return true;
    }
    // 「1底座」: nothing between a digit label and its name. Where "-" separates
    // numerals from names, a compound label must have a separator, so that
    // 「1-12V电源」 reads as 1 and 12V电源.
    if (b == at && allowNothing && digitLed && !(compound && m_hyphenStyle) && NameStartsAt(m_text, at, m_to)) {
        label.separator = Separator::Nothing;
        label.nameStart = at;
        return true;
    }
    return false;
}

bool LegendReader::readLabel(qsizetype at, bool allowNothing, Label& label) const
{
    LabelChain chain;
    if (!ReadLabelChain(m_text, at, m_to, chain))
        return false;
    const bool digitLed = IsAsciiDigit(m_data[at]);
    // The longest reading that has a separator wins. A letter before 型 or
    // 形 is the name's (「5L型支架」), not a label's suffix.
    for (int k = chain.stopCount - 1; k >= 0; --k) {
        const LabelChain::Stop& stop = chain.stops[k];
        const bool shapeLetter = stop.after == LabelChain::After::Letter && digitLed && stop.end < m_to
                                 && (m_data[stop.end] == u'型' || m_data[stop.end] == u'形');
        if (shapeLetter)
            continue;
        const bool compound = stop.compound || stop.after == LabelChain::After::Prime;
        if (separatorAfter(stop.end, digitLed, compound, allowNothing, label)) {
            label.canonical = chain.canonicalOf(stop).toString();
            label.end = stop.end;
            return true;
        }
    }
    return false;
}

bool LegendReader::readSharedLabels(qsizetype at, QStringList& labels, Label& last) const
{
    // Whole labels with digits joined by "，", "," or "、"; the last one has
    // a separator of its own and a name after it. A letter alone is no
    // label here: 「3、T-型槽」 is one entry.
    labels.clear();
    LabelChain chain;
    const auto readLabelWithDigits = [&](qsizetype from, LabelChain& read) {
        return ReadLabelChain(m_text, from, m_to, read) && !read.runsOn
               && ClassifyLabel(read.canonical) != LabelKind::Letters;
    };
    qsizetype p = at;
    for (int count = 0; count < 64; ++count) {
        if (!readLabelWithDigits(p, chain))
            return false;
        qsizetype q = chain.end();
        while (q < m_to && IsBlank(m_data[q]))
            ++q;
        if (q < m_to && IsLabelJoiner(m_data[q].unicode())) {
            qsizetype r = q + 1;
            while (r < m_to && IsBlank(m_data[r]))
                ++r;
            LabelChain next;
            if (readLabelWithDigits(r, next)) {
                labels.append(chain.canonical);
                p = r;
                continue;
            }
        }
        if (labels.isEmpty() || !readLabel(p, false, last) || last.separator != Separator::Explicit)
            return false;
        labels.append(last.canonical);
        return true;
    }
    return false;
}

bool LegendReader::startsEntry(qsizetype at, bool nothingMode) const
{
    Label label;
    return readLabel(at, nothingMode, label) && label.separator != Separator::None;
}

qsizetype LegendReader::pieceEnd(qsizetype from, bool loose, bool nothingMode, bool& colonEnded) const
{
    colonEnded = false;
    int depth = 0;
    qsizetype p = from;
    while (p < m_to) {
        const QChar c = m_data[p];
        if (IsLineBreak(c) || c == u'|' || ParagraphNumberTokenAt(m_text.first(m_to), p) > 0)
            break;
        // A full stop ends the piece even inside brackets.
        if ((depth == 0 && IsEntrySeparator(c.unicode())) || c == u'。')
            break;
        if (loose && depth == 0 && IsColon(c.unicode())) {
            colonEnded = true;
            break;
        }
        if (IsOpener(c.unicode())) {
            if (closesSoon(p))
                ++depth;
        } else if (IsCloser(c.unicode())) {
            depth = std::max(0, depth - 1);
        } else if (depth == 0 && (IsBlank(c) || c == u'、')) {
            // A new entry: blanks or one "、" (blanks around it), then a label
            // and its separator.
            qsizetype q = p;
            while (q < m_to && IsBlank(m_data[q]))
                ++q;
            if (q < m_to && m_data[q] == u'、') {
                ++q;
                while (q < m_to && IsBlank(m_data[q]))
                    ++q;
            }
            if (q > p && startsEntry(q, nothingMode))
                break;
        }
        ++p;
    }
    return p;
}

bool LegendReader::closesSoon(qsizetype opener) const
{
    // Brackets in a name are short; an opener that no closer follows soon,
    // within the line and the sentence, is a stray one and protects nothing.
    const qsizetype end = std::min(m_to, opener + BracketReach);
    for (qsizetype i = opener + 1; i < end; ++i) {
        const QChar c = m_data[i];
        if (IsCloser(c.unicode()))
            return true;
        if (IsLineBreak(c) || c == u'。')
            return false;
    }
    return false;
}

QString LegendReader::cleanName(qsizetype from, qsizetype to) const
{
    while (from < to && IsBlank(m_data[from]))
        ++from;
    while (to > from && IsBlank(m_data[to - 1]))
        --to;
    QString out;
    out.reserve(to - from);
    for (qsizetype i = from; i < to; ++i) {
        if (!IsLineWrapGap(m_text, i))
            out.append(m_data[i]);
    }
    return out;
}

bool LegendReader::next(Step& step)
{
    m_crossedLineBreak = false;
    m_crossedParagraph = false;
    skipFiller();
    if (m_pos >= m_to)
        return false;
    const bool lineStart = m_crossedLineBreak && !m_crossedParagraph;
    m_atLineStart = false;

    step.start = m_pos;
    step.unit = m_unit;
    step.rows = 0;
    Label label;
    QStringList shared;
    bool colonEnded = false;
    if (readSharedLabels(m_pos, shared, label) || readLabel(m_pos, true, label)) {
        // In a list without separators (「1底座、2支架」), an entry whose name
        // follows blanks (「3 T形块」) ends where the next one starts too.
        if (label.separator == Separator::Nothing)
            m_nothingStyle = true;
        const bool nothingMode =
            label.separator == Separator::Nothing || (label.separator == Separator::Blanks && m_nothingStyle);
        const qsizetype end = pieceEnd(label.nameStart, false, nothingMode, colonEnded);
        const QString name = cleanName(label.nameStart, end);
        if (shared.isEmpty())
            shared.append(label.canonical);
        for (const QString& numeral : shared)
            m_rows.addRow(LegendEntry{numeral, name});
        step.rows = static_cast<int>(shared.size());
        m_pos = end;
        m_lastTerminated = m_pos < m_to && IsEntrySeparator(m_data[m_pos].unicode());
        if (m_lastTerminated)
            ++m_pos;
        m_seenEntry = true;
        step.role = Role::Entry;
        step.end = m_pos;
        return true;
    }

    const qsizetype end = pieceEnd(m_pos, true, false, colonEnded);
    const QString piece = cleanName(m_pos, end);
    m_pos = end;
    const bool separated = m_pos < m_to && IsEntrySeparator(m_data[m_pos].unicode());
    if (separated || colonEnded)
        ++m_pos;
    step.end = m_pos;
    if (IsRule(piece)) {
        step.role = Role::Rule;
    } else if (!m_seenEntry && ((colonEnded && piece.size() <= 30) || IsHeadingPhrase(piece))) {
        step.role = Role::Heading;
    } else if (m_seenEntry && lineStart && !m_lastTerminated && !m_lineMarked && separated && IsWrappedTail(piece)) {
        // Only a tail that a separator ends: a short line of its own is far
        // more likely a heading (「具体实施方式」) than half a name.
        LegendEntry& last = m_rows.row(m_rows.rowCount() - 1);
        last.name.append(piece);
        m_lastTerminated = true;
        step.role = Role::Continuation;
    } else {
        m_rows.addRow(LegendEntry{QString(), piece});
        m_lastTerminated = true;
        step.role = Role::Loose;
        step.rows = 1;
    }
    return true;
}

}  // namespace vorlane
