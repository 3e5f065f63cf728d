#include "core/check/NumeralCounts.h"

#include "core/check/NumeralMask.h"
#include "core/text/ParagraphNumbers.h"
#include "core/text/TextOps.h"
#include "core/text/ThreadSpare.h"
#include "core/text/UnitSearch.h"

namespace vorlane {

namespace {

constexpr qsizetype ShortDigits = 4;
constexpr int ShortKeys = 11110;  // 10 + 100 + 1000 + 10000

int ShortKey(QStringView digits)
{
    static constexpr int Offset[] = {0, 0, 10, 110, 1110};
    int value = 0;
    for (const QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    return Offset[digits.size()] + value;
}

// The dense table and the slots stay with the thread between counts, the
// table handed back all -1 and the slots empty: claims of 1M characters hold
// some 15 000 distinct numerals (the claim numbers), and growing their slots
// afresh took about 340 page faults per check (of some 870 in all).
struct SpareTables {
    std::vector<int> shortSlots;
    std::vector<NumeralCounts::Slot> entries;
};

using Spare = ThreadSpare<SpareTables>;

}  // namespace

NumeralCounts::NumeralCounts() : NumeralCounts(-1, Exclusions()) {}

NumeralCounts::NumeralCounts(qsizetype textLength, Exclusions exclusions)
    : m_short(Spare::Take(&SpareTables::shortSlots)),
      m_slots(Spare::Take(&SpareTables::entries)),
      m_exclusions(std::move(exclusions))
{
    if (m_short.size() != ShortKeys)
        m_short.assign(ShortKeys, -1);
    m_slots.clear();
    // Nothing to leave out: the plain counting, without a test per run.
    if (m_exclusions.paragraphNumbers || !m_exclusions.masked.empty() || m_exclusions.noSigns)
        m_textLength = textLength;
}

NumeralCounts::~NumeralCounts()
{
    SpareTables* spare = Spare::Get();
    if (spare == nullptr)
        return;
    for (const Slot& slot : m_slots) {
        if (slot.numeral.size() <= ShortDigits)
            m_short[static_cast<size_t>(ShortKey(slot.numeral))] = -1;
    }
    m_slots.clear();
    spare->shortSlots = std::move(m_short);
    spare->entries = std::move(m_slots);
}

void NumeralCounts::feed(const QChar* d, qsizetype from, qsizetype to)
{
    qsizetype i = from;
    while (i < to) {
        // Straight to the next code unit that may matter: digits and breaks
        // lie below '9', and a line's first "，" matters until it is seen.
        const char16_t* units = reinterpret_cast<const char16_t*>(d);
        i = m_inBody ? FindUnitAtMost(units, i, to, u'9') : FindUnitAtMostOr(units, i, to, u'9', u'，');
        if (i >= to)
            break;
        const QChar c = d[i];
        if (IsAsciiDigit(c)) {
            const qsizetype start = i;
            while (++i < to && IsAsciiDigit(d[i])) {}
            if (digitRuns != nullptr)
                digitRuns->push_back(start);
            bool description = start == 0 || d[start - 1].unicode() != u'图';
            if (m_textLength >= 0) [[unlikely]] {
                if (excluded(d, start, i, description))
                    continue;
            }
            const int k = add(QStringView(d + start, i - start));
            Slot& slot = m_slots[static_cast<size_t>(k)];
            if (description)
                ++slot.description;
            ++slot.lines;
            if (m_inBody)
                ++slot.bodies;
            else
                m_pending.push_back(k);
            continue;
        }
        if (c.unicode() == u'，' && !m_inBody) {
            m_pending.clear();
            m_inBody = true;
        } else if (c.unicode() == u'\n') {
            ++m_lineFeeds;
            if (i > 0 && d[i - 1].unicode() == u'\r')
                ++m_crLfs;
            endLine();
        } else if (c.unicode() == u'\r') {
            ++m_carriageReturns;
            endLine();
        }
        ++i;
    }
    if (to > from)
        m_lastIsBreak = d[to - 1].unicode() == u'\r' || d[to - 1].unicode() == u'\n';
}

qsizetype NumeralCounts::lines() const
{
    // Each LF ends a line, and each CR without an LF after it; the last code
    // unit ends none.
    return 1 + m_lineFeeds + m_carriageReturns - m_crLfs - (m_lastIsBreak ? 1 : 0);
}

bool NumeralCounts::excluded(const QChar* d, qsizetype start, qsizetype end, bool& description)
{
    const auto& masked = m_exclusions.masked;
    while (m_nextMask < masked.size() && masked[m_nextMask].second <= start)
        ++m_nextMask;
    if (m_nextMask < masked.size() && masked[m_nextMask].first <= start)
        return true;
    if (m_exclusions.noSigns && IsNoSignNumber(QStringView(d, m_textLength), start, end, m_exclusions.dashIsRange))
        return true;
    if (description && m_exclusions.paragraphNumbers && start > 0 && end < m_textLength
        && IsParagraphNumberOpener(d[start - 1]) && IsParagraphNumberCloser(d[end])) {
        description = false;
        ++m_paragraphNumbers;
    }
    return false;
}

int NumeralCounts::find(QStringView numeral) const
{
    if (numeral.isEmpty())
        return -1;
    for (const QChar c : numeral) {
        if (!IsAsciiDigit(c))
            return -1;
    }
    if (numeral.size() <= ShortDigits)
        return m_short[static_cast<size_t>(ShortKey(numeral))];
    return m_long.value(numeral, -1);
}

// The slot of a run of ASCII digits, made on first sight.
int NumeralCounts::add(QStringView digits)
{
    if (digits.size() <= ShortDigits) {
        int& slot = m_short[static_cast<size_t>(ShortKey(digits))];
        if (slot < 0)
            slot = newSlot(digits);
        return slot;
    }
    auto it = m_long.constFind(digits);
    if (it == m_long.constEnd())
        it = m_long.insert(digits, newSlot(digits));
    return *it;
}

int NumeralCounts::newSlot(QStringView digits)
{
    m_slots.push_back(Slot{digits});
    return static_cast<int>(m_slots.size()) - 1;
}

void NumeralCounts::endLine()
{
    for (const int k : m_pending)
        ++m_slots[static_cast<size_t>(k)].bodies;
    m_pending.clear();
    m_inBody = false;
}

}  // namespace vorlane
