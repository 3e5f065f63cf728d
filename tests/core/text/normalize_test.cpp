/*
 * Tests the text normaliser and the helpers around it. NormalizePass is one rewrite of ASCII
 * comma, parentheses, colon, semicolon and tilde to full width; it also trims blanks at the ends
 * and merges commas pairwise. NormalizeText repeats the pass until nothing changes, and
 * IsNormalized says whether a text is already settled. DiffEdit turns a before and after pair into
 * one span replacement, and PastedTextSources maps each unit of PastedText back to its source
 * unit. Table cases pin exact outputs, while seeded random texts check properties over thousands
 * of inputs.
 */
#include "core/text/Normalize.h"
#include "core/text/PastedText.h"

#include <gtest/gtest.h>

#include <QString>

#include <numeric>
#include <random>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace vorlane;

namespace {

// One character outside the Basic Multilingual Plane, two UTF-16 units, used to check that
// surrogate pairs pass through whole.
const QString Astral = QStringLiteral("\U0001D400");

// One row of the normaliser table. name labels the generated test and is printed in place of the
// texts.
struct NormalizeCase {
    const char* name;
    QString input;
    QString onePass;  // what one run of the change handler writes
    QString settled;  // what the nested write-back passes end with
};

// gtest uses this to print a row, so a failure shows the row's label.
void PrintTo(const NormalizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class NormalizeTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeTest, OnePassAndSettledText)
{
    const NormalizeCase& c = GetParam();
    EXPECT_EQ(NormalizePass(c.input), c.onePass);
    EXPECT_EQ(NormalizeText(c.input), c.settled);
    // IsNormalized must hold exactly when the input is already its settled form, and always for
    // the settled form.
    EXPECT_EQ(IsNormalized(c.input), c.input == c.settled);
    EXPECT_TRUE(IsNormalized(c.settled));
}

// Commas merge by pairs in each pass. Nine full-width commas become five in one pass, and
// NormalizeText then goes 5, 3, 2, 1. Four become two, then one. Space, tab, CR and LF at the ends
// are trimmed, while ideographic and no-break spaces stay, and so do breaks and blanks inside the
// text. The last argument names each test after its row, so row names must be unique valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Rules, NormalizeTest,
    ::testing::Values(
        NormalizeCase{"Comma", "a,b", "a，b", "a，b"}, NormalizeCase{"OpenParen", "a(b", "a（b", "a（b"},
        NormalizeCase{"CloseParen", "a)b", "a）b", "a）b"}, NormalizeCase{"Colon", "a:b", "a：b", "a：b"},
        NormalizeCase{"Semicolon", "a;b", "a；b", "a；b"}, NormalizeCase{"Tilde", "a~b", "a～b", "a～b"},
        NormalizeCase{"TwoCommas", "A,,B", "A，B", "A，B"},
        NormalizeCase{"ThreeCommasNeedTwoPasses", "A,,,B", "A，，B", "A，B"},
        NormalizeCase{"FourFullWidthCommas", "，，，，", "，，", "，"},
        NormalizeCase{"NineFullWidthCommas", "，，，，，，，，，", "，，，，，", "，"},
        NormalizeCase{"MixedCommasJoin", "A，,B", "A，B", "A，B"},
        NormalizeCase{"SeparateCommaRuns", "a，，b，，，c", "a，b，，c", "a，b，c"},
        NormalizeCase{"PastedClaimFragment", QStringLiteral("  底座(1)：螺栓;~ \r\n"), "底座（1）：螺栓；～",
                      "底座（1）：螺栓；～"},
        NormalizeCase{"OnlyBlanks", " \t\r\n \r\n\t", "", ""}, NormalizeCase{"Empty", "", "", ""},
        NormalizeCase{"IdeographicSpaceStays", QStringLiteral("\u3000a\u3000"), QStringLiteral("\u3000a\u3000"),
                      QStringLiteral("\u3000a\u3000")},
        NormalizeCase{"NoBreakSpaceStays", QStringLiteral("\u00A0a\u00A0"), QStringLiteral("\u00A0a\u00A0"),
                      QStringLiteral("\u00A0a\u00A0")},
        NormalizeCase{"BlanksAroundIdeographicSpace", QStringLiteral(" \u3000 "), QStringLiteral("\u3000"),
                      QStringLiteral("\u3000")},
        NormalizeCase{"InnerBreaksStay", "a\r\n\r\nb", "a\r\n\r\nb", "a\r\n\r\nb"},
        NormalizeCase{"CommasAcrossBreakStay", "a，\r\n，b", "a，\r\n，b", "a，\r\n，b"},
        NormalizeCase{"CommaSpaceComma", "a, ,b", "a， ，b", "a， ，b"},
        NormalizeCase{"FullStopsStay", "1.5和图1.", "1.5和图1.", "1.5和图1."},
        NormalizeCase{"OtherPunctuationStays", "!?[]{}<>\"'", "!?[]{}<>\"'", "!?[]{}<>\"'"},
        NormalizeCase{"FullWidthDigitsStay", "１２", "１２", "１２"},
        NormalizeCase{"FullWidthAlreadyStay", "（）：；～", "（）：；～", "（）：；～"},
        NormalizeCase{"KeywordUntouched", "一种装置,其特征在于:", "一种装置，其特征在于：", "一种装置，其特征在于："},
        NormalizeCase{"AstralKept", " " + Astral + ",," + Astral + " ", Astral + "，" + Astral, Astral + "，" + Astral},
        NormalizeCase{"TrailingCommasAtEnd", "a,,,,", "a，，", "a，"}),
    [](const ::testing::TestParamInfo<NormalizeCase>& info) { return std::string(info.param.name); });

