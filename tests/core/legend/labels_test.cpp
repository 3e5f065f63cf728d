/*
 * Exercises the helpers behind legend numerals. ClassifyLabel sorts a numeral into a kind, and
 * CanonicalLabel gives the spelling compound labels are kept under. CompoundLabels collects a
 * legend's compound numerals and finds whole occurrences of them in text. LetterLabelOccurrences
 * finds a letter label only directly after a name pattern. Occurrences are compared as tuples of
 * matched slice, canonical label and figure flag.
 */
#include "core/legend/Labels.h"

#include <gtest/gtest.h>

#include <QString>

#include <tuple>
#include <vector>

using namespace vorlane;
using namespace Qt::StringLiterals;

namespace {

TEST(ClassifyLabel, KindsOfLegendNumerals)
{
    // Digits means ASCII digits only, so "１" is Other. Compound covers hyphen chains (a blank
    // after a hyphen allowed), one trailing letter or prime, and one leading letter. Edge blanks,
    // dangling or doubled hyphens, two primes and letter runs are Other.
    const std::vector<std::pair<QString, LabelKind>> cases = {
        {QString(), LabelKind::Empty}, {"1", LabelKind::Digits},         {"007", LabelKind::Digits},
        {"A", LabelKind::Letters},     {"ab", LabelKind::Letters},       {"2-1", LabelKind::Compound},
        {"2- 1", LabelKind::Compound}, {"2-1-1-1", LabelKind::Compound}, {"21a", LabelKind::Compound},
        {"10'", LabelKind::Compound},  {u"10′"_s, LabelKind::Compound},  {"E12", LabelKind::Compound},
        {"G1", LabelKind::Compound},   {"11W", LabelKind::Compound},     {"E12-1a", LabelKind::Compound},
        {u"１"_s, LabelKind::Other},   {" 1", LabelKind::Other},         {"1 ", LabelKind::Other},
        {"2-", LabelKind::Other},      {"-1", LabelKind::Other},         {"AB12", LabelKind::Other},
        {"1ab", LabelKind::Other},     {"2--1", LabelKind::Other},       {"10''", LabelKind::Other},
        {u"底座"_s, LabelKind::Other},
    };
    for (const auto& [numeral, kind] : cases)
        EXPECT_EQ(ClassifyLabel(numeral), kind) << numeral.toStdString();
}

TEST(CanonicalLabel, DropsBlanksAfterHyphensAndUnifiesPrimes)
{
    // Only blanks after a hyphen go, the ideographic space U+3000 included, and ′ becomes the
    // apostrophe; text that is no label passes through unchanged.
    EXPECT_EQ(CanonicalLabel(u"2- 1- 1"_s), u"2-1-1"_s);
    EXPECT_EQ(CanonicalLabel(u"2-\u30001"_s), u"2-1"_s);
    EXPECT_EQ(CanonicalLabel(u"10′"_s), u"10'"_s);
    EXPECT_EQ(CanonicalLabel(u"2 -1"_s), u"2 -1"_s);  // a blank before "-" stays
    EXPECT_EQ(CanonicalLabel(u"底座"_s), u"底座"_s);
}

// Occurrences as (text, label) pairs.
using Found = std::vector<std::tuple<QString, QString, bool>>;  // occurrence text, label, figure

// Pairs each occurrence's slice of the text with the canonical spelling of its label, so "2- 1" in
// the text pairs with "2-1".
Found Occurrences(const CompoundLabels& labels, const QString& text)
{
    Found found;
    for (const CompoundLabels::Occurrence& o : labels.occurrences(text))
        found.emplace_back(text.sliced(o.offset, o.length), labels.label(o.label), o.figure);
    return found;
}

struct OccurrenceCase {
    const char* label;
    QString text;
    Found expected;
};

void PrintTo(const OccurrenceCase& c, std::ostream* os)
{
    *os << c.label;
}

class CompoundOccurrenceCases : public ::testing::TestWithParam<OccurrenceCase> {};

TEST_P(CompoundOccurrenceCases, WholeChainsOnly)
{
    // "1" and "A" are given too, so the plain-numeral case shows that digits and letters alone are
    // not reported, and "2-1" beside "2-1-1" shows a chain is matched whole.
    const CompoundLabels labels(
        std::vector<QStringView>{u"2-1", u"2-1-1", u"21a", u"10'", u"E12", u"G1", u"11W", u"1", u"A"});
    EXPECT_EQ(Occurrences(labels, GetParam().text), GetParam().expected);
}

// A label counts only as a whole chain: a digit, letter, prime or further hyphen-and-label on
// either side makes it another label, as with "12-1", "2-10", "2-1-3" or "E2-1". A hyphen followed
// by a word ends it. After 图 the figure flag is set.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, CompoundOccurrenceCases,
    ::testing::Values(
        OccurrenceCase{"after a name, before a comma", u"横梁2-1，"_s, {{"2-1", "2-1", false}}},
        OccurrenceCase{"with the blank of a conversion",
                       u"横梁2- 1与齿面2- 1- 1"_s,
                       {{"2- 1", "2-1", false}, {"2- 1- 1", "2-1-1", false}}},
        OccurrenceCase{"not inside a longer number before", u"12-1"_s, {}},
        OccurrenceCase{"not inside a longer number after", u"2-10"_s, {}},
        OccurrenceCase{"not the head of a longer chain", u"2-1-3"_s, {}},
        OccurrenceCase{"not the tail of a longer chain", u"3-2-1"_s, {}},
        OccurrenceCase{"a letter after it makes another label", u"2-1a"_s, {}},
        OccurrenceCase{"a letter before it makes another label", u"E2-1"_s, {}},
        OccurrenceCase{"a prime after it makes another label", u"2-1'"_s, {}},
        OccurrenceCase{"a hyphen and a word after it", u"2-1-横梁"_s, {{"2-1", "2-1", false}}},
        OccurrenceCase{"in brackets", u"横梁（2-1）"_s, {{"2-1", "2-1", false}}},
        OccurrenceCase{"after 图 it is a figure reference", u"图2-1"_s, {{"2-1", "2-1", true}}},
        OccurrenceCase{"a letter after digits", u"侧板21a的"_s, {{"21a", "21a", false}}},
        OccurrenceCase{"a word after digits is no label", u"21ab 121a 10mm"_s, {}},
        OccurrenceCase{"primes of both kinds",
                       u"机座10'与机座10′"_s,
                       {{"10'", "10'", false}, {u"10′"_s, "10'", false}}},
        OccurrenceCase{"a letter before digits", u"端子E12，齿轮G1"_s, {{"E12", "E12", false}, {"G1", "G1", false}}},
        OccurrenceCase{"a letter inside a word is no label", u"XE12 E123 LED1"_s, {}},
        OccurrenceCase{"a letter after digits before an ideograph", u"电机11W工作"_s, {{"11W", "11W", false}}},
        OccurrenceCase{"plain numerals and letters are no compound labels", u"机座1，位置A"_s, {}},
        OccurrenceCase{"one after another",
                       u"2-1、2-1与2-1"_s,
                       {{"2-1", "2-1", false}, {"2-1", "2-1", false}, {"2-1", "2-1", false}}}));

