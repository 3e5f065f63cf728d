#include "core/text/Regex.h"

#include "core/text/TextOps.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace vorlane {

namespace {

QString LibraryErrorText(int code)
{
    PCRE2_UCHAR buffer[256];
    const int n = pcre2_get_error_message(code, buffer, sizeof buffer / sizeof buffer[0]);
    if (n < 0)
        return QStringLiteral("unknown error %1").arg(code);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), n);
}

PCRE2_SPTR16 Units(QStringView s)
{
    static const char16_t emptyText = 0;
    return reinterpret_cast<PCRE2_SPTR16>(s.isEmpty() ? &emptyText : s.utf16());
}

// The JIT starts on 32 KiB of the machine stack; deep backtracking (a group
// repeated many times) continues on a stack of its own of up to this size,
// enough for about half a million repetitions.
constexpr PCRE2_SIZE DeepJitStackBytes = PCRE2_SIZE{16} << 20;
// The interpreter's backtracking frames, in KiB, where there is no JIT: the
// library's default lets one attempt take gigabytes.
constexpr uint32_t HeapLimitKib = 64 * 1024;
// Ticks of a scan's clock between two looks at the time. A tick comes with
// every attempt and every callout, which the matcher makes before each item of
// the pattern it tries: a few nanoseconds apart.
constexpr unsigned TicksPerLook = 1024;

const QString TimeLimitReason = QStringLiteral("scan time limit exceeded");

// The deadline of one scan.
struct ScanClock {
    ScanDeadline deadline;
    unsigned ticks = 0;
    bool passed() { return ++ticks % TicksPerLook == 0 && std::chrono::steady_clock::now() >= deadline; }
};

int CheckDeadline(pcre2_callout_block*, void* data)
{
    return static_cast<ScanClock*>(data)->passed() ? PCRE2_ERROR_CALLOUT : 0;
}

}  // namespace

RegexError::RegexError(int utf8Offset, const QString& libraryMessage)
    : std::runtime_error(QStringLiteral("Error in regular expression at offset %1: %2")
                             .arg(utf8Offset)
                             .arg(libraryMessage)
                             .toStdString()),
      m_offset(utf8Offset)
{
}

RegexMatchError::RegexMatchError(const QString& reason)
    : std::runtime_error(QStringLiteral("Error in regular expression matching: %1").arg(reason).toStdString()),
      m_reason(reason)
{
}

struct Regex::Impl {
    pcre2_code* code = nullptr;
    pcre2_match_data* matchData = nullptr;
    pcre2_match_context* context = nullptr;
    pcre2_jit_stack* deepStack = nullptr;  // made on the first overflow of the machine stack
    ~Impl()
    {
        pcre2_jit_stack_free(deepStack);
        pcre2_match_context_free(context);
        pcre2_match_data_free(matchData);
        pcre2_code_free(code);
    }

    // The first not-empty match from `start` on. True when it matched (the
    // match is in matchData), false when there is no further match. A scan
    // with a deadline passes its clock, which ticks with every attempt and
    // every callout of the matcher.
    bool attempt(PCRE2_SPTR16 units, PCRE2_SIZE length, PCRE2_SIZE start, ScanClock* clock)
    {
        if (clock && clock->passed())
            throw RegexMatchError(TimeLimitReason);
        pcre2_set_callout(context, clock ? CheckDeadline : nullptr, clock);
        int rc = pcre2_match(code, units, length, start, PCRE2_NOTEMPTY, matchData, context);
        if (rc == PCRE2_ERROR_JIT_STACKLIMIT && !deepStack) {
            deepStack = pcre2_jit_stack_create(32 * 1024, DeepJitStackBytes, nullptr);
            if (deepStack) {
                pcre2_jit_stack_assign(context, nullptr, deepStack);
                rc = pcre2_match(code, units, length, start, PCRE2_NOTEMPTY, matchData, context);
            }
        }
        if (rc >= 0)
            return true;
        if (rc == PCRE2_ERROR_NOMATCH)
            return false;
        // A matching limit: an incomplete scan must not pass for a complete one.
        throw RegexMatchError(rc == PCRE2_ERROR_CALLOUT ? TimeLimitReason : LibraryErrorText(rc));
    }
};

