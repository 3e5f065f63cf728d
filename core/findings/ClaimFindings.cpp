#include "core/findings/ClaimFindings.h"

#include "core/findings/Labels.h"
#include "core/findings/NameRules.h"
#include "core/findings/NameTrie.h"
#include "core/findings/SpareVector.h"
#include "core/text/UnitSearch.h"

#include <QHash>
#include <QStringBuilder>

#include <algorithm>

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

// What is known of (claim, name) pairs: an open-addressed table that grows
// by doubling.
class PairMemo final {
public:
    // 1: true, 0: false, -1: not known.
    int find(quint64 key) const
    {
        if (m_keys.empty())
            return -1;
        for (size_t slot = SlotOf(key, m_mask);; slot = (slot + 1) & m_mask) {
            if (m_keys[slot] == key + 1)
                return m_values[slot];
            if (m_keys[slot] == 0)
                return -1;
        }
    }
    void insert(quint64 key, bool value)
    {
        if (2 * (m_size + 1) > m_keys.size())
            grow();
        size_t slot = SlotOf(key, m_mask);
        while (m_keys[slot] != 0 && m_keys[slot] != key + 1)
            slot = (slot + 1) & m_mask;
        if (m_keys[slot] == 0)
            ++m_size;
        m_keys[slot] = key + 1;
        m_values[slot] = value ? 1 : 0;
    }

private:
    static size_t SlotOf(quint64 key, size_t mask)
    {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    }
    void grow()
    {
        std::vector<quint64> keys(std::max<size_t>(64, m_keys.size() * 2), 0);
        std::vector<char> values(keys.size(), 0);
        const size_t mask = keys.size() - 1;
        for (size_t k = 0; k < m_keys.size(); ++k) {
            if (m_keys[k] == 0)
                continue;
            size_t slot = SlotOf(m_keys[k] - 1, mask);
            while (keys[slot] != 0)
                slot = (slot + 1) & mask;
            keys[slot] = m_keys[k];
            values[slot] = m_values[k];
        }
        m_keys = std::move(keys);
        m_values = std::move(values);
        m_mask = mask;
    }

    std::vector<quint64> m_keys;  // key + 1; 0 marks a free slot
    std::vector<char> m_values;
    size_t m_mask = 0;
    size_t m_size = 0;
};

// The names 「所述」 may take in claims, their mentions claim by claim, and
// whether a name is available at the end of a claim. Claims are read in
// order and only as far as needed: the check stops when the kind is full.
class Antecedents final {
public:
    Antecedents(QStringView text, const ClaimSet& claims, const std::vector<QString>& names,
                const std::vector<ClaimSign>& signs);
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
    struct Use {
        int name;
        qsizetype begin;  // 「所述」
        qsizetype end;    // after the name
    };

    // Reads claim `c`: its mentions (signs and uses) and its uses.
    void readClaim(int c, std::vector<Use>& uses);
    // The first mention of `name` in claim `c` (signs, uses), -1 when none.
    qsizetype firstMention(int c, int name) const;
    // The first occurrence of `name` in claim `c`, however written, -1 when none.
    qsizetype firstOccurrence(int c, int name);
    bool occursBefore(int c, int name, qsizetype before);
    // True when `name` is available at the end of claim `c`: it occurs in
    // it, or every claim it depends on has it.
    bool available(int c, int name);
    std::span<const int> refsOf(int c) const { return m_claims.valid(m_claims.all()[static_cast<size_t>(c)]); }
    // Paths from claim `c` that lack `name`, as claim numbers.
    // Appends to `joined` the paths from claim `c` that lack `name`, as
    // claim numbers, counting them in `count` (at most MaxPaths).
    void lackingPaths(int c, int name, std::vector<int>& path, QString& joined, int& count);

    static constexpr int MaxPaths = 4;
    static constexpr size_t MaxDepth = 64;
    static constexpr size_t NotFound = static_cast<size_t>(-1);
    static constexpr qsizetype ShortClaim = 2000;

    QStringView m_text;
    const ClaimSet& m_claims;
    const std::vector<ClaimSign>& m_signs;
    const std::vector<QString>& m_names;
    std::unique_ptr<NameTrie> m_forward;
    // Per read claim, its mentions sorted: m_mentions[m_mentionSpan[c]].
    struct MentionsTag;
    struct OccurrencesTag;
    struct MentionSpansTag;
    struct OccurrenceSpansTag;
    using Slice = std::pair<size_t, size_t>;
    SpareVector<Mention, MentionsTag> m_mentions;
    SpareVector<Slice, MentionSpansTag> m_mentionSpan;
    // Per claim, every occurrence of each name, found on demand, sorted.
    SpareVector<Mention, OccurrencesTag> m_occurrences;
    SpareVector<Slice, OccurrenceSpansTag> m_occurrenceSpan;  // {npos, 0}: not looked for yet
    PairMemo m_available;
    struct Frame {
        int claim;
        size_t next;
    };
    std::vector<Frame> m_stack;  // of available(), kept between calls
    std::vector<int> m_path;     // of lackingPaths()
    size_t m_nextSign = 0;
};

