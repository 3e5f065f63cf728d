/*
 * Tests Regex, a compiled pattern that scans a QString for successive non-empty, non-overlapping
 * matches. Each match comes back as a Match with a 1-based index in UTF-16 units. Table cases fix
 * scan behaviour on astral characters, line breaks and lone surrogates. Other tests check compile
 * errors with UTF-8 byte offsets, callbacks that stop or scan again, moves, and $ replacement. The
 * limits are a deadline, a match limit and bounded backtracking memory, and each raises an error
 * instead of a short scan. For the deadline scans, QRegularExpression serves as an independent
 * witness.
 */
#include "core/text/Regex.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <chrono>
#include <iterator>
#include <random>
#include <vector>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace vorlane;

namespace {

// A match in the form the tests compare: the 1-based index and the matched text cut from the
// subject.
struct Found {
    qsizetype index;
    QString text;
    bool operator==(const Found&) const = default;
};

void PrintTo(const Found& f, std::ostream* os)
{
    *os << "{" << f.index << ", \"" << f.text.toStdString() << "\"}";
}

// mid takes offset(), the 0-based start, while the stored index stays 1-based.
std::vector<Found> Scan(const QString& pattern, const QString& subject)
{
    std::vector<Found> out;
    for (const Match& m : Regex(pattern).scanAll(subject))
        out.push_back({m.index, subject.mid(m.offset(), m.length)});
    return out;
}

struct ScanCase {
    const char* name;
    QString pattern;
    QString subject;
    std::vector<Found> expected;
};

void PrintTo(const ScanCase& c, std::ostream* os)
{
    *os << c.name;
}

const QString Astral = QStringLiteral("\U0001D400");  // two UTF-16 code units
// A single unpaired high surrogate and a single unpaired low one, as a broken paste can leave.
const QString LoneHigh = QString(QChar(0xD800));
const QString LoneLow = QString(QChar(0xDC00));

class RegexScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(RegexScan, FindsExpectedMatches)
{
    const ScanCase& c = GetParam();
    EXPECT_EQ(Scan(c.pattern, c.subject), c.expected);
}

// Indexes count UTF-16 units. In the astral case the first 底座 follows two units, so its index is
// 3, and the second follows six, so its index is 7. The dot stops at every listed line break,
// including next line, vertical tab and form feed, but takes the ideographic space. ^ and $ anchor
// only at the subject's start and end.
INSTANTIATE_TEST_SUITE_P(
    Rules, RegexScan,
    ::testing::Values(
        // Not-empty: the empty match at 1 is refused, the longest non-empty one wins.
        ScanCase{"NotEmptyTakesNonEmpty", "a*", "baaa", {{2, "aaa"}}},
        ScanCase{"OnlyEmptyFindsNothing", "x?", "abc", {}}, ScanCase{"EmptyPatternFindsNothing", "", "abc", {}},
        ScanCase{"LookaheadOnlyFindsNothing", "(?=a)", "aaa", {}},
        ScanCase{"CjkIndexInCodeUnits", "底座", "支架和底座", {{4, "底座"}}},
        ScanCase{"NoOverlap", "aa", "aaaaa", {{1, "aa"}, {3, "aa"}}},
        ScanCase{"ResumesAfterMatch", "[0-9]+", "A10B20", {{2, "10"}, {5, "20"}}},
        ScanCase{"HyphenSeparates", "[0-9]+", "10-12", {{1, "10"}, {4, "12"}}},
        ScanCase{"FullWidthDigitsAreNotDigits", "[0-9]+", "１２", {}},
        ScanCase{"BackslashDIsAscii", "\\d+", "１２3", {{3, "3"}}},
        ScanCase{"LeadingZerosKept", "[0-9]+", "第007号", {{2, "007"}}},
        ScanCase{"CaseSensitive", "abc", "ABC abc", {{5, "abc"}}},
        ScanCase{"AstralBeforeMatchCountsTwo", "底座", Astral + "底座" + Astral + "底座", {{3, "底座"}, {7, "底座"}}},
        ScanCase{"DotTakesWholeAstralCharacter", ".", Astral + "a", {{1, Astral}, {3, "a"}}},
        ScanCase{"AstralLiteral", Astral, "x" + Astral, {{2, Astral}}},
        ScanCase{"CaretIsSubjectStart", "^a", "a\r\na", {{1, "a"}}},
        ScanCase{"DollarIsSubjectEnd", "a$", "a\r\na", {{4, "a"}}}, ScanCase{"DotSkipsCrLf", "a.b", "a\r\nb", {}},
        ScanCase{"DotSkipsLoneCr", "a.b", "a\rb", {}},
        ScanCase{"DotSkipsLineSeparator", "a.b", QStringLiteral("a\u2028b"), {}},
        ScanCase{"DotSkipsParagraphSeparator", "a.b", QStringLiteral("a\u2029b"), {}},
        ScanCase{"DotSkipsNextLine", "a.b", QStringLiteral("a\u0085b"), {}},
        ScanCase{"DotSkipsVerticalTab", "a.b", QStringLiteral("a\u000Bb"), {}},
        ScanCase{"DotSkipsFormFeed", "a.b", QStringLiteral("a\u000Cb"), {}},
        ScanCase{"DotTakesIdeographicSpace", "a.b", QStringLiteral("a\u3000b"), {{1, QStringLiteral("a\u3000b")}}},
        ScanCase{"Alternation", "(a)|b", "ab", {{1, "a"}, {2, "b"}}},
        // A broken paste: a lone surrogate never matches and never stops the scan.
        ScanCase{"LoneHighSurrogateSkipped", "b", "a" + LoneHigh + "b", {{3, "b"}}},
        ScanCase{"DotSkipsLoneSurrogate", ".", "a" + LoneHigh + "b", {{1, "a"}, {3, "b"}}},
        ScanCase{"ClassSkipsLoneLowSurrogate", "[^x]+", "a" + LoneLow + "b", {{1, "a"}, {3, "b"}}},
        ScanCase{"LoneSurrogatesAroundMatch", "底", LoneLow + "底" + LoneHigh, {{2, "底"}}},
        ScanCase{"LoneSurrogateBeforePair", ".", LoneHigh + Astral + "x", {{2, Astral}, {4, "x"}}},
        ScanCase{"LoneSurrogateAtEnd", "[0-9]+", "12" + LoneHigh, {{1, "12"}}}, ScanCase{"EmptySubject", "a", "", {}}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    QString pattern;
    int offset;  // bytes of the pattern's UTF-8 form
    const char* libraryText;
};

void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class RegexCompileError : public ::testing::TestWithParam<ErrorCase> {};

// what() and message() carry the same text. The offset counts UTF-8 bytes, so each 底 before the
// error moves it by three.
TEST_P(RegexCompileError, MessageNamesUtf8OffsetAndLibraryText)
{
    const ErrorCase& c = GetParam();
    try {
        Regex re(c.pattern);
        FAIL() << "pattern compiled";
    } catch (const RegexError& e) {
        const QString expected = QStringLiteral("Error in regular expression at offset %1: %2")
                                     .arg(c.offset)
                                     .arg(QString::fromUtf8(c.libraryText));
        EXPECT_EQ(QString::fromUtf8(e.what()), expected);
        EXPECT_EQ(e.message(), expected);
        EXPECT_EQ(e.offset(), c.offset);
    }
}

// An astral character is four bytes of UTF-8, so with [ after it the end of the pattern is byte 5.
// With a lone surrogate the error points at byte 3, just after 底.
INSTANTIATE_TEST_SUITE_P(Patterns, RegexCompileError,
                         ::testing::Values(
                             // "底座" is six bytes of UTF-8, so the end of the pattern is byte 7.
                             ErrorCase{"MissingParenAfterCjk", "底座(", 7, "missing closing parenthesis"},
                             ErrorCase{"MissingParenAscii", "(", 1, "missing closing parenthesis"},
                             ErrorCase{"UnmatchedParenAfterCjk", "底)", 3, "unmatched closing parenthesis"},
                             ErrorCase{"NothingToRepeat", "*底", 0, "quantifier does not follow a repeatable item"},
                             ErrorCase{"AstralThenClass", Astral + "[", 5, "missing terminating ] for character class"},
                             ErrorCase{"TrailingBackslash", "底\\", 4, "\\ at end of pattern"},
                             // A legend name from a broken paste: the pattern itself must be valid UTF-16.
                             ErrorCase{"LoneSurrogateInPattern", "底" + LoneHigh + "a", 3,
                                       "UTF-16 error: invalid low surrogate"}),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(RegexCompileError, IsARuntimeError)
{
    // A compile error can also be caught as std::runtime_error.
    EXPECT_THROW(Regex(QStringLiteral("a[")), std::runtime_error);
}

TEST(Regex, CompiledOnceScansManySubjects)
{
    const Regex re(QStringLiteral("[0-9]+"));
    EXPECT_EQ(re.count(u"1 2 3"), 3);
    EXPECT_EQ(re.count(u"none"), 0);
    EXPECT_EQ(re.first(u"ab12c3").index, 3);
    EXPECT_EQ(re.first(u"ab12c3").length, 2);
    // first gives index 0 when nothing matches, since real indexes start at 1.
    EXPECT_EQ(re.first(u"abc").index, 0);
    EXPECT_EQ(re.pattern(), QStringLiteral("[0-9]+"));
}

TEST(Regex, StopsWhenCallbackSaysSo)
{
    const Regex re(QStringLiteral("[0-9]"));
    std::vector<qsizetype> seen;
    // The callback's return value says whether to go on. Returning false at the second match
    // leaves 3 unseen, so only 1 and 3 are recorded.
    re.scan(u"1a2b3", [&seen](const Match& m) {
        seen.push_back(m.index);
        return seen.size() < 2;
    });
    EXPECT_EQ(seen, (std::vector<qsizetype>{1, 3}));
}

TEST(Regex, CallbackMayScanWithTheSamePattern)
{
    const Regex re(QStringLiteral("[0-9]+"));
    std::vector<qsizetype> outer;
    re.scan(u"1 22 333", [&](const Match& m) {
        outer.push_back(m.index);
        // Calling first on the same Regex inside the scan must leave the outer scan's progress
        // intact.
        EXPECT_EQ(re.first(u"9999999").length, 7);
        return true;
    });
    EXPECT_EQ(outer, (std::vector<qsizetype>{1, 3, 6}));
}

TEST(Regex, MovedRegexKeepsItsPattern)
{
    Regex a(QStringLiteral("b+"));
    Regex b(std::move(a));
    // The moved-to object keeps the pattern b+. Move assignment then replaces c's own pattern x,
    // and in aabb the first b+ is at index 3.
    EXPECT_EQ(b.count(u"abba b"), 2);
    Regex c(QStringLiteral("x"));
    c = std::move(b);
    EXPECT_EQ(c.first(u"aabb").index, 3);
}

TEST(Regex, CaptureCount)
{
    // Only capturing groups count, so (?:b) adds none.
    EXPECT_EQ(Regex(QStringLiteral("(（)([0-9]+)(）)")).captureCount(), 3);
    EXPECT_EQ(Regex(QStringLiteral("a(?:b)")).captureCount(), 0);
}

TEST(Regex, DeepBacktrackingOnLongSubjectStillMatches)
{
    // Each repetition of a capturing group keeps a backtracking frame; a
    // long subject must not make the scan give up part way.
    const QString subject = QString(QStringLiteral("ab")).repeated(100000) + QStringLiteral("c");
    const std::vector<Match> found = Regex(QStringLiteral("(a|b)+c")).scanAll(subject);
    // One match covering the whole subject of 200001 units, from index 1.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].index, 1);
    EXPECT_EQ(found[0].length, subject.size());
}

TEST(Regex, MatchingLimitIsAnErrorNotAShortScan)
{
    // The pattern sets its own match limit of 50, so the nested (a+)+ over 30 a's with no b or c
    // exceeds it.
    const Regex re(QStringLiteral("(*LIMIT_MATCH=50)(a+)+[bc]"));
    try {
        re.scanAll(QString(30, u'a'));
        FAIL() << "scan ended quietly";
    } catch (const RegexError&) {
        FAIL() << "a matching limit is not a compile error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Error in regular expression matching: match limit exceeded"));
    }
}

TEST(Regex, ManyMatchesOfLongSubject)
{
    const QString subject = QString(QStringLiteral("底座12，")).repeated(20000);
    const std::vector<Match> found = Regex(QStringLiteral("[0-9]+")).scanAll(subject);
    ASSERT_EQ(found.size(), 20000u);
    // Each copy of 底座12， is five units with 12 at 0-based 2, so the last of 20000 copies has its
    // match at index 5*19999+3.
    EXPECT_EQ(found.back().index, 5 * 19999 + 3);
}

// ---- a scan with a deadline: the matcher looks at the clock as it goes

// A scan with a deadline far away.
std::vector<Found> TimedScan(const QString& pattern, const QString& subject)
{
    std::vector<Found> out;
    // The deadline is an hour ahead, so the timed path runs without ever expiring.
    Regex(pattern).scan(
        subject,
        [&](const Match& m) {
            out.push_back({m.index, subject.mid(m.offset(), m.length)});
            return true;
        },
        std::chrono::steady_clock::now() + std::chrono::hours(1));
    return out;
}

// The matches as one search over the whole subject finds them, with a regular
// expression class of its own as the witness. Patterns here never match the
// empty text, so the two agree on where the next search starts.
std::vector<Found> WitnessScan(const QString& pattern, const QString& subject)
{
    std::vector<Found> out;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(subject);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // capturedStart is 0-based, so one is added to compare with Match's 1-based index.
        out.push_back({m.capturedStart() + 1, m.captured()});
    }
    return out;
}

