/*
 * Tests RunCheck under CheckOptions: paragraph numbers skipped in a description, the check limited
 * to a scope beginning at the embodiment heading, and compound and letter labels counted whole.
 * Hand-written cases show each option on and off. Define rebuilds counts, suspects and the number
 * of ignored paragraph numbers from FindCheckScope, CompoundLabels, IsParagraphNumber and
 * LetterLabelOccurrences, and a random test compares it with RunCheck for all eight combinations.
 * Other tests require Strict options, and all options on for texts in the program's own formats,
 * to give the same tables as RunCheck without options, and the reported scope to match
 * FindCheckScope across a 16 384-unit boundary.
 */
#include "core/check/Check.h"

#include "core/legend/Labels.h"
#include "core/legend/LegendEditing.h"
#include "core/text/CheckOptions.h"
#include "core/text/CheckScope.h"
#include "core/text/ParagraphNumbers.h"
#include "core/text/TextOps.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

using namespace vorlane;
using namespace Qt::StringLiterals;

namespace {

struct Row {
    QString numeral;
    QString name;
};

LegendTable MakeLegend(const std::vector<Row>& rows)
{
    LegendTable legend;
    for (const Row& row : rows)
        legend.addRow(LegendEntry{row.numeral, row.name, 0, 0, StatusIcon::None});
    return legend;
}

// The defaulted == lets whole vectors of counts be compared in one assertion.
struct Counts {
    int numerals;
    int names;
    friend bool operator==(const Counts&, const Counts&) = default;
};

std::vector<Counts> CountsOf(const LegendTable& legend)
{
    std::vector<Counts> out;
    for (const LegendEntry& row : legend)
        out.push_back({row.numeralCount, row.nameCount});
    return out;
}

// Status is left out; only numeral and occurrences are compared.
std::vector<std::pair<QString, int>> SuspectsOf(const SuspectTable& suspects)
{
    std::vector<std::pair<QString, int>> out;
    for (const SuspectEntry& row : suspects)
        out.emplace_back(row.numeral, row.occurrences);
    return out;
}

// The three options of a real description, the reading of the mode and the
// counting as written off: those have tests of their own (countaswritten_test).
CheckOptions Only(bool paragraphs, bool scope, bool labels)
{
    // The two trailing fields stay false in every combination built here.
    return CheckOptions{paragraphs, scope, labels, false, false};
}

// ---- each option on its own

TEST(CheckOptions, ParagraphNumbersAreNoNumeralsInADescription)
{
    // Three bracket forms: ASCII, lenticular and full-width.
    const QString text = u"[0001] 机座1上设有托架2。\r\n【0002】托架2与机座1相连，见［3］。"_s;
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "counted");
        LegendTable legend = MakeLegend({{"1", u"机座"_s}, {"2", u"托架"_s}, {"3", u"销钉"_s}});
        SuspectTable suspects;
        const CheckOutcome outcome = RunCheck(text, legend, suspects, Only(skip, false, false));
        ASSERT_EQ(outcome.result, CheckResult::Done);
        // Worked: with skipping on, 「［3］」 is a paragraph number, so row 3 counts 0 numerals and 3
        // numbers are ignored; with it off, 3 counts once and 0001 and 0002, held by no row,
        // become suspects.
        EXPECT_EQ(CountsOf(legend), (std::vector<Counts>{{2, 2}, {2, 2}, {skip ? 0 : 1, 0}}));
        if (skip) {
            EXPECT_TRUE(suspects.isEmpty());
            EXPECT_EQ(outcome.ignoredParagraphNumbers, 3);
        } else {
            EXPECT_EQ(SuspectsOf(suspects), (std::vector<std::pair<QString, int>>{{"0001", 1}, {"0002", 1}}));
            EXPECT_EQ(outcome.ignoredParagraphNumbers, 0);
        }
    }
}