Antecedents::Antecedents(QStringView text, const ClaimSet& claims, const std::vector<QString>& names,
                         const std::vector<ClaimSign>& signs)
    : m_text(text), m_claims(claims), m_signs(signs), m_names(names)
{
    m_mentionSpan->assign(claims.all().size(), {0, 0});
    m_occurrenceSpan->assign(claims.all().size(), {NotFound, 0});
    const std::vector<QStringView> views(names.begin(), names.end());
    m_forward = std::make_unique<NameTrie>(views, NameTrie::Direction::Forward);
}

void Antecedents::readClaim(int c, std::vector<Use>& uses)
{
    const Span span = m_claims.all()[static_cast<size_t>(c)].text;
    std::vector<Mention>& mentions = *m_mentions;
    const size_t first = mentions.size();
    // Signs in the claim, in text order like the claims.
    while (m_nextSign < m_signs.size() && m_signs[m_nextSign].nameBegin < span.begin)
        ++m_nextSign;
    for (; m_nextSign < m_signs.size() && m_signs[m_nextSign].nameBegin < span.end; ++m_nextSign) {
        if (m_signs[m_nextSign].name >= 0)
            mentions.push_back({m_signs[m_nextSign].name, m_signs[m_nextSign].nameBegin});
    }

    // The uses: 「所述X」, 「所述的X」, 「所述至少一个X」 …, but not the
    // 「所述」 of a reference (「权利要求1所述的」, 「任一项所述」).
    static constexpr std::u16string_view Skipped[] = {u"的",   u"至少一个", u"至少两个", u"一个", u"两个",     u"多个",
                                                      u"各个", u"每个",     u"若干",     u"任一", u"任意一个", u"一对"};
    // They are looked for here, in the claims read, and not in the pass that
    // reads the claims: the check stops when the kind is full.
    const QStringView claims = m_text.first(span.end);
    for (qsizetype at = FindWord(claims, u"所述", span.begin); at >= 0; at = FindWord(claims, u"所述", at + 2)) {
        if (at + 2 >= span.end)
            break;
        if (at > 0) {
            const QChar before = m_text[at - 1];
            if ((before.unicode() >= u'0' && before.unicode() <= u'9') || before == u'项' || before == u'一'
                || before == u'求' || before == u'者')
                continue;
        }
        qsizetype x = at + 2;
        for (const std::u16string_view word : Skipped) {
            const auto n = static_cast<qsizetype>(word.size());
            if (x + n <= span.end && m_text.sliced(x, n) == QStringView(word.data(), n)) {
                x += n;
                break;
            }
        }
        const NameTrie::Hit hit = m_forward->longestStartingAt(m_text.first(span.end), x);
        if (hit.id < 0)
            continue;
        uses.push_back({hit.id, at, hit.end});
        mentions.push_back({hit.id, x});
    }
    std::sort(mentions.begin() + static_cast<std::ptrdiff_t>(first), mentions.end());
    (*m_mentionSpan)[static_cast<size_t>(c)] = {first, mentions.size()};
}

qsizetype Antecedents::firstMention(int c, int name) const
{
    const auto [b, e] = (*m_mentionSpan)[static_cast<size_t>(c)];
    const auto begin = m_mentions->begin() + static_cast<std::ptrdiff_t>(b);
    const auto end = m_mentions->begin() + static_cast<std::ptrdiff_t>(e);
    const auto it = std::lower_bound(begin, end, Mention{name, -1});
    return it != end && it->name == name ? it->at : -1;
}

qsizetype Antecedents::firstOccurrence(int c, int name)
{
    std::vector<Mention>& found = *m_occurrences;
    Slice& slice = (*m_occurrenceSpan)[static_cast<size_t>(c)];
    if (slice.first == NotFound) {
        slice.first = found.size();
        const Span span = m_claims.all()[static_cast<size_t>(c)].text;
        NameTrie::Hit hits[8];
        for (qsizetype i = span.begin; i < span.end; ++i) {
            const int count = m_forward->namesStartingAt(m_text, i, span.end, hits, 8);
            for (int k = 0; k < count; ++k)
                found.push_back({hits[k].id, i});
        }
        std::sort(found.begin() + static_cast<std::ptrdiff_t>(slice.first), found.end());
        slice.second = found.size();
    }
    const auto begin = found.begin() + static_cast<std::ptrdiff_t>(slice.first);
    const auto end = found.begin() + static_cast<std::ptrdiff_t>(slice.second);
    const auto it = std::lower_bound(begin, end, Mention{name, -1});
    return it != end && it->name == name ? it->at : -1;
}