Regex::Regex(const QString& pattern) : m_pattern(pattern), m_impl(std::make_unique<Impl>())
{
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(context, PCRE2_NEWLINE_ANY);
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    const auto compile = [&](uint32_t options) {
        return pcre2_compile(Units(pattern), static_cast<PCRE2_SIZE>(pattern.size()),
                             PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | options, &errorCode, &errorOffset, context);
    };
    // A callout before every item lets a scan look at its deadline; a
    // pattern of many thousand items that is too large with them is
    // compiled without, and its scans only see the deadline between matches.
    m_impl->code = compile(PCRE2_AUTO_CALLOUT);
    if (!m_impl->code && errorCode == PCRE2_ERROR_PATTERN_TOO_LARGE)
        m_impl->code = compile(0);
    pcre2_compile_context_free(context);
    if (!m_impl->code) {
        // The library reports UTF-16 code units; the message speaks of the
        // pattern's UTF-8 form.
        const qsizetype units = qMin<qsizetype>(static_cast<qsizetype>(errorOffset), pattern.size());
        const int bytes = static_cast<int>(QStringView(pattern).first(units).toUtf8().size());
        throw RegexError(bytes, LibraryErrorText(errorCode));
    }
    // The JIT is an optimisation only: when it is unavailable the
    // interpreter gives the same matches.
    pcre2_jit_compile(m_impl->code, PCRE2_JIT_COMPLETE);
    m_impl->matchData = pcre2_match_data_create_from_pattern(m_impl->code, nullptr);
    m_impl->context = pcre2_match_context_create(nullptr);
    pcre2_set_heap_limit(m_impl->context, HeapLimitKib);
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

int Regex::captureCount() const
{
    uint32_t n = 0;
    pcre2_pattern_info(m_impl->code, PCRE2_INFO_CAPTURECOUNT, &n);
    return static_cast<int>(n);
}

void Regex::scan(QStringView subject, const std::function<bool(const Match&)>& onMatch, ScanDeadline deadline) const
{
    if (deadline != NoDeadline && std::chrono::steady_clock::now() >= deadline)
        throw RegexMatchError(TimeLimitReason);
    ScanClock clock{deadline};
    const PCRE2_SPTR16 units = Units(subject);
    const PCRE2_SIZE length = static_cast<PCRE2_SIZE>(subject.size());
    PCRE2_SIZE start = 0;
    while (start <= length) {
        if (!m_impl->attempt(units, length, start, deadline == NoDeadline ? nullptr : &clock))
            return;
        // Read the match before the callback runs: it may scan with this
        // same pattern, which reuses the match data.
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(m_impl->matchData);
        const Match m{static_cast<qsizetype>(ovector[0]) + 1, static_cast<qsizetype>(ovector[1] - ovector[0])};
        start = ovector[1] > start ? ovector[1] : start + 1;
        if (!onMatch(m))
            return;
    }
}

std::vector<Match> Regex::scanAll(QStringView subject) const
{
    std::vector<Match> out;
    scan(subject, [&out](const Match& m) {
        out.push_back(m);
        return true;
    });
    return out;
}

Match Regex::first(QStringView subject) const
{
    Match found;
    scan(subject, [&found](const Match& m) {
        found = m;
        return false;
    });
    return found;
}

qsizetype Regex::count(QStringView subject, ScanDeadline deadline) const
{
    qsizetype n = 0;
    scan(
        subject,
        [&n](const Match&) {
            ++n;
            return true;
        },
        deadline);
    return n;
}

QString Regex::replaceAll(QStringView subject, QStringView replacement) const
{
    QString out;
    qsizetype copied = 0;
    const PCRE2_SPTR16 units = Units(subject);
    const PCRE2_SIZE length = static_cast<PCRE2_SIZE>(subject.size());
    const int groups = captureCount();
    PCRE2_SIZE start = 0;
    while (start <= length) {
        if (!m_impl->attempt(units, length, start, nullptr))
            break;
        const int pairs = static_cast<int>(pcre2_get_ovector_count(m_impl->matchData));
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(m_impl->matchData);
        out.append(subject.sliced(copied, static_cast<qsizetype>(ov[0]) - copied));
        for (qsizetype i = 0; i < replacement.size(); ++i) {
            const QChar c = replacement[i];
            if (c != u'$' || i + 1 >= replacement.size()) {
                out.append(c);
                continue;
            }
            if (replacement[i + 1] == u'$') {
                out.append(c);
                ++i;
                continue;
            }
            // The group number is the first digit, extended by further
            // digits only while it still names a group of the pattern: with
            // two groups "$21" is group 2 followed by "1".
            const auto digit = [&replacement](qsizetype k) {
                return k < replacement.size() && IsAsciiDigit(replacement[k]) ? replacement[k].unicode() - u'0' : -1;
            };
            if (digit(i + 1) < 0) {
                out.append(c);
                continue;
            }
            qsizetype j = i + 1;
            int group = digit(j++);
            while (digit(j) >= 0 && group * 10 + digit(j) <= groups)
                group = group * 10 + digit(j++);
            if (group <= groups && group < pairs && ov[2 * group] != PCRE2_UNSET)
                out.append(subject.sliced(static_cast<qsizetype>(ov[2 * group]),
                                          static_cast<qsizetype>(ov[2 * group + 1] - ov[2 * group])));
            i = j - 1;
        }
        copied = static_cast<qsizetype>(ov[1]);
        start = ov[1] > start ? ov[1] : start + 1;
    }
    out.append(subject.sliced(copied));
    return out;
}

}  // namespace vorlane
