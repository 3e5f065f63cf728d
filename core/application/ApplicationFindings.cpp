/*
 * Checks the parts of a patent application against one another. FindApplicationFindings reads the
 * claims once and runs the claim-support and summary-coverage checks when claims and description
 * both exist. It checks the abstract when there is one, and the figures when description and
 * drawings both exist. Every check reports into one FindingCollector capped per kind, and each
 * finding is then tagged with the part holding its first place. LegendLabels maps labels to legend
 * names, ReadSigns finds reference signs with the names before them, and adjacent-letter pair
 * shares judge whether a claim feature is written in the summary.
 */
#include "core/application/ApplicationFindings.h"

#include "core/drafts/Generators.h"
#include "core/findings/ClaimStructure.h"
#include "core/findings/ClaimTerms.h"
#include "core/findings/FindingCollector.h"
#include "core/findings/Labels.h"
#include "core/text/CharClass.h"
#include "core/text/Headings.h"
#include "core/text/Labels.h"
#include "core/text/LiteralCounting.h"
#include "core/text/Names.h"
#include "core/text/TextOps.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace vorlane {

namespace {

using findings::FindingCollector;

// Features below this many name letters are too short to tell.
constexpr qsizetype MinFeatureLetters = 4;
// A feature is missing when fewer of its letter pairs than this share occur
// in the summary, and present from the second share on; between the two the
// reading is unsure and nothing is said.
constexpr double MissingBelow = 0.5;

// Canonical label to trimmed legend name; the label lookup that ReadTextLabel is given while signs
// are read.
class LegendLabels final : public findings::LabelLookup {
public:
    // The first row with a given canonical label wins; later duplicates and rows whose label
    // canonicalises to empty are skipped.
    explicit LegendLabels(const LegendTable& legend)
    {
        for (const LegendEntry& row : legend) {
            const QString label = CanonicalLabel(TrimView(row.numeral));
            if (!label.isEmpty() && !m_names.contains(label))
                m_names.insert(label, TrimView(row.name).toString());
        }
    }
    bool contains(QStringView label) const override { return m_names.contains(label.toString()); }
    // Returns a pointer into the hash, which nothing changes after construction, so it stays valid
    // as long as this object lives.
    const QString* nameOf(const QString& label) const
    {
        const auto it = m_names.constFind(label);
        return it == m_names.constEnd() ? nullptr : &it.value();
    }
    // True when no row gave a non-empty label, even if the legend itself has rows.
    bool isEmpty() const { return m_names.isEmpty(); }

private:
    QHash<QString, QString> m_names;
};

// One reference sign of a text: its label, the name before it and where
// they stand (0-based in the text).
struct Sign {
    QString label;
    QString name;
    // Where the name starts; end is the index just past the label.
    qsizetype nameBegin = 0;
    qsizetype end = 0;
};

// Skips blanks backwards from end, reads the run before them and strips a leading verb. A name
// under two units yields an empty string and leaves begin untouched, so begin is meaningful only
// on success.
QString NameBefore(QStringView text, qsizetype end, qsizetype& begin)
{
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    const BackRun run = ReadBackRun(text, end);
    const QStringView name = WithoutLeadingVerb(NameOfRun(run.view()));
    if (name.size() < 2)
        return {};
    begin = run.startOfLast(static_cast<int>(name.size()));
    return name.toString();
}

// The signs of [begin, end) of `text` in both forms: 「底座（1）」 and 「底座1」.
std::vector<Sign> ReadSigns(QStringView text, qsizetype begin, qsizetype end, const LegendLabels& legend)
{
    std::vector<Sign> signs;
    for (qsizetype k = begin; k < end; ++k) {
        const QChar c = text[k];
        // Bracket form. When the label is a sign, the scan jumps past it whether or not a name was
        // found before it.
        if (c == u'（') {
            const findings::BracketLabel sign = findings::ReadBracketLabel(text, k, true);
            if (!sign.isSign)
                continue;
            Sign s{sign.label.view().toString(), {}, k, sign.end};
            s.name = NameBefore(text, k, s.nameBegin);
            if (!s.name.isEmpty())
                signs.push_back(std::move(s));
            k = sign.end - 1;
            continue;
        }
        // Bare form: the digit must start its run and follow a Han unit other than 图, so 「图3」 is
        // never read as a sign.
        if (!IsAsciiDigit(c) || k == 0 || IsAsciiDigit(text[k - 1]) || !IsHanUnit(text[k - 1]) || text[k - 1] == u'图')
            continue;
        const findings::TextLabel label = findings::ReadTextLabel(text, k, true, true, legend);
        if (!label.isSign) {
            // Skips the rest of the digit run so its inner digits are not tried as new signs.
            while (k + 1 < end && IsAsciiDigit(text[k + 1]))
                ++k;
            continue;
        }
        Sign s{label.label.view().toString(), {}, k, label.end};
        s.name = NameBefore(text, k, s.nameBegin);
        if (!s.name.isEmpty())
            signs.push_back(std::move(s));
        k = label.end - 1;
    }
    return signs;
}

// Either name ending with the other counts, so 「固定底座」 matches 「底座」 but 「底座板」 does not.
bool SameName(QStringView a, QStringView b)
{
    return a.endsWith(b) || b.endsWith(a);
}

// The name letters of `text`, the rest left out, and without 所述, which a
// summary drops as often as it keeps: what two wordings of one feature
// share.
QString LettersOf(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (IsNameLetter(c))
            out.append(c);
    }
    // Removed after filtering, so a 所述 split by a blank or a mark is removed as well.
    out.remove(QStringLiteral("所述"));
    return out;
}

