#include "core/legend/Labels.h"

#include "core/text/TextOps.h"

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

constexpr bool IsPrime(char16_t c)
{
    return c == u'\'' || c == u'′';
}

constexpr bool IsLabelBlank(char16_t c)
{
    return c == u' ' || c == u'\u3000';
}

// The end of the digit run that starts at `i`.
qsizetype DigitsEnd(const QChar* d, qsizetype n, qsizetype i)
{
    while (i < n && IsAsciiDigit(d[i].unicode()))
        ++i;
    return i;
}

// True when the whole canonical `label` follows the compound grammar.
bool IsCompoundForm(QStringView label)
{
    const QChar* d = label.data();
    const qsizetype n = label.size();
    qsizetype i = 0;
    if (i < n && IsLetter(d[i].unicode()))
        ++i;
    for (;;) {
        const qsizetype digits = DigitsEnd(d, n, i);
        if (digits == i)
            return false;
        i = digits;
        if (i < n && IsLetter(d[i].unicode()))
            ++i;
        if (i < n && d[i] == u'-') {
            ++i;
            continue;
        }
        break;
    }
    if (i < n && IsPrime(d[i].unicode()))
        ++i;
    return i == n;
}

}  // namespace

LabelKind ClassifyLabel(QStringView numeral)
{
    if (numeral.isEmpty())
        return LabelKind::Empty;
    bool digits = true;
    bool letters = true;
    for (const QChar c : numeral) {
        digits = digits && IsAsciiDigit(c.unicode());
        letters = letters && IsLetter(c.unicode());
    }
    if (digits)
        return LabelKind::Digits;
    if (letters)
        return LabelKind::Letters;
    return IsCompoundForm(CanonicalLabel(numeral)) ? LabelKind::Compound : LabelKind::Other;
}

QString CanonicalLabel(QStringView label)
{
    QString out;
    out.reserve(label.size());
    const qsizetype n = label.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = label[i].unicode();
        if (c == u'′') {
            out.append(u'\'');
            continue;
        }
        out.append(label[i]);
        if (c == u'-') {
            while (i + 1 < n && IsLabelBlank(label[i + 1].unicode()))
                ++i;
        }
    }
    return out;
}

CompoundLabels::CompoundLabels(const std::vector<QStringView>& numerals)
{
    for (const QStringView numeral : numerals)
        add(numeral);
}

CompoundLabels::CompoundLabels(const LegendTable& legend)
{
    for (const LegendEntry& row : legend)
        add(row.numeral);
}

void CompoundLabels::add(QStringView numeral)
{
    if (ClassifyLabel(numeral) != LabelKind::Compound)
        return;
    const QString canonical = CanonicalLabel(numeral);
    if (m_ids.contains(canonical))
        return;
    m_ids.insert(canonical, static_cast<int>(m_labels.size()));
    m_labels.append(canonical);
}

int CompoundLabels::find(QStringView numeral) const
{
    if (m_labels.isEmpty())
        return -1;
    return m_ids.value(CanonicalLabel(numeral), -1);
}

void CompoundLabels::scan(QStringView text, const std::function<void(const Occurrence&)>& onOccurrence) const
{
    if (m_labels.isEmpty())
        return;
    const QChar* d = text.data();
    const qsizetype n = text.size();
    QString chain;
    qsizetype i = 0;
    while (i < n) {
        if (!IsAsciiDigit(d[i].unicode())) {
            ++i;
            continue;
        }
        const qsizetype digitsStart = i;
        qsizetype p = DigitsEnd(d, n, i);
        const bool letterBefore = digitsStart > 0 && IsLetter(d[digitsStart - 1].unicode());
        // A run that no "-", letter or prime touches is a plain numeral.
        if (!letterBefore && (p >= n || !(d[p] == u'-' || IsLetter(d[p].unicode()) || IsPrime(d[p].unicode())))) {
            i = p;
            continue;
        }

        // The whole chain; `whole` turns false when it runs into a word.
        bool whole = true;
        qsizetype start = digitsStart;
        chain.resize(0);
        if (letterBefore) {
            if (digitsStart >= 2 && IsAlnum(d[digitsStart - 2].unicode()))
                whole = false;
            start = digitsStart - 1;
            chain.append(d[start]);
        }
        chain.append(QStringView(d + digitsStart, p - digitsStart));
        // A letter that runs on into a word ends the chain and spoils it.
        const auto takeLetterAfter = [&] {
            if (p < n && IsLetter(d[p].unicode())) {
                if (p + 1 < n && IsAlnum(d[p + 1].unicode()))
                    return false;
                chain.append(d[p++]);
            }
            return true;
        };
        bool open = takeLetterAfter();
        while (open && p < n && d[p] == u'-') {
            qsizetype q = p + 1;
            while (q < n && IsLabelBlank(d[q].unicode()))
                ++q;
            if (q >= n || !IsAsciiDigit(d[q].unicode()))
                break;
            const qsizetype end = DigitsEnd(d, n, q);
            chain.append(u'-');
            chain.append(QStringView(d + q, end - q));
            p = end;
            open = takeLetterAfter();
        }
        if (!open) {
            whole = false;
        } else if (p < n && IsPrime(d[p].unicode())) {
            chain.append(u'\'');
            ++p;
            if (p < n && IsAlnum(d[p].unicode()))
                whole = false;
        }
        if (whole) {
            const int id = m_ids.value(chain, -1);
            if (id >= 0)
                onOccurrence(Occurrence{start, p - start, id, start > 0 && d[start - 1] == u'图'});
        }
        // The chain's later digit runs never start a chain of their own.
        i = p;
    }
}

std::vector<CompoundLabels::Occurrence> CompoundLabels::occurrences(QStringView text) const
{
    std::vector<Occurrence> out;
    scan(text, [&out](const Occurrence& o) { out.push_back(o); });
    return out;
}

QString LetterLabelPattern(QStringView name, QStringView letters)
{
    // A name that compiles on its own has balanced parentheses, so the group
    // holds it whole; "\E" ends a "\Q" the name may leave open (and is
    // ignored otherwise); "\K" leaves the name out of the match.
    return QStringLiteral("(?:") + name.toString() + QStringLiteral("\\E)\\K") + letters.toString()
           + QStringLiteral("(?![A-Za-z0-9])");
}

std::vector<Match> LetterLabelOccurrences(QStringView text, QStringView name, QStringView letters,
                                          ScanDeadline deadline)
{
    // Compile the name alone first, so that a faulty name fails with its own
    // error offset and a name such as 「a)(b」 never pairs up with the group.
    const Regex nameAlone(name.toString());
    const Regex pattern(LetterLabelPattern(name, letters));
    std::vector<Match> matches;
    pattern.scan(
        text,
        [&](const Match& m) {
            matches.push_back(m);
            return true;
        },
        deadline);
    return matches;
}

}  // namespace vorlane