bool Antecedents::occursBefore(int c, int name, qsizetype before)
{
    const qsizetype mention = firstMention(c, name);
    if (mention >= 0 && mention < before)
        return true;
    // A short claim is simply searched; a long one is read once for every
    // name, which keeps the cost linear in its length.
    const Span span = m_claims.all()[static_cast<size_t>(c)].text;
    if (span.end - span.begin <= ShortClaim) {
        const QStringView searched = m_text.sliced(span.begin, std::min(before, span.end) - span.begin);
        return ContainsName(searched, m_names[static_cast<size_t>(name)]);
    }
    const qsizetype occurrence = firstOccurrence(c, name);
    return occurrence >= 0 && occurrence < before;
}

bool Antecedents::available(int c, int name)
{
    // Depth first without recursion: claims refer only to earlier claims, so
    // the chains end.
    const auto key = [name](int claim) {
        return (static_cast<quint64>(static_cast<quint32>(claim)) << 32) | static_cast<quint32>(name);
    };
    std::vector<Frame>& stack = m_stack;
    stack.clear();
    stack.push_back({c, 0});
    bool result = false;
    bool returning = false;
    while (!stack.empty()) {
        Frame& top = stack.back();
        const size_t ci = static_cast<size_t>(top.claim);
        if (!returning && top.next == 0) {
            const int memo = m_available.find(key(top.claim));
            bool known = memo >= 0;
            if (known) {
                result = memo == 1;
            } else if (occursBefore(top.claim, name, m_claims.all()[ci].text.end)) {
                result = true;
                known = true;
            } else if (refsOf(static_cast<int>(ci)).empty()) {
                // Independent, or referring only to claims that do not count.
                result = m_claims.hasReferences(m_claims.all()[ci]);
                known = true;
            }
            if (known) {
                m_available.insert(key(top.claim), result);
                returning = true;
                stack.pop_back();
                continue;
            }
        }
        if (returning && !result) {
            m_available.insert(key(top.claim), false);
            stack.pop_back();
            continue;
        }
        returning = false;
        if (top.next < refsOf(static_cast<int>(ci)).size()) {
            const int r = refsOf(static_cast<int>(ci))[top.next++];
            stack.push_back({r, 0});
            continue;
        }
        m_available.insert(key(top.claim), true);
        result = true;
        returning = true;
        stack.pop_back();
    }
    return result;
}

void Antecedents::lackingPaths(int c, int name, std::vector<int>& path, QString& joined, int& count)
{
    path.push_back(m_claims.all()[static_cast<size_t>(c)].number);
    const std::span<const int> refs = refsOf(c);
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
            if (!available(r, name))
                lackingPaths(r, name, path, joined, count);
        }
    }
    path.pop_back();
}

void Antecedents::report(FindingCollector& out)
{
    std::vector<Use> uses;
    for (size_t ci = 0; ci < m_claims.all().size(); ++ci) {
        if (out.isFull(FindingKind::Antecedent))
            return;
        const int c = static_cast<int>(ci);
        uses.clear();
        readClaim(c, uses);
        for (const Use& use : uses) {
            if (occursBefore(c, use.name, use.begin))
                continue;
            bool lacking = refsOf(static_cast<int>(ci)).empty() && !m_claims.hasReferences(m_claims.all()[ci]);
            for (const int r : refsOf(static_cast<int>(ci))) {
                if (!available(r, use.name)) {
                    lacking = true;
                    break;
                }
            }
            if (!lacking)
                continue;

            // The paths that lack the name, as 「5→3→1」 joined by 「、」.
            QString joined;
            joined.reserve(32);
            int count = 0;
            m_path.clear();
            lackingPaths(c, use.name, m_path, joined, count);
            const QString& name = m_names[static_cast<size_t>(use.name)];
            const QString claim = QString::number(m_claims.all()[ci].number);
            QString message;
            if (refsOf(static_cast<int>(ci)).empty())
                message = QStringLiteral("权利要求") % claim % QStringLiteral("中的“所述") % name
                          % QStringLiteral("”之前没有引入“") % name % u'”';
            else
                message = QStringLiteral("权利要求") % claim % QStringLiteral("中的“所述") % name
                          % QStringLiteral("”缺少引用基础：引用路径") % joined % QStringLiteral("上没有在前引入“")
                          % name % u'”';
            if (!out.add(FindingKind::Antecedent, claim, name, joined, message, use.begin, use.end - use.begin))
                return;
        }
    }
}

}  // namespace

void FindAntecedentFindings(QStringView text, const ClaimSet& claims, const std::vector<QString>& names,
                            const std::vector<ClaimSign>& signs, FindingCollector& out)
{
    if (claims.all().empty())
        return;
    Antecedents antecedents(text, claims, names, signs);
    antecedents.report(out);
}

}  // namespace vorlane::findings
