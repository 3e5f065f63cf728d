#include "core/legend/Labels.h"

#include "core/text/CharClass.h"
#include "core/text/TextOps.h"

#include <algorithm>

namespace vorlane {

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
    LabelChain chain;
    qsizetype i = 0;
    while (i < n) {
        if (!IsAsciiDigit(d[i])) {
            ++i;
            continue;
        }
        const qsizetype digitsStart = i;
        const bool letterBefore = digitsStart > 0 && IsLatinLetter(d[digitsStart - 1]);
        qsizetype p = digitsStart;
        while (p < n && IsAsciiDigit(d[p]))
            ++p;
        // A run that no dash, letter or prime touches is a plain numeral.
        if (!letterBefore && (p >= n || !(IsDash(d[p]) || IsLatinLetter(d[p]) || IsPrime(d[p])))) {
            i = p;
            continue;
        }
        const qsizetype start = letterBefore ? digitsStart - 1 : digitsStart;
        ReadLabelChain(text, start, n, chain);
        const bool whole = !chain.runsOn && !(letterBefore && start > 0 && IsLatinOrDigit(d[start - 1]));
        if (whole) {
            const int id = m_ids.value(chain.canonical, -1);
            if (id >= 0)
                onOccurrence(Occurrence{start, chain.end() - start, id, start > 0 && d[start - 1] == u'图'});
        }
        // The chain's later digit runs never start a chain of their own.
        i = std::max(chain.end(), p);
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