TEST(CheckOptions, ParagraphNumbersCountInClaims)
{
    const QString text = u"1. 一种装置，其特征在于，包括机座（1）和托架【2】。"_s;
    LegendTable legend = MakeLegend({{"1", u"机座"_s}, {"2", u"托架"_s}});
    SuspectTable suspects;
    // In claims 【2】 is still a numeral, and no paragraph numbers are ignored even with default
    // options.
    const CheckOutcome outcome = RunCheck(text, legend, suspects, CheckOptions{});
    EXPECT_EQ(CountsOf(legend), (std::vector<Counts>{{1, 1}, {1, 1}}));
    EXPECT_EQ(outcome.ignoredParagraphNumbers, 0);
}

TEST(CheckOptions, ScopeStartsAtTheEmbodimentHeading)
{
    const QString text = u"# 技术领域\r\n[0001] 一种机座和托架。\r\n\r\n# 具体实施方式\r\n[0010] 机座1上设有托架2，"
                         u"托架2固定。"_s;
    for (const bool scoped : {false, true}) {
        SCOPED_TRACE(scoped ? "scoped" : "whole text");
        LegendTable legend = MakeLegend({{"1", u"机座"_s}, {"2", u"托架"_s}});
        SuspectTable suspects;
        const CheckOutcome outcome = RunCheck(text, legend, suspects, Only(true, scoped, false));
        ASSERT_EQ(outcome.result, CheckResult::Done);
        // Worked: scoped, 机座 has 1 numeral and 1 name (Ok); over the whole text it has 2 names,
        // fewer numerals than names, so Error.
        EXPECT_EQ(CountsOf(legend), (std::vector<Counts>{{1, scoped ? 1 : 2}, {2, scoped ? 2 : 3}}));
        EXPECT_EQ(legend.row(0).status, scoped ? StatusIcon::Ok : StatusIcon::Error);
        EXPECT_EQ(outcome.scope.fromHeading, scoped);
        EXPECT_EQ(outcome.scope.start, scoped ? (TextPoint{text.indexOf(u"# 具体"_s) + 1, 4}) : (TextPoint{1, 1}));
        EXPECT_EQ(outcome.scope.end, (TextPoint{text.size(), 5}));
        // Only [0010] lies inside the scope; the whole text also has [0001].
        EXPECT_EQ(outcome.ignoredParagraphNumbers, scoped ? 1 : 2);
    }
}

TEST(CheckOptions, SuspectsComeFromTheScopeOnly)
{
    const QString text = u"背景：型号7的机座。\r\n具体实施方式\r\n机座1。"_s;
    LegendTable legend = MakeLegend({{"1", u"机座"_s}});
    SuspectTable suspects;
    // Default options leave 「型号7」 outside the scope, so 7 is no suspect; Strict counts the whole
    // text and finds it.
    RunCheck(text, legend, suspects, CheckOptions{});
    EXPECT_TRUE(suspects.isEmpty());
    RunCheck(text, legend, suspects, CheckOptions::Strict());
    EXPECT_EQ(SuspectsOf(suspects), (std::vector<std::pair<QString, int>>{{"7", 1}}));
}

TEST(CheckOptions, CompoundLabelsCountWhole)
{
    // With labels on, 「2-1」 and 「2- 1」 both count as label 2-1, and 2-1-1 counts as its own label,
    // so no digit run is left over.
    const QString text = u"托架2上设有横梁2-1，横梁2- 1与托架2相连，如图2-1所示，齿面2-1-1。"_s;
    const std::vector<Row> rows = {{"2", u"托架"_s}, {"2-1", u"横梁"_s}, {"2-1-1", u"齿面"_s}};
    {
        LegendTable legend = MakeLegend(rows);
        SuspectTable suspects;
        RunCheck(text, legend, suspects, Only(false, false, true));
        // 「图2-1」 is a figure reference.
        EXPECT_EQ(CountsOf(legend), (std::vector<Counts>{{2, 2}, {2, 2}, {1, 1}}));
        EXPECT_TRUE(suspects.isEmpty());
    }
    {
        // Today: the digit runs inside the labels count one by one.
        LegendTable legend = MakeLegend(rows);
        SuspectTable suspects;
        RunCheck(text, legend, suspects, CheckOptions::Strict());
        // Strict counts digit runs: 「2」 five times and 「1」 five times, and 1 is held by no row, so
        // it is a suspect.
        EXPECT_EQ(CountsOf(legend), (std::vector<Counts>{{5, 2}, {0, 2}, {0, 1}}));
        EXPECT_EQ(SuspectsOf(suspects), (std::vector<std::pair<QString, int>>{{"1", 5}}));
    }
}