TEST(RegexDeadline, FarDeadlineChangesNoMatch)
{
    // The patterns look behind and ahead of their start, anchor, backtrack
    // and use backtracking verbs; the texts hold astral characters.
    const QString characters[] = {"a", "a", "a", "b", "底", "c", "d", Astral};
    const auto randomText = [&characters](std::mt19937& random) {
        std::uniform_int_distribution<int> length(0, 2000);
        std::uniform_int_distribution<size_t> pick(0, std::size(characters) - 1);
        QString text;
        for (int n = length(random); n > 0; --n)
            text += characters[pick(random)];
        return text;
    };
    const QString patterns[] = {"a+b",
                                "(a|b)+c",
                                "(?<=a)b",
                                "\\bab",
                                "b(?=a)",
                                "(?<!a)b+",
                                "[^a]",
                                ".",
                                Astral,
                                Astral + "a",
                                "[b" + Astral + "]+",
                                "^a",
                                "a$",
                                ".*c",
                                "(a|ab)(c|bcd)",
                                "a{2,5}?c",
                                "(?:a|aa)+d",
                                "\\Ga",
                                "a+(*COMMIT)b",
                                "a(*SKIP)b|.b"};
    // Twenty seeded subjects of up to 2000 characters are each scanned with every pattern both
    // ways. A difference fails with its seed and pattern.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        const QString subject = randomText(random);
        for (const QString& pattern : patterns)
            ASSERT_EQ(TimedScan(pattern, subject), WitnessScan(pattern, subject))
                << "seed " << seed << " pattern " << pattern.toStdString();
    }
}

