#include "core/legend/LegendReader.h"

#include "core/legend/Labels.h"
#include "core/text/ParagraphNumbers.h"
#include "core/text/TextOps.h"

#include <algorithm>

namespace vorlane {

namespace {

constexpr bool IsLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

constexpr bool IsAlnum(char16_t c)
{
    return IsAsciiDigit(c) || IsLetter(c);
}

constexpr bool IsBreak(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == u'\u2028' || c == u'\u2029';
}

constexpr bool IsBlank(char16_t c)
{
    return (c <= 0x20 && !IsBreak(c)) || c == u'\u3000' || c == u'\u00A0';
}

constexpr bool IsEntrySeparator(char16_t c)
{
    return c == u'；' || c == u';' || c == u'，' || c == u',' || c == u'。';
}

constexpr bool IsDash(char16_t c)
{
    return c == u'-' || c == u'—' || c == u'–' || c == u'－';
}

// Between a label and its name. "为" as in 「1为底座」.
constexpr bool IsNumeralSeparator(char16_t c)
{
    return c == u'、' || c == u'：' || c == u':' || IsDash(c) || c == u'.' || c == u'．' || c == u'为';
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

constexpr bool IsPrime(char16_t c)
{
    return c == u'\'' || c == u'′';
}

// A character a name may start with when the label stands right before it
// or only blanks separate them: anything beyond ASCII that has no role of
// its own.
constexpr bool IsNameStart(char16_t c)
{
    return c > 0x7F && !IsBlank(c) && !IsBreak(c) && !IsEntrySeparator(c) && !IsNumeralSeparator(c) && c != u'、';
}

// The code point at `i` and the code units it takes.
char32_t CodePointAt(QStringView text, qsizetype i, qsizetype* units = nullptr)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        if (units)
            *units = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    if (units)
        *units = 1;
    return c.unicode();
}

bool IsHan(char32_t c)
{
    return QChar::script(c) == QChar::Script_Han;
}

// The code point that ends at `end` (exclusive).
char32_t CodePointBefore(QStringView text, qsizetype end)
{
    if (end >= 2 && text[end - 1].isLowSurrogate() && text[end - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[end - 2], text[end - 1]);
    return text[end - 1].unicode();
}

// 「1-筒体」, 「1 - 储液瓶」: a digit, blanks, a dash, blanks, then a name.
bool UsesHyphenSeparator(QStringView text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (!IsAsciiDigit(text[i].unicode()))
            continue;
        qsizetype j = i + 1;
        while (j < n && IsBlank(text[j].unicode()))
            ++j;
        if (j >= n || !IsDash(text[j].unicode()))
            continue;
        ++j;
        while (j < n && IsBlank(text[j].unicode()))
            ++j;
        if (j < n && IsNameStart(text[j].unicode()))
            return true;
    }
    return false;
}

// A loose piece that is a line-wrapped tail of the name before it.
bool IsWrappedTail(QStringView piece)
{
    if (piece.isEmpty() || piece.size() > 8)
        return false;
    for (qsizetype i = 0; i < piece.size();) {
        qsizetype units = 1;
        if (!IsHan(CodePointAt(piece, i, &units)))
            return false;
        i += units;
    }
    return true;
}

// Only dashes, colons, "=" and blanks: a table rule or a stray mark.
bool IsRule(QStringView piece)
{
    return std::all_of(piece.begin(), piece.end(), [](QChar c) {
        return IsDash(c.unicode()) || IsColon(c.unicode()) || c == u'=' || IsBlank(c.unicode());
    });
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
        if (IsAlnum(c.unicode()) || IsBlank(c.unicode()) || IsBreak(c.unicode()))
            return false;
    }
    static const QString Keywords[] = {QStringLiteral("图中"), QStringLiteral("附图标记"), QStringLiteral("标号"),
                                       QStringLiteral("标记"), QStringLiteral("符号")};
    return std::any_of(std::begin(Keywords), std::end(Keywords),
                       [&](const QString& keyword) { return phrase.contains(keyword); });
}

LegendReader::LegendReader(QStringView text, qsizetype from, qsizetype to)
    : m_text(text), d(text.data()), m_pos(from), m_to(std::min(to, text.size()))
{
    m_hyphenStyle = UsesHyphenSeparator(text.sliced(from, std::min(m_to - from, HyphenStyleWindow)));
}

void LegendReader::skipFiller()
{
    while (m_pos < m_to) {
        const char16_t c = d[m_pos].unicode();
        if (IsBreak(c)) {
            // CR LF is one break.
            if (c == u'\r' && m_pos + 1 < m_to && d[m_pos + 1] == u'\n')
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
        if (m_atLineStart && c == u'#') {
            ++m_pos;
            m_lineMarked = true;
            continue;
        }
        if (m_atLineStart && (c == u'-' || c == u'*' || c == u'+' || c == u'•' || c == u'·')
            && (m_pos + 1 >= m_to || IsBlank(d[m_pos + 1].unicode()))) {
            ++m_pos;
            m_lineMarked = true;
            continue;
        }
        if (IsEntrySeparator(c) || c == u'、') {
            ++m_pos;
            continue;
        }
        return;
    }
}

bool LegendReader::separatorAfter(qsizetype at, bool digitLed, bool compound, bool allowNothing, Label& label) const
{
    if (at < m_to && IsAlnum(d[at].unicode()))
        return false;  // the label runs on into a word
    qsizetype b = at;
    while (b < m_to && IsBlank(d[b].unicode()))
        ++b;
    // A table bar separates a label cell from its name cell: 「| 1 | 机座 |」.
    if (b < m_to && (IsNumeralSeparator(d[b].unicode()) || d[b] == u'|')) {
        qsizetype s = b + 1;
        if (IsDash(d[b].unicode())) {
            while (s < m_to && IsDash(d[s].unicode()))
                ++s;
        }
        while (s < m_to && IsBlank(d[s].unicode()))
            ++s;
        label.separator = Separator::Explicit;
        label.nameStart = s;
        return true;
    }
    // Blanks alone separate only a label with digits: 「1 底座」, not 「支架 A 型」.
    if (b > at && digitLed && b < m_to && IsNameStart(d[b].unicode())) {
        label.separator = Separator::Blanks;
        label.nameStart = b;
        return true;
    }
    // 「1底座」: nothing between a digit label and its name. Where "-" separates
    // numerals from names, a compound label must have a separator, so that
    // 「1-12V电源」 reads as 1 and 12V电源.
    if (b == at && allowNothing && digitLed && !(compound && m_hyphenStyle) && at < m_to
        && IsNameStart(d[at].unicode())) {
        label.separator = Separator::Nothing;
        label.nameStart = at;
        return true;
    }
    return false;
}

bool LegendReader::readLabel(qsizetype at, bool allowNothing, Label& label) const
{
    qsizetype p = at;
    if (p >= m_to)
        return false;
    const bool digitLed = IsAsciiDigit(d[p].unicode());
    QString canonical;
    if (IsLetter(d[p].unicode())) {
        canonical.append(d[p]);
        ++p;
        if (p >= m_to || !IsAsciiDigit(d[p].unicode())) {
            // A letter label stands alone: 「A、原轮廓」, never the 「L」 of 「LED」.
            if (p < m_to && IsLetter(d[p].unicode()))
                return false;
            label.canonical = canonical;
            label.end = p;
            return separatorAfter(p, false, false, allowNothing, label);
        }
    } else if (!digitLed) {
        return false;
    }

    // Parts of a compound label; the longest reading that has a separator wins.
    struct Part {
        qsizetype end;
        qsizetype length;  // of the canonical text
    };
    Part parts[16];
    int count = 0;
    const auto readPart = [&] {
        while (p < m_to && IsAsciiDigit(d[p].unicode()))
            canonical.append(d[p++]);
        if (p < m_to && IsLetter(d[p].unicode()) && !(p + 1 < m_to && IsAlnum(d[p + 1].unicode())))
            canonical.append(d[p++]);
        parts[count++] = Part{p, canonical.size()};
    };
    readPart();
    while (count < 16 && p < m_to && (d[p] == u'-' || d[p] == u'－')) {
        qsizetype q = p + 1;
        while (q < m_to && IsBlank(d[q].unicode()))
            ++q;
        if (q >= m_to || !IsAsciiDigit(d[q].unicode()))
            break;
        canonical.append(u'-');
        p = q;
        readPart();
    }
    if (p < m_to && IsPrime(d[p].unicode())) {
        canonical.append(u'\'');
        ++p;
        if (separatorAfter(p, digitLed, true, allowNothing, label)) {
            label.canonical = canonical;
            label.end = p;
            return true;
        }
    }
    for (int k = count - 1; k >= 0; --k) {
        if (separatorAfter(parts[k].end, digitLed, k > 0, allowNothing, label)) {
            label.canonical = canonical.first(parts[k].length);
            label.end = parts[k].end;
            return true;
        }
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
        const char16_t c = d[p].unicode();
        if (IsBreak(c) || c == u'|' || ParagraphNumberTokenAt(m_text.first(m_to), p) > 0)
            break;
        // A full stop ends the piece even inside brackets.
        if ((depth == 0 && IsEntrySeparator(c)) || c == u'。')
            break;
        if (loose && depth == 0 && IsColon(c)) {
            colonEnded = true;
            break;
        }
        if (IsOpener(c)) {
            if (closesSoon(p))
                ++depth;
        } else if (IsCloser(c)) {
            depth = std::max(0, depth - 1);
        } else if (depth == 0 && (IsBlank(c) || c == u'、')) {
            // A new entry: blanks or one "、" (blanks around it), then a label
            // and its separator.
            qsizetype q = p;
            while (q < m_to && IsBlank(d[q].unicode()))
                ++q;
            if (q < m_to && d[q] == u'、') {
                ++q;
                while (q < m_to && IsBlank(d[q].unicode()))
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
        const char16_t c = d[i].unicode();
        if (IsCloser(c))
            return true;
        if (IsBreak(c) || c == u'。')
            return false;
    }
    return false;
}

QString LegendReader::cleanName(qsizetype from, qsizetype to) const
{
    while (from < to && IsBlank(d[from].unicode()))
        ++from;
    while (to > from && IsBlank(d[to - 1].unicode()))
        --to;
    QString out;
    out.reserve(to - from);
    for (qsizetype i = from; i < to;) {
        if (!IsBlank(d[i].unicode())) {
            out.append(d[i++]);
            continue;
        }
        qsizetype j = i;
        while (j < to && IsBlank(d[j].unicode()))
            ++j;
        // A blank run between two CJK ideographs is a line-wrap artefact.
        if (!(IsHan(CodePointBefore(m_text, i)) && IsHan(CodePointAt(m_text, j))))
            out.append(m_text.sliced(i, j - i));
        i = j;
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
    Label label;
    bool colonEnded = false;
    if (readLabel(m_pos, true, label)) {
        const qsizetype end = pieceEnd(label.nameStart, false, label.separator == Separator::Nothing, colonEnded);
        m_rows.addRow(LegendEntry{label.canonical, cleanName(label.nameStart, end)});
        m_pos = end;
        m_lastTerminated = m_pos < m_to && IsEntrySeparator(d[m_pos].unicode());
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
    const bool separated = m_pos < m_to && IsEntrySeparator(d[m_pos].unicode());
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
    }
    return true;
}

}  // namespace vorlane