TEST(CheckOptions, CompoundLabelsInClaimsCountInLineBodies)
{
    const QString text =
        u"1. 一种装置2-1，其特征在于，横梁（2-1）固定。\r\n2. 根据权利要求1所述的装置，横梁（2-1）。"_s;
    LegendTable legend = MakeLegend({{"2-1", u"横梁"_s}});
    SuspectTable suspects;
    RunCheck(text, legend, suspects, Only(true, true, true));
    EXPECT_EQ(CountsOf(legend), (std::vector<Counts>{{2, 2}}));
    EXPECT_TRUE(suspects.isEmpty());
}

TEST(CheckOptions, LetterLabelsCountDirectlyAfterTheirName)
{
    // A letter label counts only directly after its row's name: 原始位置A counts, while 「A型」 and 「位置A」
    // do not.
    const QString text = u"机座1从原始位置A移到偏移位置B，A型机座1，位置A。"_s;
    const std::vector<Row> rows = {{"1", u"机座"_s}, {"A", u"原始位置"_s}, {"B", u"偏移位置"_s}, {"C", u"终止位置"_s}};
    LegendTable legend = MakeLegend(rows);
    SuspectTable suspects;
    RunCheck(text, legend, suspects, CheckOptions{});
    EXPECT_EQ(CountsOf(legend), (std::vector<Counts>{{2, 2}, {1, 1}, {1, 1}, {0, 0}}));
    EXPECT_EQ(legend.row(1).status, StatusIcon::Ok);

    LegendTable strict = MakeLegend(rows);
    RunCheck(text, strict, suspects, CheckOptions::Strict());
    // Under Strict letters are not numerals, so rows A and B count 0 numerals while their names
    // still count.
    EXPECT_EQ(CountsOf(strict), (std::vector<Counts>{{2, 2}, {0, 1}, {0, 1}, {0, 0}}));
}

TEST(CheckOptions, InvalidNameKeepsThePartialState)
{
    // Row 1's name does not compile and stops the run there.
    const QString text = u"具体实施方式\r\n机座1，支架(左A，托架2。"_s;
    LegendTable legend = MakeLegend({{"1", u"机座"_s}, {"A", u"支架(左"_s}, {"2", u"托架"_s}});
    SuspectTable suspects;
    const CheckOutcome outcome = RunCheck(text, legend, suspects, CheckOptions{});
    ASSERT_EQ(outcome.result, CheckResult::InvalidName);
    EXPECT_EQ(outcome.faultyRow, 1);
    // Numeral counts are filled for all rows; only row 0's name is counted before the fault, and
    // no status is set.
    EXPECT_EQ(CountsOf(legend), (std::vector<Counts>{{1, 1}, {0, 0}, {1, 0}}));
    for (const LegendEntry& row : legend)
        EXPECT_EQ(row.status, StatusIcon::None);
}

// ---- against the definition, at random

// The check's counts as the options define them, one rule at a time, with
// the standalone functions the options stand for.
struct Defined {
    // Counts per legend row in table order; ignored counts skipped paragraph numbers.
    std::vector<Counts> counts;
    std::vector<std::pair<QString, int>> suspects;
    int ignored = 0;
};

