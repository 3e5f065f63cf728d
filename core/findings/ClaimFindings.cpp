#include "core/findings/ClaimFindings.h"

#include "core/findings/ClaimTerms.h"
#include "core/findings/Labels.h"
#include "core/findings/NameRules.h"
#include "core/findings/NameTrie.h"
#include "core/findings/SpareVector.h"
#include "core/text/Names.h"
#include "core/text/UnitSearch.h"

#include <QHash>
#include <QStringBuilder>

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace vorlane::findings {

namespace {

// Appends the decimal digits of a positive number.
void AppendNumber(QString& out, int number)
{
    char16_t digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char16_t>(u'0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (n > 0)
        out.append(QChar(digits[--n]));
}

QString ClaimName(int number)
{
    return QStringLiteral("权利要求") + QString::number(number);
}

// True when a claim names two or more claims in its references, valid or
// not; 「前述权利要求」 names every claim before it.
bool RefersToSeveral(const ClaimSet& claims, const Claim& claim, int index)
{
    int first = -1;
    for (const ClaimReference& ref : claims.references(claim)) {
        if (ref.allEarlier && index >= 2)
            return true;
        for (const int number : claims.numbers(ref)) {
            if (first < 0)
                first = number;
            else if (number != first)
                return true;
        }
    }
    return false;
}

}  // namespace

void FindClaimStructureFindings(QStringView text, const ClaimSet& claims, FindingCollector& out)
{
    Q_UNUSED(text)
    const std::vector<Claim>& all = claims.all();

    // Numbering.
    int due = 1;
    for (size_t k = 0; k < all.size(); ++k) {
        const Claim& claim = all[k];
        if (claim.number != due) {
            const QString written = QString::number(claim.number);
            QString message;
            if (k == 0)
                message = QStringLiteral("权利要求应从1开始编号，此处为") + written;
            else if (claim.number == all[k - 1].number)
                message =
                    QStringLiteral("权利要求编号") + written + QStringLiteral("重复，此处应为") + QString::number(due);
            else if (claim.number > due)
                message = QStringLiteral("缺少") + ClaimName(due)
                          + (claim.number > due + 1 ? QStringLiteral("至") + ClaimName(claim.number - 1) : QString())
                          + QStringLiteral("：") + ClaimName(due - 1) + QStringLiteral("之后是")
                          + ClaimName(claim.number);
            else
                message = QStringLiteral("权利要求编号不连续：") + ClaimName(due - 1) + QStringLiteral("之后是")
                          + ClaimName(claim.number) + QStringLiteral("，此处应为") + QString::number(due);
            out.add(FindingKind::ClaimNumbering, written, {}, QString::number(due), message, claim.numberSpan.begin,
                    claim.numberSpan.end - claim.numberSpan.begin);
        }
        due = claim.number + 1;
    }

    // References.
    for (size_t ci = 0; ci < all.size(); ++ci) {
        const Claim& claim = all[ci];
        for (const ClaimReference& ref : claims.references(claim)) {
            for (const int n : claims.numbers(ref)) {
                const int index = claims.indexOf(n);
                QString message;
                if (index < 0)
                    message =
                        ClaimName(claim.number) + QStringLiteral("引用的") + ClaimName(n) + QStringLiteral("不存在");
                else if (index == static_cast<int>(ci))
                    message = ClaimName(claim.number) + QStringLiteral("引用了它本身");
                else if (index > static_cast<int>(ci))
                    message = ClaimName(claim.number) + QStringLiteral("引用了在后的") + ClaimName(n)
                              + QStringLiteral("，只能引用在前的权利要求");
                else
                    continue;
                out.add(FindingKind::ClaimReference, QString::number(claim.number), QString::number(n), {}, message,
                        ref.span.begin, ref.span.end - ref.span.begin);
            }
        }
    }

    // Multiple dependent claims on multiple dependent claims.
    std::vector<char> multiple(all.size(), 0);
    for (size_t ci = 0; ci < all.size(); ++ci)
        multiple[ci] = static_cast<char>(all[ci].dependent && RefersToSeveral(claims, all[ci], static_cast<int>(ci)));
    for (size_t ci = 0; ci < all.size(); ++ci) {
        if (!multiple[ci])
            continue;
        QString bases;
        for (const int r : claims.valid(all[ci])) {
            if (!multiple[static_cast<size_t>(r)])
                continue;
            if (!bases.isEmpty())
                bases.append(u'、');
            bases.append(QString::number(all[static_cast<size_t>(r)].number));
        }
        if (bases.isEmpty())
            continue;
        const QString message = ClaimName(all[ci].number) + QStringLiteral("是多项从属权利要求，却引用了多项从属")
                                + QStringLiteral("权利要求") + bases
                                + QStringLiteral("：多项从属权利要求不得作为另一项多项从属权利要求的基础");
        const Span span = claims.references(all[ci]).front().span;
        out.add(FindingKind::MultipleDependency, QString::number(all[ci].number), bases, {}, message, span.begin,
                span.end - span.begin);
    }
}

namespace {

// 「权利要求3中的“所述支架”缺少引用基础：引用路径3→1上没有在前引入“支架”」, or for a
// claim without references 「…之前没有引入…」.
QString AntecedentMessage(const QString& claim, QStringView said, const QString& name, const QString& paths,
                          bool independent)
{
    if (independent)
        return QStringLiteral("权利要求") % claim % QStringLiteral("中的“") % said % name
               % QStringLiteral("”之前没有引入“") % name % u'”';
    return QStringLiteral("权利要求") % claim % QStringLiteral("中的“") % said % name
           % QStringLiteral("”缺少引用基础：引用路径") % paths % QStringLiteral("上没有在前引入“") % name % u'”';
}

// The antecedent check. Every name 「所述」 (「该」, 「上述」) may take is
// looked for once in every claim (a trie walk from each position), so that
// "does claim k hold X" costs a binary search. Then, name by name, the uses
// without a basis in their own claim are judged: at once when every
// independent claim before them holds the name (then every path does), else
// by a walk through their references that stops at the first path lacking
// it, remembering each claim's answer for that name. The paths of a finding
// are written only for the findings the kind's limit lets through.
class Antecedents final {
public:
    Antecedents(QStringView text, const ClaimSet& claims, const std::vector<QString>& names,
                const std::vector<ClaimSign>& signs, bool readTerms);
    void report(FindingCollector& out);

private:
    struct Mention {
        int name;
        qsizetype at;
        friend bool operator<(const Mention& a, const Mention& b)
        {
            return a.name != b.name ? a.name < b.name : a.at < b.at;
        }
    };
    enum class UseForm { Known, Unknown };
    struct Use {
        int claim;
        int name;         // -1: a wording that is no known name
        qsizetype begin;  // 「所述」
        qsizetype end;    // after the name (the wording as read)
        qsizetype nameBegin;
    };
    struct Interval {
        int first;
        int last;
    };
    using Slice = std::pair<size_t, size_t>;

    const Claim& claimAt(int c) const { return m_claims.all()[static_cast<size_t>(c)]; }
    std::span<const Interval> intervalsOf(int c) const
    {
        const Slice s = m_intervalSpan[static_cast<size_t>(c)];
        return std::span<const Interval>(m_intervals).subspan(s.first, s.second - s.first);
    }
    // The first occurrence of `name` in claim `c`, -1 when none.
    qsizetype firstOccurrence(int c, int name);
    // Claim `c`'s occurrences of every name, read once.
    Slice occurrences(int c);
    // True when `name` stands in claim `c` before `before`: a mention, or
    // however written (a short claim is searched, a long one read once).
    bool occursBefore(int c, int name, qsizetype before);
    void readUses(int c, std::vector<Use>& uses) const;
    // Marks the claims below `hi` for `name`, then judges its uses.
    // True when a known name's use has no basis on some path; leaves the
    // walk's state set for lackingPaths.
    bool lacks(const Use& use);
    // The wording of an unknown use: a near term introduced on its path, or
    // none introduced at all.
    void judgeUnknown(const Use& use, FindingCollector& out);

    // For the name being judged (m_name): true when every path from claim
    // `c` meets a claim that holds it; with m_allLack, only for the claims
    // whose references all point nowhere valid.
    bool holds(int c);
    bool covered(int c);
    void lackingPaths(int c, std::vector<int>& path, QString& joined, int& count);

    static constexpr int MaxPaths = 4;
    static constexpr size_t NotFound = static_cast<size_t>(-1);
    static constexpr qsizetype ShortClaim = 2000;
    static constexpr size_t MaxDepth = 64;
    static constexpr int MaxAncestors = 64;
    // Code units read for the wordings that are no known name, in all.
    static constexpr qsizetype UnknownBudget = 4'000'000;

    QStringView m_text;
    const ClaimSet& m_claims;
    std::vector<QString> m_names;
    size_t m_termsFrom = 0;  // ids from here on are terms introduced in the claims
    std::unique_ptr<NameTrie> m_forward;
    const std::vector<ClaimSign>& m_signs;
    // Per claim, its mentions (signs and uses) sorted, once the uses are read.
    std::vector<Mention> m_mentions;
    std::vector<Slice> m_mentionSpan;
    // Per claim, every occurrence of every name, found on demand, sorted;
    // {NotFound, 0}: not looked for yet.
    std::vector<Mention> m_occurrences;
    std::vector<Slice> m_occurrenceSpan;
    std::vector<Interval> m_intervals;
    std::vector<Slice> m_intervalSpan;
    std::vector<char> m_vacuous;  // refers to claims, none that counts: covered for every name
    // The name being judged.
    int m_name = 0;
    bool m_allLack = false;
    bool m_allCovered = false;
    std::vector<int> m_roots;  // ascending: independent claims, which end every path
    struct Frame {
        int claim;
        size_t next;
    };
    std::vector<Frame> m_stack;
    std::unordered_map<quint64, char> m_coveredMemo;  // (claim, name) -> covered
    std::unordered_map<int, int> m_firstLackingRoot;  // name -> the first independent claim without it
    bool m_readTerms = true;
    qsizetype m_unknownRead = 0;
    std::vector<int> m_seen;  // stamps of judgeUnknown's walk
    int m_stamp = 0;
};

Antecedents::Antecedents(QStringView text, const ClaimSet& claims, const std::vector<QString>& names,
                         const std::vector<ClaimSign>& signs, bool readTerms)
    : m_text(text), m_claims(claims), m_names(names), m_signs(signs), m_readTerms(readTerms)
{
    const std::vector<Claim>& all = claims.all();
    const int count = static_cast<int>(all.size());

    // The terms the claims introduce join the names.
    m_termsFrom = m_names.size();
    {
        QHash<QStringView, int> known;
        for (size_t k = 0; k < m_names.size(); ++k)
            known.insert(m_names[k], static_cast<int>(k));
        std::vector<Span> terms;
        for (const Claim& claim : all) {
            if (readTerms)
                ReadIntroducedTerms(text, claim.text, terms);
        }
        for (const Span& t : terms) {
            const QStringView term = text.sliced(t.begin, t.end - t.begin);
            if (known.contains(term))
                continue;
            known.insert(term, static_cast<int>(m_names.size()));
            m_names.push_back(term.toString());
        }
    }
    const std::vector<QStringView> views(m_names.begin(), m_names.end());
    m_forward = std::make_unique<NameTrie>(views, NameTrie::Direction::Forward);

    m_occurrenceSpan.assign(all.size(), {NotFound, 0});
    m_mentionSpan.assign(all.size(), {0, 0});

    // The references of each claim as intervals of claims, and the claims
    // covered for every name.
    m_intervalSpan.assign(all.size(), {0, 0});
    m_vacuous.assign(all.size(), 0);
    std::vector<int> refs;
    for (int c = 0; c < count; ++c) {
        const Claim& claim = all[static_cast<size_t>(c)];
        const std::span<const int> valid = claims.valid(claim);
        refs.assign(valid.begin(), valid.end());
        std::sort(refs.begin(), refs.end());
        const size_t first = m_intervals.size();
        bool vacuous = claims.hasReferences(claim);
        for (size_t k = 0; k < refs.size(); ++k) {
            if (k > 0 && refs[k] == refs[k - 1] + 1)
                m_intervals.back().last = refs[k];
            else
                m_intervals.push_back({refs[k], refs[k]});
            vacuous = vacuous && m_vacuous[static_cast<size_t>(refs[k])];
        }
        m_intervalSpan[static_cast<size_t>(c)] = {first, m_intervals.size()};
        m_vacuous[static_cast<size_t>(c)] = vacuous ? 1 : 0;
        if (refs.empty() && !claims.hasReferences(claim))
            m_roots.push_back(c);
    }
    m_seen.assign(all.size(), 0);
}

Antecedents::Slice Antecedents::occurrences(int c)
{
    Slice& slice = m_occurrenceSpan[static_cast<size_t>(c)];
    if (slice.first == NotFound) {
        slice.first = m_occurrences.size();
        const Span span = claimAt(c).text;
        NameTrie::Hit hits[8];
        for (qsizetype i = span.begin; i < span.end; ++i) {
            const int found = m_forward->namesStartingAt(m_text, i, span.end, hits, 8);
            for (int k = 0; k < found; ++k)
                m_occurrences.push_back({hits[k].id, i});
        }
        std::sort(m_occurrences.begin() + static_cast<std::ptrdiff_t>(slice.first), m_occurrences.end());
        slice.second = m_occurrences.size();
    }
    return slice;
}

qsizetype Antecedents::firstOccurrence(int c, int name)
{
    const auto [b, e] = occurrences(c);
    const auto begin = m_occurrences.begin() + static_cast<std::ptrdiff_t>(b);
    const auto end = m_occurrences.begin() + static_cast<std::ptrdiff_t>(e);
    const auto it = std::lower_bound(begin, end, Mention{name, -1});
    return it != end && it->name == name ? it->at : -1;
}

bool Antecedents::occursBefore(int c, int name, qsizetype before)
{
    const auto [b, e] = m_mentionSpan[static_cast<size_t>(c)];
    const auto begin = m_mentions.begin() + static_cast<std::ptrdiff_t>(b);
    const auto end = m_mentions.begin() + static_cast<std::ptrdiff_t>(e);
    const auto it = std::lower_bound(begin, end, Mention{name, -1});
    if (it != end && it->name == name && it->at < before)
        return true;
    const Span span = claimAt(c).text;
    if (span.end - span.begin <= ShortClaim) {
        const QStringView searched = m_text.sliced(span.begin, std::min(before, span.end) - span.begin);
        return ContainsName(searched, m_names[static_cast<size_t>(name)]);
    }
    const qsizetype occurrence = firstOccurrence(c, name);
    return occurrence >= 0 && occurrence < before;
}

void Antecedents::readUses(int c, std::vector<Use>& uses) const
{
    const Span span = claimAt(c).text;
    // The uses: 「所述X」, 「所述的X」, 「所述至少一个X」 …, 「该X」, 「上述X」,
    // but not the 「所述」 of a reference (「权利要求1所述的」, 「任一项所述」).
    static constexpr std::u16string_view Skipped[] = {u"的",   u"至少一个", u"至少两个", u"一个", u"两个",     u"多个",
                                                      u"各个", u"每个",     u"若干",     u"任一", u"任意一个", u"一对"};
    for (qsizetype at = span.begin; at + 2 < span.end; ++at) {
        const char16_t c0 = m_text[at].unicode();
        qsizetype x = -1;
        bool said = false;  // 「所述」: a wording that is no known name is read too
        if (c0 == u'所' && m_text[at + 1] == u'述') {
            if (at > 0) {
                const QChar before = m_text[at - 1];
                if ((before.unicode() >= u'0' && before.unicode() <= u'9') || before == u'项' || before == u'一'
                    || before == u'求' || before == u'者')
                    continue;
            }
            x = at + 2;
            said = true;
        } else if (!m_readTerms) {
            continue;
        } else if (c0 == u'上' && m_text[at + 1] == u'述') {
            x = at + 2;
        } else if (c0 == u'该' && (at == 0 || m_text[at - 1] != u'应')) {
            x = at + 1;
        } else {
            continue;
        }
        for (const std::u16string_view word : Skipped) {
            const auto n = static_cast<qsizetype>(word.size());
            if (x + n <= span.end && m_text.sliced(x, n) == QStringView(word.data(), n)) {
                x += n;
                break;
            }
        }
        // Every name that starts there, shortest first: the use has a basis
        // when one of them has (「该温度感测元件定位」 reads 温度感测元件).
        NameTrie::Hit hits[8];
        const int found = m_forward->namesStartingAt(m_text, x, span.end, hits, 8);
        if (found > 0) {
            for (int k = 0; k < found; ++k)
                uses.push_back({c, hits[k].id, at, hits[k].end, x});
        } else if (said && m_readTerms) {
            const Span wording = ReadUsedTerm(m_text, x, span.end);
            if (wording.end > wording.begin)
                uses.push_back({c, -1, at, wording.end, x});
        }
        at = x - 1;
    }
}

bool Antecedents::holds(int c)
{
    return occursBefore(c, m_name, claimAt(c).text.end);
}

bool Antecedents::covered(int c)
{
    if (m_allLack)
        return m_vacuous[static_cast<size_t>(c)] != 0;
    if (m_allCovered)
        return true;
    const auto keyOf = [this](int k) {
        return (static_cast<quint64>(static_cast<quint32>(k)) << 32) | static_cast<quint32>(m_name);
    };
    const auto memo = [&](int k, bool value) { m_coveredMemo[keyOf(k)] = value ? 1 : 0; };
    // Depth first without recursion: claims refer only to earlier claims, so
    // the chains end; the first uncovered reference decides.
    std::vector<Frame>& stack = m_stack;
    stack.clear();
    stack.push_back({c, 0});
    bool result = false;
    bool returning = false;
    while (!stack.empty()) {
        Frame& top = stack.back();
        const int k = top.claim;
        const std::span<const int> refs = m_claims.valid(claimAt(k));
        if (!returning && top.next == 0) {
            bool decided = true;
            if (const auto it = m_coveredMemo.find(keyOf(k)); it != m_coveredMemo.end())
                result = it->second != 0;
            else if (holds(k))
                result = true;
            else if (refs.empty())
                result = m_claims.hasReferences(claimAt(k));  // referring only to claims that do not count
            else
                decided = false;
            if (decided) {
                memo(k, result);
                stack.pop_back();
                returning = true;
                continue;
            }
        }
        if (returning && !result) {
            memo(k, false);
            stack.pop_back();
            continue;
        }
        returning = false;
        if (top.next < refs.size()) {
            const int r = refs[top.next++];
            stack.push_back({r, 0});
            continue;
        }
        memo(k, true);
        result = true;
        returning = true;
        stack.pop_back();
    }
    return result;
}

void Antecedents::lackingPaths(int c, std::vector<int>& path, QString& joined, int& count)
{
    path.push_back(claimAt(c).number);
    const std::span<const int> refs = m_claims.valid(claimAt(c));
    // A path past MaxDepth claims is cut short and ends in 「…」.
    const bool cut = path.size() > MaxDepth;
    if ((refs.empty() || cut) && count < MaxPaths) {
        if (count++ > 0)
            joined.append(u'、');
        for (size_t k = 0; k < path.size(); ++k) {
            if (k > 0)
                joined.append(u'→');
            AppendNumber(joined, path[k]);
        }
        if (cut)
            joined.append(QStringLiteral("→…"));
    }
    if (!cut) {
        for (const int r : refs) {
            if (count >= MaxPaths)
                break;
            if (!covered(r))
                lackingPaths(r, path, joined, count);
        }
    }
    path.pop_back();
}

bool Antecedents::lacks(const Use& use)
{
    if (occursBefore(use.claim, use.name, use.begin))
        return false;
    m_name = use.name;
    m_allLack = false;
    // When every independent claim before the use holds the name, so does
    // every path.
    auto first = m_firstLackingRoot.find(use.name);
    if (first == m_firstLackingRoot.end()) {
        int lacking = std::numeric_limits<int>::max();
        for (const int root : m_roots) {
            if (!holds(root)) {
                lacking = root;
                break;
            }
        }
        first = m_firstLackingRoot.emplace(use.name, lacking).first;
    }
    m_allCovered = first->second >= use.claim;
    const std::span<const int> refs = m_claims.valid(claimAt(use.claim));
    if (refs.empty())
        return !m_claims.hasReferences(claimAt(use.claim));
    for (const int r : refs) {
        if (!covered(r))
            return true;
    }
    return false;
}

void Antecedents::judgeUnknown(const Use& use, FindingCollector& out)
{
    if (m_unknownRead > UnknownBudget)
        return;
    // The claim up to the use and the claims on its paths, unless too many.
    ++m_stamp;
    std::vector<int> ancestors;
    std::vector<int> todo{use.claim};
    m_seen[static_cast<size_t>(use.claim)] = m_stamp;
    while (!todo.empty()) {
        const int k = todo.back();
        todo.pop_back();
        for (const Interval iv : intervalsOf(k)) {
            for (int r = iv.first; r <= iv.last; ++r) {
                if (m_seen[static_cast<size_t>(r)] == m_stamp)
                    continue;
                if (static_cast<int>(ancestors.size()) >= MaxAncestors)
                    return;
                m_seen[static_cast<size_t>(r)] = m_stamp;
                ancestors.push_back(r);
                todo.push_back(r);
            }
        }
    }
    const Span own = claimAt(use.claim).text;
    std::vector<QStringView> read{m_text.sliced(own.begin, use.begin - own.begin)};
    for (const int r : ancestors) {
        const Span s = claimAt(r).text;
        read.push_back(m_text.sliced(s.begin, s.end - s.begin));
    }
    for (const QStringView part : read)
        m_unknownRead += part.size();
    const auto occurs = [&](QStringView word) {
        return std::any_of(read.begin(), read.end(), [&](QStringView part) { return ContainsName(part, word); });
    };

    // The wording as read, and shorter, against the terms introduced on the
    // path; the longest wording with a near term wins.
    const QStringView wording = m_text.sliced(use.nameBegin, use.end - use.nameBegin);
    if (occurs(wording.first(2)) && !occurs(wording)) {
        std::vector<int> held;  // the terms before the use on its paths
        const auto collect = [&](int k, qsizetype before) {
            const auto [b, e] = occurrences(k);
            for (size_t i = b; i < e; ++i) {
                if (m_occurrences[i].at < before)
                    held.push_back(m_occurrences[i].name);
            }
        };
        collect(use.claim, use.begin);
        for (const int r : ancestors)
            collect(r, m_text.size());
        std::sort(held.begin(), held.end());
        held.erase(std::unique(held.begin(), held.end()), held.end());
        for (qsizetype len = wording.size(); len >= 3; --len) {
            const QStringView used = wording.first(len);
            if (occurs(used))
                return;  // a shorter wording has its basis: the reading of the wording is in doubt
            int nearest = -1;
            for (const int id : held) {
                if (IsNearWording(used, m_names[static_cast<size_t>(id)])) {
                    if (nearest >= 0)
                        return;  // two candidates: no guess
                    nearest = id;
                }
            }
            if (nearest < 0)
                continue;
            const QString name = used.toString();
            const QString& meant = m_names[static_cast<size_t>(nearest)];
            const QString claim = QString::number(claimAt(use.claim).number);
            const QString message = QStringLiteral("权利要求") % claim % QStringLiteral("中的“所述") % name
                                    % QStringLiteral("”缺少引用基础，是否指“") % meant % QStringLiteral("”？");
            out.add(FindingKind::AntecedentWording, claim, name, meant, message, use.begin,
                    use.nameBegin + len - use.begin);
            return;
        }
        return;
    }
    if (occurs(wording.first(2)))
        return;
    // Not even its first two ideographs stand before it on any path: no
    // reading of the wording has a basis.
    const QString name = wording.toString();
    const QString claim = QString::number(claimAt(use.claim).number);
    QString joined;
    int count = 0;
    std::vector<int> path;
    m_allLack = true;
    lackingPaths(use.claim, path, joined, count);
    const QString message = AntecedentMessage(claim, u"所述", name, joined, intervalsOf(use.claim).empty());
    out.add(FindingKind::Antecedent, claim, name, joined, message, use.begin, use.end - use.begin);
}

void Antecedents::report(FindingCollector& out)
{
    // Claim by claim, so that the check stops when the kind is full.
    std::vector<Use> uses;
    size_t nextSign = 0;
    for (int c = 0; c < static_cast<int>(m_claims.all().size()); ++c) {
        if (out.isFull(FindingKind::Antecedent))
            return;
        uses.clear();
        readUses(c, uses);
        // The mentions of the claim: its signs and its uses.
        const Span span = claimAt(c).text;
        const size_t first = m_mentions.size();
        while (nextSign < m_signs.size() && m_signs[nextSign].nameBegin < span.begin)
            ++nextSign;
        for (; nextSign < m_signs.size() && m_signs[nextSign].nameBegin < span.end; ++nextSign) {
            if (m_signs[nextSign].name >= 0)
                m_mentions.push_back({m_signs[nextSign].name, m_signs[nextSign].nameBegin});
        }
        for (const Use& use : uses) {
            if (use.name >= 0)
                m_mentions.push_back({use.name, use.nameBegin});
        }
        std::sort(m_mentions.begin() + static_cast<std::ptrdiff_t>(first), m_mentions.end());
        m_mentionSpan[static_cast<size_t>(c)] = {first, m_mentions.size()};

        for (size_t u = 0; u < uses.size(); ++u) {
            const Use& use = uses[u];
            if (use.name < 0) {
                judgeUnknown(use, out);
                continue;
            }
            // The readings of one use, shortest first: reported as the
            // longest when none has a basis; a reading with its sign after
            // it (「该滚筒提升器(500)」) is sure.
            size_t last = u;
            while (last + 1 < uses.size() && uses[last + 1].begin == use.begin)
                ++last;
            const qsizetype after = uses[last].end;
            const bool sure = after < m_text.size() && (m_text[after] == u'（' || m_text[after] == u'(');
            bool lacking = true;
            for (size_t k = sure ? last : u; k < last && lacking; ++k)
                lacking = lacks(uses[k]);
            const Use& shown = uses[last];
            u = last;
            if (!lacking || !lacks(shown))
                continue;
            QString paths;
            int count = 0;
            std::vector<int> path;
            lackingPaths(shown.claim, path, paths, count);
            const QString& name = m_names[static_cast<size_t>(shown.name)];
            const QString claim = QString::number(claimAt(shown.claim).number);
            const QStringView said = m_text.sliced(shown.begin, m_text[shown.begin] == u'该' ? 1 : 2);
            const QString message =
                AntecedentMessage(claim, said, name, paths, m_claims.valid(claimAt(shown.claim)).empty());
            if (!out.add(FindingKind::Antecedent, claim, name, paths, message, shown.begin, shown.end - shown.begin))
                return;
        }
    }
}

}  // namespace

void FindAntecedentFindings(QStringView text, const ClaimSet& claims, const std::vector<QString>& names,
                            const std::vector<ClaimSign>& signs, bool readTerms, FindingCollector& out)
{
    if (claims.all().empty())
        return;
    Antecedents antecedents(text, claims, names, signs, readTerms);
    antecedents.report(out);
}

}  // namespace vorlane::findings