TEST(RegexDeadline, PassedDeadlineEndsTheScanWithAnError)
{
    const Regex re(QStringLiteral("a"));
    try {
        // A deadline of now is already reached when the scan checks it, so even this trivial scan
        // throws. The same Regex then counts normally with a far deadline.
        re.count(u"aaa", std::chrono::steady_clock::now());
        FAIL() << "scan ended quietly";
    } catch (const RegexMatchError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Error in regular expression matching: scan time limit exceeded"));
    }
    EXPECT_EQ(re.count(u"aaa", std::chrono::steady_clock::now() + std::chrono::hours(1)), 3);
}

TEST(RegexDeadline, EndsARunawayScan)
{
    // Without a deadline each of these takes minutes over the text, though
    // none exceeds the match limit: many long attempts, or one attempt
    // whose steps the limit does not count.
    const QString runaways[][2] = {{"a{0,100}a{0,100}a{0,100}[XY]", ""}, {"\\w+\\s*\\w+$", "。"}};
    for (const auto& [pattern, end] : runaways) {
        try {
            Regex(pattern).count(QString(200000, u'a') + end,
                                 std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
            FAIL() << "scan ended quietly: " << pattern.toStdString();
        } catch (const RegexMatchError& e) {
            // reason() is message() without the common prefix, as the two texts in these tests
            // show.
            EXPECT_EQ(e.reason(), QStringLiteral("scan time limit exceeded"));
        }
    }
}

// ---- bounds on backtracking memory

struct MemoryCase {
    const char* label;
    QString pattern;
    qsizetype length;
    QString reason;
};

class RegexMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(RegexMemory, BacktrackingMemoryIsBounded)
{
    // Each repetition of the group keeps a backtracking frame until the end.
    const MemoryCase& c = GetParam();
    try {
        // The subject is all a's, so the group repeats once per unit and its frames pile up until
        // the scan ends with the given reason.
        Regex(c.pattern).count(QString(c.length, u'a'));
        FAIL() << "scan ended quietly";
    } catch (const RegexMatchError& e) {
        EXPECT_EQ(e.reason(), c.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Regex, RegexMemory,
    ::testing::Values(MemoryCase{"Jit", "(?:(a)|b)+$", 2000000, "JIT stack limit reached"},
                      // Where there is no JIT, the interpreter's frames.
                      MemoryCase{"Interpreter", "(*NO_JIT)(?:(a)|b)+$", 300000, "heap limit exceeded"}),
    [](const ::testing::TestParamInfo<MemoryCase>& info) { return std::string(info.param.label); });

struct ReplaceCase {
    const char* name;
    QString pattern;
    QString subject;
    QString replacement;
    QString expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class RegexReplace : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(RegexReplace, ReplacesEveryMatch)
{
    const ReplaceCase& c = GetParam();
    // replaceAll builds a new text. Subject text between matches is copied unchanged, and
    // replacement text is never scanned again.
    EXPECT_EQ(Regex(c.pattern).replaceAll(c.subject, c.replacement), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Replacements, RegexReplace,
    ::testing::Values(ReplaceCase{"BracketedNumeralsLoseBrackets", "(（)([0-9]+)(）)",
                                  "底座（1）与支架（12）连接，（a）", "$2", "底座1与支架12连接，（a）"},
                      ReplaceCase{"WholeMatchIsGroupZero", "[0-9]+", "a1b22", "<$0>", "a<1>b<22>"},
                      ReplaceCase{"DoubleDollarIsDollar", "a", "xay", "$$", "x$y"},
                      ReplaceCase{"DollarWithoutDigitStays", "a", "xay", "$x$", "x$x$y"},
                      ReplaceCase{"MissingGroupIsEmpty", "(a)", "xay", "[$9]", "x[]y"},
                      ReplaceCase{"UnsetGroupIsEmpty", "(a)|(b)", "ab", "[$1|$2]", "[a|][|b]"},
                      ReplaceCase{"DigitAfterLastGroupIsLiteral", "(a)(b)", "ab", "$21", "b1"},
                      ReplaceCase{"TwoDigitGroup", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)", "abcdefghijkl", "$12$1",
                                  "la"},
                      ReplaceCase{"NotEmptyApplies", "a*", "baaa", "-", "b-"},
                      ReplaceCase{"OnlyEmptyLeavesSubject", "x?", "abc", "-", "abc"},
                      ReplaceCase{"NoMatchLeavesSubject", "z", "abc", "-", "abc"},
                      ReplaceCase{"ReplacementNotRescanned", "a", "aa", "aa", "aaaa"},
                      ReplaceCase{"AstralAndLoneSurrogateKept", "[0-9]+", Astral + "1" + LoneHigh + "2", "#",
                                  Astral + "#" + LoneHigh + "#"},
                      ReplaceCase{"GroupAcrossAstral", "(.)底", Astral + "底", "$1", Astral}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

}  // namespace