Defined Define(const QString& whole, const LegendTable& legend, const CheckOptions& options)
{
    const bool claims = whole.contains(ClaimsKeyword);
    // Everything below works on the scoped slice, so offsets are relative to it.
    const CheckScope scope = options.scopeToEmbodiment ? FindCheckScope(whole) : WholeTextScope(whole);
    const QString text = scope.of(whole).toString();
    const CompoundLabels labels = options.compoundLabels ? CompoundLabels(legend) : CompoundLabels();
    const std::vector<CompoundLabels::Occurrence> occurrences = labels.occurrences(text);
    // Numerals inside a compound label occurrence are skipped, so the digits of 2-1 are not
    // counted again; with labels off there are no occurrences.
    const auto masked = [&](qsizetype at) {
        for (const auto& o : occurrences) {
            if (at >= o.offset && at < o.offset + o.length)
                return true;
        }
        return false;
    };
    // In a line body (ClaimLineBody): after the first "，" of its line, or
    // anywhere in a line without one; always in a description.
    const auto inBody = [&](qsizetype at) {
        if (!claims)
            return true;
        qsizetype start = at;
        while (start > 0 && text[start - 1] != u'\r' && text[start - 1] != u'\n')
            --start;
        qsizetype end = at;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const qsizetype comma = text.sliced(start, end - start).indexOf(u'，');
        return comma < 0 || at > start + comma;
    };

    Defined defined;
    std::map<QString, int> legendCounted;
    std::map<QString, int> suspectCounted;
    // Claims: each unmasked numeral counts toward suspects, and toward the legend only inside a
    // line body. Description: figure numbers are dropped, paragraph numbers (when skipped) only
    // raise ignored, and the rest count toward both.
    ForEachNumeral(text, [&](const Match& m) {
        if (masked(m.offset()))
            return;
        const QString numeral = text.sliced(m.offset(), m.length);
        if (claims) {
            ++suspectCounted[numeral];
            if (inBody(m.offset()))
                ++legendCounted[numeral];
        } else if (!IsFigureNumber(text, m.index)) {
            if (options.skipParagraphNumbers && IsParagraphNumber(text, m.offset(), m.length)) {
                ++defined.ignored;
                return;
            }
            ++legendCounted[numeral];
            ++suspectCounted[numeral];
        }
    });
    std::map<QString, bool> held;
    for (const LegendEntry& row : legend) {
        held[row.numeral] = true;
        const bool blank = TrimView(row.name).isEmpty();
        Counts counts{0, blank ? 0 : static_cast<int>(Regex(row.name).count(text))};
        const LabelKind kind = ClassifyLabel(row.numeral);
        // Digit rows read the shared counts; compound rows count matching label occurrences in a
        // body, without figure references in a description; letter rows need labels on and a
        // non-blank name. Any other row counts 0.
        if (kind == LabelKind::Digits) {
            counts.numerals = legendCounted.count(row.numeral) ? legendCounted[row.numeral] : 0;
        } else if (kind == LabelKind::Compound && options.compoundLabels) {
            for (const auto& o : occurrences) {
                if (labels.label(o.label) == CanonicalLabel(row.numeral) && (claims || !o.figure) && inBody(o.offset))
                    ++counts.numerals;
            }
        } else if (kind == LabelKind::Letters && options.compoundLabels && !blank) {
            for (const Match& m : LetterLabelOccurrences(text, row.name, row.numeral)) {
                if (inBody(m.offset()))
                    ++counts.numerals;
            }
        }
        defined.counts.push_back(counts);
    }
    // A suspect needs a positive count and no row holding its numeral.
    for (const auto& [numeral, count] : legendCounted) {
        if (count > 0 && !held.count(numeral))
            defined.suspects.emplace_back(numeral, suspectCounted[numeral]);
    }
    std::sort(defined.suspects.begin(), defined.suspects.end(),
              [](const auto& a, const auto& b) { return NumeralTextLess(a.first, b.first); });
    if (claims)
        defined.ignored = 0;
    return defined;
}