// "2- 1" and "2-1" collapse into the one label "2-1", and the empty, digit and letter numerals are
// left out; find takes any spelling with the same canonical form and gives -1 otherwise.
TEST(CompoundLabels, OnlyCompoundNumeralsOfTheLegend)
{
    LegendTable legend;
    for (const char* numeral : {"1", "A", "2- 1", "2-1", "", "21a"})
        legend.addRow(LegendEntry{QString::fromUtf8(numeral), u"名称"_s});
    const CompoundLabels labels(legend);
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels.label(0), u"2-1"_s);
    EXPECT_EQ(labels.label(1), u"21a"_s);
    EXPECT_EQ(labels.find(u"2-1"), 0);
    EXPECT_EQ(labels.find(u"2- 1"), 0);
    EXPECT_EQ(labels.find(u"1"), -1);
    EXPECT_EQ(labels.find(u"A"), -1);
}

// With no compound numeral the set is empty, and even hyphenated digits in the text give no
// occurrences.
TEST(CompoundLabels, NoneInADigitLegend)
{
    const CompoundLabels labels(std::vector<QStringView>{u"1", u"2", u"10"});
    EXPECT_TRUE(labels.isEmpty());
    EXPECT_TRUE(labels.occurrences(u"2-1与1-2、10").empty());
}

struct LetterCase {
    const char* label;
    QString name;
    QString letters;
    QString text;
    std::vector<qsizetype> indexes;  // 1-based indexes of the letters found
};

void PrintTo(const LetterCase& c, std::ostream* os)
{
    *os << c.label;
}

class LetterLabelCases : public ::testing::TestWithParam<LetterCase> {};

TEST_P(LetterLabelCases, OnlyDirectlyAfterTheName)
{
    const LetterCase& c = GetParam();
    std::vector<qsizetype> got;
    for (const Match& m : LetterLabelOccurrences(c.text, c.name, c.letters)) {
        // Each match covers only the letters, not the name before them.
        EXPECT_EQ(m.length, c.letters.size());
        got.push_back(m.index);
    }
    EXPECT_EQ(got, c.indexes);
}

// Indexes count from 1: in "从原始位置A…" the A is the sixth character. Matching is case-sensitive, and
// a following letter or digit spoils it. A pattern name keeps its alternatives and \Q quoting to
// itself, so in "甲A乙A丙A" only the A after 甲 and after 乙 count.
INSTANTIATE_TEST_SUITE_P(
    Cases, LetterLabelCases,
    ::testing::Values(
        LetterCase{"after the name", u"原始位置"_s, "A", u"从原始位置A移到偏移位置B"_s, {6}},
        LetterCase{"not after another word", u"原始位置"_s, "A", u"位置A与A型件"_s, {}},
        LetterCase{"not running on into letters or digits",
                   u"原始位置"_s,
                   "A",
                   u"原始位置AB，原始位置A1，原始位置a，原始位置A。"_s,
                   {25}},
        LetterCase{"the name is a pattern", u"位置[甲乙]"_s, "B", u"位置甲B与位置乙B"_s, {4, 9}},
        LetterCase{"a blank in between does not count", u"原始位置"_s, "A", u"原始位置 A"_s, {}},
        LetterCase{"a quoted name stays quoted", u"原\\Q位.置"_s, "A", u"原位.置A原位甲置A"_s, {5}},
        LetterCase{"an alternative in the name stays inside it", u"甲|乙"_s, "A", u"甲A乙A丙A"_s, {2, 4}}));

// Compiling the unbalanced name alone gives a reference message; the error LetterLabelOccurrences
// throws must carry the same message, not one about a larger pattern built from the name.
TEST(LetterLabelOccurrences, InvalidNameFailsAsTheNameAlone)
{
    const QString name = u"支架(左"_s;
    QString alone;
    try {
        Regex pattern(name);
    } catch (const RegexError& e) {
        alone = e.message();
    }
    ASSERT_FALSE(alone.isEmpty());
    try {
        LetterLabelOccurrences(u"支架(左A", name, u"A");
        FAIL() << "no error";
    } catch (const RegexError& e) {
        EXPECT_EQ(e.message(), alone);
    }
}

}  // namespace