// `text` without the blanks a removed reference sign leaves between
// ideographs (「所述足垫  内嵌有」).
QString WithoutGaps(QStringView text)
{
    QString out;
    for (qsizetype k = 0; k < text.size(); ++k) {
        // Blanks are dropped only when a Han unit lies on both sides. Blanks beside Latin letters,
        // digits or marks, and leading blanks, stay.
        if (IsBlank(text[k]) && !out.isEmpty() && IsHanUnit(out.back())) {
            qsizetype next = k;
            while (next < text.size() && IsBlank(text[next]))
                ++next;
            if (next < text.size() && IsHanUnit(text[next])) {
                k = next - 1;
                continue;
            }
        }
        out.append(text[k]);
    }
    return out;
}

QSet<quint32> PairsOf(QStringView letters)
{
    QSet<quint32> pairs;
    pairs.reserve(letters.size());
    // Each adjacent pair is packed into 32 bits, with the first unit in the high half. A set of n
    // letters holds at most n − 1 pairs, and repeats collapse.
    for (qsizetype k = 1; k < letters.size(); ++k)
        pairs.insert((quint32(letters[k - 1].unicode()) << 16) | letters[k].unicode());
    return pairs;
}

double PairShare(QStringView letters, const QSet<quint32>& pairs)
{
    // Too short to judge, so it counts as present.
    if (letters.size() < 2)
        return 1.0;
    int found = 0;
    for (qsizetype k = 1; k < letters.size(); ++k)
        found += pairs.contains((quint32(letters[k - 1].unicode()) << 16) | letters[k].unicode()) ? 1 : 0;
    // With letters ABCD (pairs AB, BC, CD), a summary holding AB and CD gives 2/3. That is not
    // below MissingBelow, so the feature is not missing.
    return double(found) / double(letters.size() - 1);
}

// The body of the section of `description` (a part span) that a heading
// line of `section` opens: from after that line to the next section
// heading; [0, 0) when there is none.
std::pair<qsizetype, qsizetype> SectionBody(QStringView text, const PartSpan& description, Section section)
{
    qsizetype begin = -1;
    for (qsizetype i = description.begin; i < description.end;) {
        qsizetype e = i;
        while (e < description.end && text[e] != u'\r' && text[e] != u'\n')
            ++e;
        const std::optional<Section> heading = SectionOfHeadingLine(text.sliced(i, e - i));
        // Once the wanted heading is found, any later heading line, of whatever section, ends the
        // body at that line's start.
        if (begin >= 0 && heading)
            return {begin, i};
        qsizetype next = e;
        // Consumes at most two break units, that is one CR LF, so a following empty line is read
        // as a line of its own.
        while (next < description.end && (text[next] == u'\r' || text[next] == u'\n') && next - e < 2)
            ++next;
        // The body starts after the heading line's break. A matching heading directly followed by
        // another heading gives an empty body.
        if (begin < 0 && heading == section)
            begin = next;
        // Always advances, even at the span's end where no break follows.
        i = next > e ? next : e + 1;
    }
    // Callers treat end <= begin as no section. A matching heading with no later heading runs to
    // the description's end.
    return begin < 0 ? std::pair<qsizetype, qsizetype>{0, 0} : std::pair<qsizetype, qsizetype>{begin, description.end};
}

// A term the claims introduce (ReadIntroducedTerms, ReadSignedTerms): where
// its name first stands in the claims' text and the label of its first
// sign, empty for none.
struct ClaimTerm {
    // Offsets into the claims text, not the whole text.
    qsizetype begin = 0;
    qsizetype end = 0;
    QString label;
};

