/*
 * Tests the legend editing functions: the two numeral orders, and a legend generated from
 * bracketed numerals in text with the claims keyword. It also covers sorting both ways and moving,
 * deleting and clearing rows. Numerals and LegendOf convert between tables and numeral lists so
 * expectations read as lists. A seeded random test holds the descending sort to the exact reverse
 * of the ascending one.
 */
#include "core/legend/LegendEditing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace vorlane;
using namespace Qt::StringLiterals;

namespace {

QStringList Numerals(const LegendTable& legend)
{
    QStringList numerals;
    for (const LegendEntry& row : legend)
        numerals.append(row.numeral);
    return numerals;
}

LegendTable LegendOf(const QStringList& numerals)
{
    LegendTable legend;
    for (const QString& numeral : numerals)
        legend.addRow(LegendEntry{numeral, QString()});
    return legend;
}

struct OrderCase {
    QString a;
    QString b;
    bool less;  // a < b
};

// ---- comparisons

TEST(NumeralTextLess, ComparesCodeUnitsWithPrefixFirst)
{
    // Plain UTF-16 code-unit order: "10" sorts before "2" because '1' is below '2', a prefix sorts
    // first, capitals precede lower case, and "_" (0x5F) precedes "a".
    const std::vector<OrderCase> cases = {
        {"10", "2", true},
        {"2", "10", false},
        {"1", "10", true},
        {"10", "1", false},
        {"1", "1", false},
        {"", "1", true},
        {"1", "", false},
        {"", "", false},
        {"01", "1", true},
        {"B", "a", true},
        {"a", "B", false},
        {"_", "a", true},
        {"a", "A", false},
        {"A", "a", true},
        // Code units, not code points: a surrogate (U+D83D) sorts before U+FF10.
        {u"\U0001F600"_s, u"０"_s, true},
        {u"０"_s, u"\U0001F600"_s, false},
    };
    for (const OrderCase& c : cases)
        EXPECT_EQ(NumeralTextLess(c.a, c.b), c.less) << c.a.toStdString() << " < " << c.b.toStdString();
}

TEST(LegendNumeralLess, FoldsOnlyAsciiLowerCaseOntoCapitals)
{
    // Only a to z fold onto A to Z before comparing code units. So "a" and "A" are equal both
    // ways, "a" sorts before "_" because 'A' is 0x41, and "z" sorts before "[" because 'Z' is
    // 0x5A. Accented and full-width letters keep their own codes.
    const std::vector<OrderCase> cases = {
        {"b1", "B2", true},
        {"B2", "b1", false},
        {"a", "_", true},
        {"_", "a", false},
        {"a", "A", false},
        {"A", "a", false},
        {"ab", "AB", false},
        {"a", "AB", true},
        {"AB", "a", false},
        {"10", "2", true},
        {"1", "10", true},
        {"", "a", true},
        {"z", "[", true},
        {"{", "Z", false},
        {"Z", "{", true},
        // No folding beyond "a" to "z".
        {u"É"_s, u"é"_s, true},
        {u"é"_s, u"É"_s, false},
        {u"Ａ"_s, u"ａ"_s, true},
        {u"ａ"_s, u"Ａ"_s, false},
    };
    for (const OrderCase& c : cases)
        EXPECT_EQ(LegendNumeralLess(c.a, c.b), c.less) << c.a.toStdString() << " < " << c.b.toStdString();
}

// ---- generation

TEST(GenerateLegend, TakesDistinctBracketedNumeralsInTextOrder)
{
    // The numerals come out as "1", "10", "2", in code-unit order rather than order of appearance,
    // with the repeated "1" taken once; the "2" in ASCII brackets is found as well.
    const LegendGeneration g =
        GenerateLegend(u"一种装置，包括底座（1）和支架(2)，其特征在于，所述底座（1）上设有螺栓（10）。"_s);
    ASSERT_TRUE(g.generated);
    EXPECT_TRUE(g.message.isEmpty());
    EXPECT_EQ(Numerals(g.legend), QStringList({"1", "10", "2"}));
    for (const LegendEntry& row : g.legend)
        EXPECT_EQ(row, (LegendEntry{row.numeral, QString(), 0, 0, StatusIcon::None}));
}

TEST(GenerateLegend, FindsOnlyAsciiDigitsDirectlyInFullWidthBrackets)
{
    struct Case {
        QString text;
        QStringList numerals;
    };
    // Prefixing the claims keyword lets every case pass the keyword check, so only the bracket
    // reading is tested.
    const QString claims = u"其特征在于"_s;
    // A numeral must be ASCII digits directly between the brackets; blanks, letters, full-width
    // digits or 【】 spoil it. "01" and "1" stay distinct rows, and "（（3））" still yields the inner
    // 3.
    const std::vector<Case> cases = {
        {u"（ 1）"_s, {}},
        {u"（1a）"_s, {}},
        {u"【1】"_s, {}},
        {u"（１）"_s, {}},
        {u"（1 ）"_s, {}},
        {u"（）"_s, {}},
        {u"（01）（1）"_s, {"01", "1"}},
        {u"（1）（01）"_s, {"01", "1"}},
        {u"（（3））"_s, {"3"}},
        {u"(12）和（7)"_s, {"12", "7"}},
        {u"（3）（20）（100）（3）（20）"_s, {"100", "20", "3"}},
        {u"底座没有标号"_s, {}},
    };
    for (const Case& c : cases) {
        const LegendGeneration g = GenerateLegend(claims + c.text);
        ASSERT_TRUE(g.generated) << c.text.toStdString();
        EXPECT_EQ(Numerals(g.legend), c.numerals) << c.text.toStdString();
    }
}

TEST(GenerateLegend, RefusesTextWithoutClaimsKeyword)
{
    const LegendGeneration g = GenerateLegend(u"如图1所示，底座（1）上设有支架（2）。"_s);
    EXPECT_FALSE(g.generated);
    EXPECT_TRUE(g.legend.isEmpty());
    EXPECT_EQ(g.message, u"待检测内容没有检测关键词“其特征在于”，无法导入图例说明!"_s);
}

TEST(BracketedNumerals, LeavesAsciiBracketsToTheCaller)
{
    // Only full-width pairs count here, so "(1)" and "(3）" are dropped, while GenerateLegend also
    // finds ASCII-bracketed numerals, as the cases above show.
    EXPECT_EQ(BracketedNumerals(u"(1)（2）(3）"_s), QStringList({"2"}));
}

// ---- sort

TEST(SortLegendByNumeral, OrdersByTextInBothDirections)
{
    // Descending gives "3", "2", "10", "1", the exact reverse of code-unit order.
    LegendTable legend = LegendOf({"2", "10", "1", "3"});
    SortLegendByNumeral(legend, false);
    EXPECT_EQ(Numerals(legend), QStringList({"3", "2", "10", "1"}));
    SortLegendByNumeral(legend, true);
    EXPECT_EQ(Numerals(legend), QStringList({"1", "10", "2", "3"}));

    // Folding decides these: "b1" sorts before "B2" and "a" before "_".
    legend = LegendOf({"B2", "b1"});
    SortLegendByNumeral(legend, true);
    EXPECT_EQ(Numerals(legend), QStringList({"b1", "B2"}));

    legend = LegendOf({"_", "a"});
    SortLegendByNumeral(legend, true);
    EXPECT_EQ(Numerals(legend), QStringList({"a", "_"}));
    SortLegendByNumeral(legend, false);
    EXPECT_EQ(Numerals(legend), QStringList({"_", "a"}));
}

TEST(SortLegendByNumeral, MovesRowsWhole)
{
    LegendTable legend;
    legend.addRow(LegendEntry{"2", u"支架"_s, 3, 1, StatusIcon::Ok});
    legend.addRow(LegendEntry{"1", u"底座"_s, 0, 2, StatusIcon::Error});
    legend.addRow(LegendEntry{"10", u"螺栓"_s, 5, 0, StatusIcon::Warning});
    // Copies taken before sorting, so each whole row, with name, counts and icon, is checked to
    // move together.
    const LegendEntry two = legend.row(0), one = legend.row(1), ten = legend.row(2);

    SortLegendByNumeral(legend, true);
    EXPECT_EQ(legend.rows(), (std::vector<LegendEntry>{one, ten, two}));
    SortLegendByNumeral(legend, false);
    EXPECT_EQ(legend.rows(), (std::vector<LegendEntry>{two, ten, one}));
}

TEST(SortLegendByNumeral, DescendingIsTheExactReverseOfAscending)
{
    // Numerals distinct under the folding, so both orders are fully defined.
    const QString alphabet = u"019aAbBzZ_[-１"_s;
    std::mt19937 random(7u);
    for (int round = 0; round < 300; ++round) {
        QStringList numerals;
        QStringList folded;
        // Up to eight numerals of up to three characters, so empty tables and an empty numeral do
        // occur.
        const int count = std::uniform_int_distribution<int>(0, 8)(random);
        while (numerals.size() < count) {
            QString numeral;
            const int length = std::uniform_int_distribution<int>(0, 3)(random);
            for (int i = 0; i < length; ++i)
                numeral += alphabet[std::uniform_int_distribution<int>(0, int(alphabet.size()) - 1)(random)];
            // A numeral whose upper-case form is already taken is redrawn: LegendNumeralLess
            // treats such pairs as equal, and the order of tied rows need not reverse.
            if (folded.contains(numeral.toUpper()))
                continue;
            folded.append(numeral.toUpper());
            numerals.append(numeral);
        }
        LegendTable ascending = LegendOf(numerals);
        LegendTable descending = LegendOf(numerals);
        SortLegendByNumeral(ascending, true);
        SortLegendByNumeral(descending, false);
        // Reversing rows() in place turns the descending table into the order it must match.
        std::reverse(descending.rows().begin(), descending.rows().end());
        ASSERT_EQ(ascending, descending) << numerals.join(u' ').toStdString();
        // Neighbours must be strictly increasing, which uniqueness under folding allows.
        for (int i = 1; i < ascending.rowCount(); ++i)
            ASSERT_TRUE(LegendNumeralLess(ascending.row(i - 1).numeral, ascending.row(i).numeral));
    }
}

// ---- moving, deleting, clearing

SuspectTable SuspectsOf(const QStringList& numerals)
{
    // Each suspect gets count 2 and a warning icon, so equality checks compare whole rows.
    SuspectTable suspects;
    for (const QString& numeral : numerals)
        suspects.addRow(SuspectEntry{numeral, 2, StatusIcon::Warning});
    return suspects;
}

TEST(MoveSuspectToLegend, AppendsAnEmptyNamedRowAndRemovesTheSuspect)
{
    SuspectTable suspects = SuspectsOf({"5", "7", "9"});
    LegendTable legend;
    legend.addRow(LegendEntry{"7", u"底座"_s, 4, 4, StatusIcon::Ok});
    legend.addRow(LegendEntry{"1", u"支架"_s});

    // Suspect 1 ("7") is appended at the end though row 0 already holds "7". The new row has an
    // empty name, zero counts and no icon, and the earlier row is left as it was.
    ASSERT_TRUE(MoveSuspectToLegend(suspects, legend, 1));
    EXPECT_EQ(Numerals(legend), QStringList({"7", "1", "7"}));
    EXPECT_EQ(legend.row(2), (LegendEntry{"7", QString(), 0, 0, StatusIcon::None}));
    EXPECT_EQ(legend.row(0), (LegendEntry{"7", u"底座"_s, 4, 4, StatusIcon::Ok}));
    EXPECT_EQ(suspects, SuspectsOf({"5", "9"}));
}

TEST(MoveSuspectToLegend, DoesNothingWithoutARow)
{
    // Indexes before the start or past the end return false and leave both tables unchanged.
    for (const int index : {-1, 2, 99}) {
        SuspectTable suspects = SuspectsOf({"5", "7"});
        LegendTable legend = LegendOf({"1"});
        EXPECT_FALSE(MoveSuspectToLegend(suspects, legend, index)) << index;
        EXPECT_EQ(suspects, SuspectsOf({"5", "7"}));
        EXPECT_EQ(legend, LegendOf({"1"}));
    }
}

TEST(DeleteLegendRow, RemovesTheRowAndMovesLaterRowsUp)
{
    LegendTable legend = LegendOf({"1", "2", "3"});
    ASSERT_TRUE(DeleteLegendRow(legend, 1));
    EXPECT_EQ(Numerals(legend), QStringList({"1", "3"}));
    ASSERT_TRUE(DeleteLegendRow(legend, 1));
    EXPECT_EQ(Numerals(legend), QStringList({"1"}));

    // With one row left, -1 and 1 both fail without touching it; an empty table refuses too.
    for (const int index : {-1, 1}) {
        EXPECT_FALSE(DeleteLegendRow(legend, index)) << index;
        EXPECT_EQ(Numerals(legend), QStringList({"1"}));
    }
    LegendTable empty;
    EXPECT_FALSE(DeleteLegendRow(empty, -1));
}

TEST(ClearTables, EmptiesBothTables)
{
    SuspectTable suspects = SuspectsOf({"5"});
    LegendTable legend = LegendOf({"1", "2"});
    ClearTables(suspects, legend);
    EXPECT_TRUE(suspects.isEmpty());
    EXPECT_TRUE(legend.isEmpty());
    // Clearing tables that are already empty leaves them empty.
    ClearTables(suspects, legend);
    EXPECT_TRUE(suspects.isEmpty());
    EXPECT_TRUE(legend.isEmpty());
}

}  // namespace
