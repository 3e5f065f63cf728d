/*
 * Checks the numeral–name pairs of a text against the legend and infers names for labels that no
 * row holds. The readers at the end find each reference sign and call addSign or addLetter in text
 * order. These calls report wrong names and wrong numerals at once, and queue the signs of labels
 * no row holds in m_unknown. finish() must come after the last sign: it groups the queued places
 * by label, settles each label's name and reports the places that disagree. Names met are interned
 * in m_names after the legend's own, so an id below legend.nameCount() is a legend name.
 */
#include "core/findings/PairFindings.h"

#include "core/findings/Labels.h"
#include "core/findings/NameRules.h"
#include "core/text/CharClass.h"
#include "core/text/Labels.h"
#include "core/text/Numbers.h"
#include "core/text/ParagraphNumbers.h"
#include "core/text/TextOps.h"

#include <QHash>

#include <algorithm>
#include <tuple>

namespace vorlane::findings {

namespace {

// Room for the legend names ending before one sign. Hits come shortest first, so any past the
// eighth (the longest ones) are not seen.
constexpr int MaxHits = 8;

QString Quoted(const QString& s)
{
    return u'“' + s + u'”';
}

QString JoinedLabels(const LegendIndex& legend, const std::vector<int>& labelIds)
{
    QString out;
    for (const int id : labelIds) {
        if (!out.isEmpty())
            out.append(u'、');
        out.append(legend.label(id));
    }
    return out;
}

}  // namespace

PairFindings::PairFindings(QStringView text, DocumentMode mode, const LegendIndex& legend, FindingCollector& out)
    : m_text(text), m_mode(mode), m_legend(legend), m_out(out)
{
    // The legend's names take ids 0..nameCount()-1 in legend order, so ids match the legend's, and
    // nameId() appends after them.
    m_names.reserve(static_cast<size_t>(legend.nameCount()));
    for (int id = 0; id < legend.nameCount(); ++id) {
        m_names.push_back(legend.name(id));
        m_nameIds.insert(m_names.back(), id);
    }
}

int PairFindings::nameId(QStringView name)
{
    const auto it = m_nameIds.constFind(name);
    if (it != m_nameIds.constEnd())
        return *it;
    const int id = static_cast<int>(m_names.size());
    m_names.push_back(name.toString());
    m_nameIds.insert(m_names.back(), id);
    return id;
}

QString PairFindings::writtenForm(const QString& name, QStringView label) const
{
    // For example, name 芯片 with label 12 reads 「芯片（12）」 in claims and 「芯片12」 otherwise.
    return m_mode == DocumentMode::Claims ? name + u'（' + label.toString() + u'）' : name + label.toString();
}

void PairFindings::wrongName(QStringView label, int labelId, const QString& name, bool otherRow, qsizetype begin,
                             qsizetype end)
{
    // The label's first listed name is quoted as the expected one.
    const QString expected = m_legend.name(m_legend.namesOfLabel(labelId).front());
    const QString numeral = label.toString();
    QString message = QStringLiteral("标号") + numeral + QStringLiteral("在图例说明中为") + Quoted(expected)
                      + QStringLiteral("，此处写作") + Quoted(writtenForm(name, label));
    if (otherRow) {
        // The name written belongs to another row.
        for (int id = 0; id < m_legend.nameCount(); ++id) {
            if (m_legend.name(id) == name) {
                message += QStringLiteral("（") + Quoted(name) + QStringLiteral("的标号为")
                           + JoinedLabels(m_legend, m_legend.labelsOfName(id)) + QStringLiteral("）");
                break;
            }
        }
    }
    m_out.add(FindingKind::WrongName, numeral, name, expected, message, begin, end - begin);
}

PairFindings::WrittenName PairFindings::addSign(QStringView label, qsizetype nameEnd, qsizetype signEnd)
{
    const int labelId = m_legend.labelId(label);
    if (labelId >= 0) {
        // The common case first: the row's own name is written.
        const LegendIndex::FirstName& first = m_legend.firstNameOfLabel(labelId);
        // Begin is nameEnd minus the name's length; for example, 5 units ending at 20 begin at 15.
        if (NameEndsAt(m_text, nameEnd, first.name))
            return {first.id, nameEnd - first.name.size()};
    }
    NameTrie::Hit hits[MaxHits];
    const int hitCount =
        m_legend.isEmpty() ? 0 : m_legend.backwardNames().namesEndingAt(m_text, nameEnd, hits, MaxHits);
    // Any legend name ending here that the row holds is accepted, the shortest first, before
    // anything is reported.
    if (labelId >= 0) {
        for (int k = 0; k < hitCount; ++k) {
            if (m_legend.nameHasLabel(hits[k].id, labelId))
                return {hits[k].id, hits[k].begin};
        }
    }

    const BackRun run = ReadBackRun(m_text, nameEnd);
    const QStringView candidate = NameOfRun(run.view());
    const qsizetype candidateBegin =
        candidate.isEmpty() ? nameEnd : run.startOfLast(static_cast<int>(candidate.size()));
    const NameTrie::Hit* longest = hitCount > 0 ? &hits[hitCount - 1] : nullptr;
    // The name written: the longest legend name, or a longer name around it.
    WrittenName written;
    // A longer run ending in the longest legend name wins over it and gets an id of its own, e.g.
    // 「编码器芯片」 over a legend 「芯片」. With neither, written.name stays -1.
    if (longest
        && !(candidate.size() > m_legend.name(longest->id).size() && candidate.endsWith(m_legend.name(longest->id))))
        written = {longest->id, longest->begin};
    else if (!candidate.isEmpty())
        written = {nameId(candidate), candidateBegin};

    if (labelId >= 0) {
        // A legend name ends here, but none of this row's, or the loop above would have returned.
        // So it is reported; otherRow holds exactly when the written name is a legend name.
        if (longest) {
            wrongName(label, labelId, m_names[static_cast<size_t>(written.name)], written.name < m_legend.nameCount(),
                      written.begin, signEnd);
            return written;
        }
        if (candidate.isEmpty())
            return written;
        // A short form of the row's name (「芯片」 for 「编码器芯片」) is no
        // error, nor is a verb before it (「靠近编码器芯片」).
        const QStringView bare = WithoutLeadingVerb(candidate);
        for (const int nameId : m_legend.namesOfLabel(labelId)) {
            if (m_legend.name(nameId).endsWith(candidate) || m_legend.name(nameId).endsWith(bare))
                return written;
        }
        // The finding starts after the stripped verb: a candidate of 7 units whose bare form has 5
        // begins 2 units later.
        const qsizetype begin = candidateBegin + (candidate.size() - bare.size());
        wrongName(label, labelId, bare.toString(), false, begin, signEnd);
        return written;
    }

    // A legend name with a numeral no row holds, a verb before it or not
    // (「旋入套筒75」): a wrong numeral of that name.
    if (longest && !candidate.isEmpty() && WithoutLeadingVerb(candidate).size() <= m_legend.name(longest->id).size()) {
        // Reached only when no row holds the label. The legend name hit counts as written with a
        // wrong numeral when the candidate, less a leading verb, is no longer than it. The finding
        // runs from that name to the sign's end.
        const QString& name = m_legend.name(longest->id);
        const QString numeral = label.toString();
        const QString expected = JoinedLabels(m_legend, m_legend.labelsOfName(longest->id));
        const QString message = Quoted(name) + QStringLiteral("在图例说明中的标号为") + expected
                                + QStringLiteral("，此处写作") + Quoted(writtenForm(name, label));
        m_out.add(FindingKind::WrongNumeral, numeral, name, expected, message, longest->begin,
                  signEnd - longest->begin);
        return written;
    }
    // Everything else waits for finish(). An empty name is kept here but skipped there.
    Unknown unknown;
    unknown.label = label.toString();
    unknown.end = signEnd;
    unknown.name = candidate.toString();
    unknown.begin = candidateBegin;
    m_unknown.push_back(std::move(unknown));
    return written;
}

void PairFindings::addLetter(QStringView label, qsizetype nameEnd, qsizetype signEnd)
{
    const int labelId = m_legend.labelId(label);
    if (labelId < 0)
        return;
    NameTrie::Hit hits[MaxHits];
    const int hitCount = m_legend.backwardNames().namesEndingAt(m_text, nameEnd, hits, MaxHits);
    // When no legend name ends before the letter, nothing is reported.
    if (hitCount == 0)
        return;
    for (int k = 0; k < hitCount; ++k) {
        if (m_legend.nameHasLabel(hits[k].id, labelId))
            return;
    }
    // As in addSign, the longest hit stands as the name written.
    const NameTrie::Hit& longest = hits[hitCount - 1];
    wrongName(label, labelId, m_legend.name(longest.id), true, longest.begin, signEnd);
}

void PairFindings::finish()
{
    // The places of each label, in text order.
    QHash<QString, std::vector<int>> byLabel;
    std::vector<QString> order;
    // Places without a name take no part. order keeps each label's first appearance, so labels are
    // settled and reported in text order.
    for (size_t k = 0; k < m_unknown.size(); ++k) {
        const Unknown& u = m_unknown[k];
        if (u.name.isEmpty())
            continue;
        auto it = byLabel.find(u.label);
        if (it == byLabel.end()) {
            it = byLabel.insert(u.label, {});
            order.push_back(u.label);
        }
        it->push_back(static_cast<int>(k));
    }

    // Each label's name: the longest name that most of its places end with,
    // and as its full form the commonest name written among those.
    struct Inferred {
        QString label;
        QString name;
        std::vector<int> places;
        int agreeing = 0;
    };
    std::vector<Inferred> inferred;
    for (const QString& label : order) {
        const std::vector<int>& places = byLabel[label];
        const int total = static_cast<int>(places.size());
        QHash<QStringView, int> ends;
        for (const int k : places) {
            const QString& name = m_unknown[static_cast<size_t>(k)].name;
            // ends counts, for each suffix of two or more units, the places whose name ends with
            // it; each name adds each of its suffixes once.
            for (qsizetype len = 2; len <= name.size(); ++len)
                ++ends[QStringView(name).last(len)];
        }
        // Ranked by: held by a majority, then (majority) length and count or
        // (no majority) count and length; the first seen wins a tie.
        const auto rank = [total](QStringView end, int count) {
            // A strict majority is needed: 2 places out of 4 are not one.
            const bool majority = 2 * count > total;
            return std::make_tuple(majority, majority ? end.size() : count, majority ? count : end.size());
        };
        QStringView common;
        // Any suffix seen beats the start rank (false, 0, 0). So common stays empty only when
        // every name has a single unit, and then every name ends with it.
        auto best = rank(common, 0);
        for (const int k : places) {
            const QString& name = m_unknown[static_cast<size_t>(k)].name;
            // Example: places 第一齿轮, 第二齿轮 and 齿轮 (total 3) count 齿轮 three times, a majority, and
            // each longer suffix once, no majority, so 齿轮 wins. Longer suffixes are tried first,
            // and only a strictly higher rank replaces best.
            for (qsizetype len = name.size(); len >= 2; --len) {
                const QStringView end = QStringView(name).last(len);
                const auto r = rank(end, ends.value(end));
                if (r > best) {
                    best = r;
                    common = end;
                }
            }
        }
        QHash<QStringView, int> fullCounts;
        for (const int k : places) {
            const QString& name = m_unknown[static_cast<size_t>(k)].name;
            if (QStringView(name).endsWith(common))
                ++fullCounts[name];
        }
        // full is the commonest name ending with common, and the first in text order on a tie. In
        // the example each name counts 1, so 第一齿轮 becomes the label's name.
        QString full;
        int fullCount = 0;
        for (const int k : places) {
            const QString& name = m_unknown[static_cast<size_t>(k)].name;
            const int count = fullCounts.value(name);
            if (count > fullCount) {
                full = name;
                fullCount = count;
            }
        }
        // agreeing counts the places whose name does not conflict with the inferred one; it
        // decides which label keeps a shared name.
        int agreeing = 0;
        for (const int k : places) {
            if (!NamesConflict(m_unknown[static_cast<size_t>(k)].name, full))
                ++agreeing;
        }
        inferred.push_back(Inferred{label, full, places, agreeing});
    }

    // A name two labels carry: the label with more agreeing places keeps it
    // (the first one on a tie).
    QHash<QString, int> owner;
    for (size_t i = 0; i < inferred.size(); ++i) {
        auto it = owner.find(inferred[i].name);
        if (it == owner.end())
            owner.insert(inferred[i].name, static_cast<int>(i));
        else if (inferred[i].agreeing > inferred[static_cast<size_t>(*it)].agreeing)
            *it = static_cast<int>(i);
    }

    for (size_t i = 0; i < inferred.size(); ++i) {
        const Inferred& at = inferred[i];
        const int own = owner.value(at.name);
        for (const int k : at.places) {
            const Unknown& u = m_unknown[static_cast<size_t>(k)];
            const bool agrees = !NamesConflict(u.name, at.name);
            // Another label that carries this part's name, if any.
            int other = -1;
            QString name = u.name;
            // Two cases name another label as expected. One is a place that agrees with its
            // label's name when another label owns that name. The other is a conflicting place
            // whose own name is another label's inferred name.
            if (agrees && own != static_cast<int>(i)) {
                other = own;
                name = at.name;
            } else if (!agrees) {
                other = owner.value(u.name, -1);
                if (other == static_cast<int>(i))
                    other = -1;
            }
            if (other >= 0) {
                const QString& expected = inferred[static_cast<size_t>(other)].label;
                const QString message = Quoted(name) + QStringLiteral("在文中的标号为") + expected
                                        + QStringLiteral("，此处写作") + Quoted(writtenForm(u.name, u.label));
                m_out.add(FindingKind::NameTwoNumerals, u.label, name, expected, message, u.begin, u.end - u.begin);
            } else if (!agrees) {
                const QString message = QStringLiteral("标号") + u.label + QStringLiteral("在文中指") + Quoted(at.name)
                                        + QStringLiteral("，此处写作") + Quoted(writtenForm(u.name, u.label));
                m_out.add(FindingKind::NumeralTwoNames, u.label, u.name, at.name, message, u.begin, u.end - u.begin);
            }
        }
    }
}

void ReadDescriptionSigns(QStringView text, Span scope, bool skipParagraphNumbers, bool compoundLabels,
                          const LegendIndex& legend, PairFindings& pairs, const std::vector<qsizetype>* digitRuns)
{
    // Without a legend, compound forms may be labels. Letter labels are looked for only when the
    // legend has some.
    const bool compounds = legend.isEmpty() || legend.hasCompoundLabels();
    const bool letters = legend.hasLetterLabels();
    const QChar* d = text.data();
    const qsizetype last = scope.end;
    // The digit run at `start`: its sign, if it is one; returns where
    // reading goes on.
    const auto readDigits = [&](qsizetype start) {
        qsizetype end = start + 1;
        while (end < scope.end && IsAsciiDigit(d[end]))
            ++end;
        // A run at the text's start, after a non-ideograph, or after 图 is no sign.
        if (start == 0 || !IsHanUnit(d[start - 1]) || d[start - 1] == u'图')
            return end;
        if (skipParagraphNumbers && IsParagraphNumber(text, start, end - start))
            return end;
        // A run at the text's end, or one followed by a unit that may not follow a label, is a
        // plain digit sign. Otherwise ReadTextLabel decides.
        if (end >= text.size() || !MayFollowLabel(d[end])) {
            pairs.addSign(text.sliced(start, end - start), start, end);
            return end;
        }
        const TextLabel label = ReadTextLabel(text, start, compoundLabels, compounds, legend);
        if (label.isSign)
            pairs.addSign(label.label.view(), start, label.end);
        // Reading moves on at least one unit, so the scan always advances.
        return std::max(label.end, start + 1);
    };
    // Letter labels need the full scan below, so the runs are used only without them.
    if (digitRuns != nullptr && !letters) {
        // The check found the digit runs; only they can start a sign.
        qsizetype i = scope.begin;
        for (const qsizetype start : *digitRuns) {
            if (start >= last)
                break;
            // A run starting before i lies inside a sign already read and is passed over.
            if (start >= i)
                i = readDigits(start);
        }
        return;
    }
    qsizetype i = scope.begin;
    while (i < last) {
        // Straight to the next digit (or capital, when the legend has letter
        // labels): most of the text is neither.
        if (letters) {
            while (i < last && !IsAsciiDigit(d[i]) && !(d[i].unicode() >= u'A' && d[i].unicode() <= u'Z'))
                ++i;
        } else {
            while (i < last && !IsAsciiDigit(d[i]))
                ++i;
        }
        if (i >= last)
            break;
        if (IsAsciiDigit(d[i])) {
            i = readDigits(i);
            continue;
        }
        if (i > 0 && IsHanUnit(d[i - 1])) {
            qsizetype end = i + 1;
            // A prime after the capital belongs to the label, e.g. A′. A capital followed by a
            // Latin letter or digit is skipped.
            if (end < text.size() && IsPrime(d[end]))
                ++end;
            const bool alone = end >= text.size() || !IsLatinOrDigit(d[end]);
            if (alone)
                pairs.addLetter(vorlane::CanonicalLabel(text.sliced(i, end - i)), i, end);
            i = end;
            continue;
        }
        ++i;
    }
}

qsizetype ReadClaimSign(QStringView text, qsizetype open, qsizetype claimsBegin, bool compoundLabels,
                        PairFindings& pairs, std::vector<ClaimSign>& signs)
{
    qsizetype nameEnd = open;
    // Blanks between the name and 「（」 are passed over, but never back past claimsBegin.
    while (nameEnd > claimsBegin && IsBlank(text[nameEnd - 1]))
        --nameEnd;
    // The name must end in an ideograph; otherwise reading goes on one unit after the bracket.
    if (nameEnd == claimsBegin || !IsHanUnit(text[nameEnd - 1]))
        return open + 1;
    const BracketLabel label = ReadBracketLabel(text, open, compoundLabels);
    if (!label.isSign)
        return open + 1;
    const PairFindings::WrittenName name = pairs.addSign(label.label.view(), nameEnd, label.end);
    // With no name read, the sign's name begins where the blanks end.
    signs.push_back({name.name >= 0 ? name.begin : nameEnd, name.name});
    return label.end;
}

}  // namespace vorlane::findings