std::vector<ClaimTerm> ClaimTermsOf(QStringView claimsText, const findings::ClaimSet& set)
{
    std::vector<findings::Span> introduced;
    for (const findings::Claim& claim : set.all())
        findings::ReadIntroducedTerms(claimsText, claim.text, introduced);
    std::vector<findings::SignedTerm> withSigns;
    // Signed terms are read over the whole claims text, not claim by claim as the introduced terms
    // are.
    findings::ReadSignedTerms(claimsText, {0, claimsText.size()}, withSigns);
    std::vector<ClaimTerm> all;
    all.reserve(introduced.size() + withSigns.size());
    for (const findings::Span& t : introduced)
        all.push_back({t.begin, t.end, {}});
    for (findings::SignedTerm& t : withSigns)
        all.push_back({t.name.begin, t.name.end, std::move(t.label)});
    // The sort is stable, so at an equal start an introduced term, pushed first, stays ahead of a
    // signed one.
    std::stable_sort(all.begin(), all.end(), [](const ClaimTerm& a, const ClaimTerm& b) { return a.begin < b.begin; });
    // Each name once, at its first place, with the label of its first sign.
    std::vector<ClaimTerm> terms;
    // Keyed by the name's wording, so the same words at two places count as one term.
    QHash<QStringView, size_t> seen;
    seen.reserve(static_cast<qsizetype>(all.size()));
    for (ClaimTerm& t : all) {
        const QStringView name = claimsText.sliced(t.begin, t.end - t.begin);
        const auto it = seen.constFind(name);
        if (it == seen.constEnd()) {
            seen.insert(name, terms.size());
            terms.push_back(std::move(t));
        } else if (terms[it.value()].label.isEmpty() && !t.label.isEmpty()) {
            terms[it.value()].label = std::move(t.label);
        }
    }
    return terms;
}

void ClaimSupport(QStringView text, const PartSpan& claims, const findings::ClaimSet& set, const PartSpan& description,
                  const LegendLabels& legend, FindingCollector& out)
{
    const QStringView claimsText = text.sliced(claims.begin, claims.end - claims.begin);
    const std::vector<ClaimTerm> terms = ClaimTermsOf(claimsText, set);
    if (terms.empty())
        return;
    const auto nameOf = [&](const ClaimTerm& t) { return claimsText.sliced(t.begin, t.end - t.begin); };
    // The names the description gives each label the legend does not hold
    // and a claim's sign has.
    QSet<QString> unnamed;
    for (const ClaimTerm& t : terms) {
        // Only labels the legend lacks are compared with the description's naming; a term whose
        // label is in the legend skips that comparison.
        if (!t.label.isEmpty() && !legend.nameOf(t.label))
            unnamed.insert(t.label);
    }
    QHash<QString, QStringList> described;
    if (!unnamed.isEmpty()) {
        // Reads from the part's body to its end. The names found for each label are kept distinct,
        // in first-seen order.
        for (const Sign& s : ReadSigns(text, description.body, description.end, legend)) {
            if (!unnamed.contains(s.label))
                continue;
            QStringList& names = described[s.label];
            if (!names.contains(s.name))
                names.append(s.name);
        }
    }
    // Which terms the description uses: all counted in one pass.
    std::vector<QStringView> names;
    names.reserve(terms.size());
    for (const ClaimTerm& t : terms)
        names.push_back(nameOf(t));
    // uses[t] lines up with names[t] and so with terms[t].
    const std::vector<int> uses =
        CountLiterals(text.sliced(description.body, description.end - description.body), names);
    for (size_t t = 0; t < terms.size(); ++t) {
        const ClaimTerm& term = terms[t];
        const QString name = names[t].toString();
        const qsizetype at = claims.begin + term.begin;
        const qsizetype length = term.end - term.begin;
        const auto namedIt = described.constFind(term.label);
        // A claim 「支架（5）」 where the description writes only 「底板5」 is reported. 「安装支架5」 passes
        // through SameName. After this report the term gets no second, unused-name finding.
        if (!term.label.isEmpty() && namedIt != described.constEnd()) {
            const QStringList& descNames = namedIt.value();
            const bool same =
                std::any_of(descNames.begin(), descNames.end(), [&](const QString& d) { return SameName(d, name); });
            if (!same) {
                out.add(FindingKind::ClaimSupport, term.label, name, descNames.join(u'、'),
                        QStringLiteral("权利要求中标号%1称为「%2」，说明书中称为「%3」")
                            .arg(term.label, name, descNames.join(u'、')),
                        at, length);
                continue;
            }
        }
        // A single literal use anywhere in the description body is enough.
        if (uses[t] > 0)
            continue;
        out.add(FindingKind::ClaimSupport, {}, name, {},
                QStringLiteral("权利要求中的「%1」在说明书中没有出现，可能得不到说明书的支持").arg(name), at, length);
    }
}