// Pieces mix compound and spaced labels, letter and suffixed labels, bracketed paragraph numbers,
// and headings with and without a number, joined at random into 1 to 120 pieces.
QString RandomDocument(std::mt19937& random, bool claims)
{
    static const QString pieces[] = {"1",
                                     "2",
                                     "12",
                                     "01",
                                     "2-1",
                                     "2- 1",
                                     "2-1-1",
                                     "12-1",
                                     "2-10",
                                     "21a",
                                     "10'",
                                     "E12",
                                     "A",
                                     "B",
                                     "-",
                                     "'",
                                     "[0001]",
                                     u"【0002】"_s,
                                     u"［3］"_s,
                                     "[",
                                     "]",
                                     u"图"_s,
                                     u"图2-1"_s,
                                     u"，"_s,
                                     "\r\n",
                                     "\n",
                                     u"\r\n具体实施方式\r\n"_s,
                                     u"\r\n[0009] 具体实施方式\r\n"_s,
                                     u"机座"_s,
                                     u"托架"_s,
                                     u"原始位置"_s,
                                     " ",
                                     u"的"_s};
    std::uniform_int_distribution<int> piece(0, static_cast<int>(std::size(pieces)) - 1);
    std::uniform_int_distribution<int> length(1, 120);
    QString text;
    for (int k = length(random); k > 0; --k)
        text.append(pieces[piece(random)]);
    if (claims)
        text.append(ClaimsKeyword);
    return text;
}

LegendTable RandomLegend(std::mt19937& random)
{
    // Numerals include an empty one and non-digit kinds; names include a null string and the
    // pattern 座|架.
    static const QString numerals[] = {"1",   "2",   "12", "2-1", "2- 1", "2-1-1", "21a",
                                       "10'", "E12", "A",  "B",   "0001", ""};
    static const QString names[] = {u"机座"_s, u"托架"_s, u"原始位置"_s, u"位置"_s, QString(), u"座|架"_s};
    std::uniform_int_distribution<int> numeral(0, static_cast<int>(std::size(numerals)) - 1);
    std::uniform_int_distribution<int> name(0, static_cast<int>(std::size(names)) - 1);
    std::uniform_int_distribution<int> rows(1, 6);
    LegendTable legend;
    for (int r = rows(random); r > 0; --r)
        legend.addRow(LegendEntry{numerals[numeral(random)], names[name(random)], 0, 0, StatusIcon::None});
    return legend;
}

TEST(CheckOptions, EveryCombinationFollowsItsDefinition)
{
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::mt19937 random(seed);
        // Every fourth seed gives a claims text.
        const QString text = RandomDocument(random, seed % 4 == 0);
        const LegendTable before = RandomLegend(random);
        for (int bits = 0; bits < 8; ++bits) {
            // Bit 0 is paragraph skipping, bit 1 the scope, bit 2 labels; each combination starts
            // from a fresh copy of the legend.
            const CheckOptions options = Only(bits & 1, bits & 2, bits & 4);
            LegendTable legend = before;
            SuspectTable suspects;
            const CheckOutcome outcome = RunCheck(text, legend, suspects, options);
            if (outcome.result == CheckResult::BlankText)
                continue;
            // The random names always compile, so every non-blank run must finish.
            ASSERT_EQ(outcome.result, CheckResult::Done);
            const Defined defined = Define(text, before, options);
            std::string where = "seed " + std::to_string(seed) + " options " + std::to_string(bits) + " text '"
                                + text.toStdString() + "' legend";
            for (const LegendEntry& row : before)
                where += " " + row.numeral.toStdString() + "/" + row.name.toStdString();
            ASSERT_EQ(CountsOf(legend), defined.counts) << where;
            ASSERT_EQ(SuspectsOf(suspects), defined.suspects) << where;
            ASSERT_EQ(outcome.ignoredParagraphNumbers, defined.ignored) << where;
            const DocumentMode mode = DocumentModeOf(text);
            for (const LegendEntry& row : legend)
                ASSERT_EQ(row.status, CheckStatus(mode, row.numeralCount, row.nameCount)) << where;
        }
    }
}