// Random texts over the characters the rules look at, and a few they must not.
QString RandomText(std::mt19937& random)
{
    // The alphabet mixes the characters the rules rewrite, the blanks that are trimmed at the
    // ends, blanks that must stay, and ordinary letters, digits and a full stop.
    static const char16_t alphabet[] = {u',',  0xFF0C, u'(',   u')', u':', u';',  u'~',  u' ', u'\r', u'\n',
                                        u'\t', 0x3000, 0x00A0, u'a', u'Z', u'底', u'座', u'1', u'.',  0xFF08};
    // uniform_int_distribution bounds are inclusive, so pick spans every index of the array.
    std::uniform_int_distribution<int> pick(0, std::size(alphabet) - 1);
    // Lengths run from 0 to 40 inclusive, so the empty text is drawn too.
    std::uniform_int_distribution<int> size(0, 40);
    QString text;
    for (int k = size(random); k > 0; --k)
        text.append(QChar(alphabet[pick(random)]));
    return text;
}

// Applies NormalizePass until it returns its own input, giving an independent reference for
// NormalizeText. The cap of 100 passes turns a text that never settles into a test failure instead
// of a hang.
QString PassesToFixedPoint(const QString& text)
{
    QString current = text;
    for (int pass = 0; pass < 100; ++pass) {
        const QString next = NormalizePass(current);
        if (next == current)
            return current;
        current = next;
    }
    // ADD_FAILURE records the failure but lets the caller go on comparing with the last text
    // reached.
    ADD_FAILURE() << "no fixed point for " << text.toStdString();
    return current;
}

TEST(NormalizeText, EqualsPassesRepeatedToFixedPoint)
{
    // The fixed seed makes every run draw the same texts, so a failing text reproduces.
    std::mt19937 random(12345);
    for (int round = 0; round < 5000; ++round) {
        const QString text = RandomText(random);
        const QString settled = NormalizeText(text);
        // NormalizeText must equal the repeated passes, and it must leave its own output
        // unchanged.
        ASSERT_EQ(settled, PassesToFixedPoint(text)) << text.toStdString();
        ASSERT_EQ(NormalizeText(settled), settled) << text.toStdString();
        ASSERT_TRUE(IsNormalized(settled)) << text.toStdString();
        // IsNormalized agrees with the settled text on random input too: true exactly when
        // normalising changes nothing.
        ASSERT_EQ(IsNormalized(text), settled == text) << text.toStdString();
    }
}

TEST(NormalizeText, SettledTextHasNoneOfTheReplacedCharacters)
{
    std::mt19937 random(99);
    for (int round = 0; round < 2000; ++round) {
        const QString settled = NormalizeText(RandomText(random));
        // None of the six ASCII characters the pass rewrites may survive in settled text.
        for (const char16_t c : {u',', u')', u'(', u':', u';', u'~'})
            ASSERT_FALSE(settled.contains(QChar(c))) << settled.toStdString();
        // Settled text never holds two full-width commas side by side.
        ASSERT_FALSE(settled.contains(QStringLiteral("，，"))) << settled.toStdString();
        if (!settled.isEmpty()) {
            // Space, tab, CR and LF are all at or below 0x20, so neither end may be one of them.
            // Ideographic and no-break spaces are above it and may remain at the ends.
            ASSERT_GT(settled.front().unicode(), 0x20) << settled.toStdString();
            ASSERT_GT(settled.back().unicode(), 0x20) << settled.toStdString();
        }
    }
}