void SummaryCoverage(QStringView text, const PartSpan& claims, const findings::ClaimSet& set,
                     const PartSpan& description, FindingCollector& out)
{
    const auto [begin, end] = SectionBody(text, description, Section::Summary);
    if (end <= begin)
        return;
    const QString summaryLetters = LettersOf(text.sliced(begin, end - begin));
    const QSet<quint32> pairs = PairsOf(summaryLetters);
    const QStringView claimsText = text.sliced(claims.begin, claims.end - claims.begin);
    for (const findings::Claim& claim : set.all()) {
        // Only claims that are neither dependent nor have references, as the ClaimSet reads them,
        // are compared with the summary.
        if (claim.dependent || set.hasReferences(claim))
            continue;
        // The claim is run through GenerateSummary as a one-claim text headed 1., so it gets the
        // same numeral and keyword removal as a drafted summary.
        const QString sentence =
            QStringLiteral("1.")
            + TrimView(claimsText.sliced(claim.text.begin, claim.text.end - claim.text.begin)).toString();
        const QString drafted = GenerateSummary(sentence);
        QStringList missing;
        qsizetype from = 0;
        // Runs to k == size so the last feature counts even without closing punctuation.
        for (qsizetype k = 0; k <= drafted.size(); ++k) {
            const bool cut = k == drafted.size() || QStringView(u"，；：。,;:\r\n").contains(drafted[k]);
            if (!cut)
                continue;
            const QStringView feature = TrimView(QStringView(drafted).sliced(from, k - from));
            from = k + 1;
            const QString letters = LettersOf(feature);
            // A feature written in the summary as it stands shares all its
            // pairs.
            if (letters.size() >= MinFeatureLetters && PairShare(letters, pairs) < MissingBelow)
                missing.append(WithoutGaps(feature));
        }
        if (missing.isEmpty())
            continue;
        const QString number = QString::number(claim.number);
        // Placed on the claim's number in the whole text.
        out.add(FindingKind::SummaryCoverage, number, missing.join(u'；'), {},
                QStringLiteral("独立权利要求%1的特征在发明内容中没有写到：%2").arg(number, missing.join(u'；')),
                claims.begin + claim.numberSpan.begin, claim.numberSpan.end - claim.numberSpan.begin);
    }
}

void AbstractFindings(QStringView text, const PartSpan& abstract, const LegendLabels& legend, FindingCollector& out)
{
    int letters = 0;
    qsizetype over = -1;
    for (qsizetype k = abstract.body; k < abstract.end; ++k) {
        // Blanks and breaks are not counted, and low surrogates are skipped so a surrogate pair
        // counts as one letter.
        if (IsBlank(text[k]) || IsLineBreak(text[k]) || text[k].isLowSurrogate())
            continue;
        // over is the index of letter AbstractLimit + 1, the first letter past the limit. The
        // total count keeps running for the message.
        if (++letters == AbstractLimit + 1)
            over = k;
    }
    if (over >= 0) {
        // The finding spans from that letter to the end of its line.
        qsizetype lineEnd = over;
        while (lineEnd < abstract.end && !IsLineBreak(text[lineEnd]))
            ++lineEnd;
        out.add(FindingKind::Abstract, QString::number(letters), {}, QString::number(AbstractLimit),
                QStringLiteral("摘要的文字部分有%1字，超过%2字").arg(letters).arg(AbstractLimit), over, lineEnd - over);
    }
    // The sign checks need a legend; the length check above does not.
    if (legend.isEmpty())
        return;
    for (const Sign& s : ReadSigns(text, abstract.body, abstract.end, legend)) {
        const QString* name = legend.nameOf(s.label);
        if (!name) {
            out.add(FindingKind::Abstract, s.label, s.name, {},
                    QStringLiteral("摘要中的标号%1（%2）在图例说明中没有").arg(s.label, s.name), s.nameBegin,
                    s.end - s.nameBegin);
        } else if (!name->isEmpty() && !SameName(s.name, *name) && !NameEndsAt(text, s.end, *name)) {
            out.add(FindingKind::Abstract, s.label, s.name, *name,
                    QStringLiteral("摘要中标号%1写作「%2」，图例说明为「%3」").arg(s.label, s.name, *name), s.nameBegin,
                    s.end - s.nameBegin);
        }
    }
}