// The options off give exactly the program's own check, which RunCheck
// without options still is; a text in the program's own formats (no
// paragraph numbers, no embodiment heading, a legend of digit runs) gives
// the same with the options on.
TEST(CheckOptions, OffAndOnOwnFormatsEqualTheProgramsCheck)
{
    static const QString pieces[] = {"1",     "2",     "12",      "01",
                                     "2-1",   "21a",   u"图"_s,   u"图3"_s,
                                     u"，"_s, "\r\n",  u"机座"_s, u"托架"_s,
                                     u"（"_s, u"）"_s, " ",       u"具体实施方式的"_s};
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> piece(0, static_cast<int>(std::size(pieces)) - 1);
        // A description of the program's own examples starts with its heading.
        QString text = seed % 2 ? u"具体实施方式\r\n"_s : QString();
        for (int k = 0; k < 60; ++k)
            text.append(pieces[piece(random)]);
        // Every third seed appends ClaimsKeyword, making the text claims.
        if (seed % 3 == 0)
            text.append(ClaimsKeyword);
        LegendTable legend = RandomLegend(random);
        // Numerals that are not digit runs become 「2」, so label options have nothing to count
        // differently.
        for (LegendEntry& row : legend.rows()) {
            if (ClassifyLabel(row.numeral) != LabelKind::Digits)
                row.numeral = "2";
        }
        LegendTable today = legend;
        SuspectTable todaySuspects;
        const CheckOutcome todayOutcome = RunCheck(text, today, todaySuspects);
        // Strict and all options on must both reproduce the run without options.
        for (const CheckOptions& options : {CheckOptions::Strict(), Only(true, true, true)}) {
            LegendTable rows = legend;
            SuspectTable suspects;
            const CheckOutcome outcome = RunCheck(text, rows, suspects, options);
            ASSERT_EQ(outcome.result, todayOutcome.result) << seed;
            ASSERT_EQ(rows, today) << seed;
            ASSERT_EQ(suspects, todaySuspects) << seed;
        }
    }
}

}  // namespace

TEST(CheckOptionsScope, TheCheckCountsTheScopeLinesAsFindCheckScopeDoes)
{
    // The check counts the scope's lines in its own pass, piece by piece:
    // texts past a piece (16 384 code units) with a CR LF around the piece
    // boundary, every kind of break, and each ending.
    const QString breaks[] = {u"\r\n"_s, u"\r"_s, u"\n"_s};
    // The CR of a CR LF lands one before, on, or one past the 16 384-unit piece boundary.
    for (const qsizetype cr : {qsizetype{16'382}, qsizetype{16'383}, qsizetype{16'384}}) {
        for (const QString& heading : {QString(), u"具体实施方式\r\n"_s}) {
            QString body = heading;
            for (int k = 0; body.size() < 40'000; ++k) {
                if (body.size() < cr && body.size() + 8 >= cr) {
                    body += QString(cr - body.size(), u'机');
                    body += u"\r\n"_s;
                }
                // Line breaks rotate CR LF, CR, LF, so every kind occurs near the boundary.
                body += u"机座"_s + QString::number(k) + breaks[k % 3];
            }
            ASSERT_EQ(body.mid(cr, 2), u"\r\n"_s);
            for (const QString& ending : {QString(), u"\r"_s, u"\r\n"_s, u"\n"_s, u"\n\n"_s}) {
                const QString text = body + u"托架2"_s + ending;
                SCOPED_TRACE(testing::Message()
                             << cr << (heading.isEmpty() ? " whole" : " heading") << " ending " << ending.size());
                LegendTable legend = MakeLegend({{u"1"_s, u"机座"_s}});
                SuspectTable suspects;
                // Both modes reuse one legend and suspect table; only the scope is compared.
                for (const bool scoped : {false, true}) {
                    const CheckOutcome outcome = RunCheck(text, legend, suspects, Only(false, scoped, false));
                    EXPECT_EQ(outcome.scope, scoped ? FindCheckScope(text) : WholeTextScope(text));
                }
            }
        }
    }
}