// Rebuilds the after text from an edit: it keeps start units, adds inserted, then skips removed
// units of before. first and sliced need the edit to lie inside before.
QString Apply(const QString& before, const TextEdit& edit)
{
    return before.first(edit.start) + edit.inserted + before.sliced(edit.start + edit.removed);
}

// One expected edit. start and removed count UTF-16 units of before.
struct DiffCase {
    QString before;
    QString after;
    qsizetype start;
    qsizetype removed;
    QString inserted;
};

class DiffEditTest : public ::testing::TestWithParam<DiffCase> {};

TEST_P(DiffEditTest, SmallestSingleReplacement)
{
    const DiffCase& c = GetParam();
    const TextEdit edit = DiffEdit(c.before, c.after);
    EXPECT_EQ(edit.start, c.start);
    EXPECT_EQ(edit.removed, c.removed);
    EXPECT_EQ(edit.inserted, c.inserted);
    // An edit is a no-op exactly when the two texts are equal.
    EXPECT_EQ(edit.isNoOp(), c.before == c.after);
}

// The common prefix is taken first. For aaa to aa the first two units are kept, so the edit
// removes the third at start 2. Equal texts give start at the full length with nothing removed.
// From x plus one astral character to x plus another, the pair shares its high surrogate, yet the
// edit starts at 1 and replaces both units.
INSTANTIATE_TEST_SUITE_P(Cases, DiffEditTest,
                         ::testing::Values(DiffCase{"a,b", "a，b", 1, 1, "，"}, DiffCase{"，，", "，", 1, 1, ""},
                                           DiffCase{"abc", "abc", 3, 0, ""}, DiffCase{"", "", 0, 0, ""},
                                           DiffCase{"", "xy", 0, 0, "xy"}, DiffCase{"xy", "", 0, 2, ""},
                                           DiffCase{" ab ", "ab", 0, 4, "ab"}, DiffCase{"a,,,b", "a，b", 1, 3, "，"},
                                           DiffCase{"aaa", "aa", 2, 1, ""}, DiffCase{"ab", "aXb", 1, 0, "X"},
                                           // A surrogate pair is never cut in half.
                                           DiffCase{"x" + Astral, "x" + QStringLiteral("\U0001D401"), 1, 2,
                                                    QStringLiteral("\U0001D401")},
                                           DiffCase{QStringLiteral("\U0001D400y"), QStringLiteral("\U0001F400y"), 0, 2,
                                                    QStringLiteral("\U0001F400")}));

// Short texts over a, b, both commas and a blank make many shared prefixes and suffixes.
TEST(DiffEdit, TurnsBeforeIntoAfterAndKeepsMostOfIt)
{
    static const char16_t alphabet[] = {u'a', u'b', u',', 0xFF0C, u' '};
    std::mt19937 random(4);
    std::uniform_int_distribution<int> pick(0, std::size(alphabet) - 1);
    std::uniform_int_distribution<int> size(0, 12);
    const auto text = [&] {
        QString s;
        for (int k = size(random); k > 0; --k)
            s.append(QChar(alphabet[pick(random)]));
        return s;
    };
    for (int round = 0; round < 5000; ++round) {
        const QString before = text();
        // Half the pairs are related the way the editor's texts are.
        const QString after = round % 2 ? NormalizeText(before) : text();
        const TextEdit edit = DiffEdit(before, after);
        // The edit must stay inside before and must turn before into after exactly.
        ASSERT_GE(edit.start, 0);
        ASSERT_LE(edit.start + edit.removed, before.size());
        ASSERT_EQ(Apply(before, edit), after) << before.toStdString() << " -> " << after.toStdString();
        // The kept head is the whole common prefix...
        if (edit.start < before.size() && edit.start < after.size()) {
            ASSERT_NE(before[edit.start], after[edit.start]) << before.toStdString() << " -> " << after.toStdString();
        }
        // ...and the kept tail cannot grow by one more unit.
        if (edit.removed > 0 && !edit.inserted.isEmpty()) {
            ASSERT_NE(before[edit.start + edit.removed - 1], edit.inserted.back())
                << before.toStdString() << " -> " << after.toStdString();
        }
    }
}