// The figures 图N of [begin, end): the number with its letter (3a), and where
// 图 stands.
std::vector<std::pair<QString, qsizetype>> FiguresIn(QStringView text, qsizetype begin, qsizetype end,
                                                     bool lineStartsOnly)
{
    std::vector<std::pair<QString, qsizetype>> figures;
    // Stays true while only blanks, brackets, # and digits precede on the line, so a paragraph
    // number such as [0012] does not end the line's start.
    bool lineStart = true;
    for (qsizetype k = begin; k < end; ++k) {
        const QChar c = text[k];
        if (IsLineBreak(c)) {
            lineStart = true;
            continue;
        }
        if (c != u'图') {
            // Paragraph numbers, marks and blanks keep a line's start.
            if (!(IsBlank(c) || c == u'[' || c == u']' || c == u'【' || c == u'】' || c == u'#' || IsAsciiDigit(c)))
                lineStart = false;
            continue;
        }
        const bool atStart = lineStart;
        lineStart = false;
        qsizetype e = k + 1;
        while (e < end && IsAsciiDigit(text[e]))
            ++e;
        // 图 without digits is skipped. With lineStartsOnly, only figures that open their line are
        // taken.
        if (e == k + 1 || (lineStartsOnly && !atStart))
            continue;
        // One trailing Latin letter is kept only when no second letter follows: 「图3a」 gives 3a,
        // but 「图3ab」 gives 3.
        if (e < end && IsLatinLetter(text[e]) && !(e + 1 < end && IsLatinLetter(text[e + 1])))
            ++e;
        figures.emplace_back(text.sliced(k + 1, e - k - 1).toString(), k);
        k = e - 1;
    }
    return figures;
}

void FiguresNotDrawn(QStringView text, const PartSpan& description, const PartSpan& drawings, FindingCollector& out)
{
    const auto [begin, end] = SectionBody(text, description, Section::Drawings);
    if (end <= begin)
        return;
    QSet<QString> drawn;
    for (const auto& figure : FiguresIn(text, drawings.body, drawings.end, false))
        drawn.insert(figure.first);
    // A drawings part with no 图N at all yields no findings.
    if (drawn.isEmpty())
        return;
    for (const auto& [figure, at] : FiguresIn(text, begin, end, true)) {
        // A figure also passes when it is drawn with its last character dropped, so 3a passes when
        // 3 is drawn.
        if (drawn.contains(figure) || drawn.contains(figure.left(figure.size() - 1)))
            continue;
        // The length covers 图 plus the figure text.
        out.add(FindingKind::FigureNotDrawn, figure, QStringLiteral("图") + figure, {},
                QStringLiteral("附图说明中的图%1在说明书附图中没有").arg(figure), at, 1 + figure.size());
    }
}

DocumentPart PartAt(const ApplicationParts& parts, TextIndex index)
{
    for (const PartSpan& span : parts.parts) {
        // Tests index − 1 against each half-open span. The first span holding it wins, and none
        // gives Whole.
        if (index - 1 >= span.begin && index - 1 < span.end)
            return span.part;
    }
    return DocumentPart::Whole;
}

}  // namespace

FindingsResult FindApplicationFindings(QStringView text, const ApplicationParts& parts, const LegendTable& legend,
                                       int limitPerKind)
{
    // One collector for every check, so the per-kind limit and truncation apply across all of
    // them.
    FindingCollector out(text, limitPerKind);
    const LegendLabels labels(legend);
    const PartSpan* claims = parts.find(DocumentPart::Claims);
    const PartSpan* description = parts.find(DocumentPart::Description);
    const PartSpan* abstract = parts.find(DocumentPart::Abstract);
    const PartSpan* drawings = parts.find(DocumentPart::Drawings);
    if (claims && description) {
        // Claims are read once and shared by the support and coverage checks.
        const findings::ClaimSet set = findings::ReadClaims(text.sliced(claims->begin, claims->end - claims->begin));
        ClaimSupport(text, *claims, set, *description, labels, out);
        SummaryCoverage(text, *claims, set, *description, out);
    }
    if (abstract)
        AbstractFindings(text, *abstract, labels, out);
    if (description && drawings)
        FiguresNotDrawn(text, *description, *drawings, out);
    FindingsResult result;
    result.findings = out.take();
    result.truncated = out.fullKinds();
    // Parts are set only after collection, from each finding's first place. A finding with no
    // places keeps its default part.
    for (Finding& f : result.findings) {
        if (!f.places.empty())
            f.part = PartAt(parts, f.places.front().index);
    }
    return result;
}

}  // namespace vorlane