// Texts built from whole astral characters and ASCII, so any edit boundary that falls inside a
// pair would show.
TEST(DiffEdit, NeverSplitsSurrogatePairs)
{
    static const QString pieces[] = {QStringLiteral("\U0001D400"), QStringLiteral("\U0001D401"),
                                     QStringLiteral("\U0001F400"), "a", ","};
    std::mt19937 random(8);
    std::uniform_int_distribution<int> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> size(0, 8);
    const auto text = [&] {
        QString s;
        for (int k = size(random); k > 0; --k)
            s += pieces[pick(random)];
        return s;
    };
    for (int round = 0; round < 5000; ++round) {
        const QString before = text();
        const QString after = text();
        const TextEdit edit = DiffEdit(before, after);
        ASSERT_EQ(Apply(before, edit), after);
        const qsizetype end = edit.start + edit.removed;
        // No boundary may follow a high surrogate or land on a low one, and the inserted text must
        // begin and end on whole characters.
        ASSERT_FALSE(edit.start > 0 && before[edit.start - 1].isHighSurrogate()) << before.toStdString();
        ASSERT_FALSE(end < before.size() && before[end].isLowSurrogate()) << before.toStdString();
        ASSERT_FALSE(!edit.inserted.isEmpty() && edit.inserted.front().isLowSurrogate());
        ASSERT_FALSE(!edit.inserted.isEmpty() && edit.inserted.back().isHighSurrogate());
    }
}

}  // namespace

namespace {

using namespace Qt::StringLiterals;

// The characters a CR or LF in pasted text may come from: CR, LF, and the Unicode line and
// paragraph separators.
bool IsBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029);
}

// Every unit of the pasted text traced back: it is the unit it came from,
// mapped as the normalisation maps it, or half of the CR LF of a break.
TEST(PastedTextSources, EveryPastedUnitComesFromItsSourceUnit)
{
    // The cases cover trimmed blanks, comma runs, mixed breaks, commas only, blanks only and text
    // needing no change. The final check traces fixed places in " a\nb,,c". Place 0 maps to 1,
    // past the trimmed blank. Places 1 and 2, the CR and LF made from one LF, both map to 2. The
    // one full-width comma maps to the first comma at 4, and c maps to 6.
    const QString cases[] = {
        u"  底座1,,支架2\n\n螺栓(3)：  "_s,
        u"\r\n\u2028a\r\nb\rc，，，，d,，~\n"_s,
        u"，，，"_s,
        u"\t\n"_s,
        u"无需改变"_s,
    };
    for (const QString& text : cases) {
        const QString pasted = PastedText(text);
        // all holds every place from 0 to the pasted size inclusive, so the end place is mapped
        // too, and it must map to the source size.
        std::vector<qsizetype> all(size_t(pasted.size()) + 1);
        std::iota(all.begin(), all.end(), 0);
        const std::vector<qsizetype> sources = PastedTextSources(text, all);
        ASSERT_EQ(sources.size(), all.size());
        EXPECT_EQ(sources.back(), text.size()) << text.toStdString();
        for (qsizetype i = 0; i < pasted.size(); ++i) {
            const QChar from = text[sources[size_t(i)]];
            const bool breakHalf = (pasted[i] == u'\r' || pasted[i] == u'\n') && IsBreak(from);
            // A unit matches when it equals its source, or when normalising the source character
            // gives it. The added x keeps the normalised text non-empty, so front() is defined
            // even when the source is a blank that would be trimmed.
            EXPECT_TRUE(breakHalf || NormalizeText(QString(from) + u'x').front() == pasted[i] || (from == pasted[i]))
                << text.toStdString() << " at " << i;
            if (i > 0) {
                // Sources never go backwards as the pasted place moves forward.
                EXPECT_LE(sources[size_t(i - 1)], sources[size_t(i)]);
            }
        }
    }
    // Ascending places, some repeated.
    EXPECT_EQ(PastedTextSources(u" a\nb,,c"_s, {0, 0, 1, 2, 3, 4, 5, 9}),
              (std::vector<qsizetype>{1, 1, 2, 2, 3, 4, 6, 7}));
}

}  // namespace
