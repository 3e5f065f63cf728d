// With the options on, the places a legend row colours are exactly those its
// counts count: generated claims and descriptions, with and without
// headings and paragraph numbers, against generated legends.
#include "core/analysis/Analysis.h"

#include "core/text/PastedText.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <random>

using namespace vorlane;
using namespace Qt::StringLiterals;

namespace {

struct Row {
    QString numeral;
    QString name;
};

// Names that hold one another, share characters, and one pattern.
const Row Rows[] = {
    {u"1"_s, u"底座"_s},   {u"2"_s, u"底座板"_s}, {u"3"_s, u"螺栓"_s},  {u"4"_s, u"支(架|撑)"_s}, {u"10"_s, u"垫片"_s},
    {u"2-1"_s, u"连杆"_s}, {u"21a"_s, u"滑块"_s}, {u"5'"_s, u"弹簧"_s}, {u"A"_s, u"原轮廓"_s},    {u"12"_s, u"盖板"_s},
};
const QString Numerals[] = {u"1"_s,   u"2"_s,   u"3"_s,  u"4"_s, u"5"_s,    u"10"_s,    u"12"_s,  u"21"_s,
                            u"2-1"_s, u"21a"_s, u"5'"_s, u"A"_s, u"0024"_s, u"2-1-1"_s, u"3.5"_s, u"30"_s};
const QString Names[] = {u"底座"_s, u"底座板"_s, u"螺栓"_s, u"支架"_s, u"支撑"_s,
                         u"垫片"_s, u"连杆"_s,   u"滑块"_s, u"弹簧"_s, u"原轮廓"_s};
const QString Fillers[] = {u"上设有"_s, u"通过"_s, u"与"_s, u"固定于"_s, u"，"_s, u"、"_s, u"和"_s, u"位于"_s};

template <typename T, size_t N>
const T& Pick(std::mt19937& random, const T (&pool)[N])
{
    return pool[std::uniform_int_distribution<size_t>(0, N - 1)(random)];
}

bool Chance(std::mt19937& random, int percent)
{
    return std::uniform_int_distribution<int>(1, 100)(random) <= percent;
}

// A run of mentions: names with and without numerals, numerals alone,
// figure numbers, fillers.
QString Mentions(std::mt19937& random, bool claims)
{
    QString out;
    const int count = std::uniform_int_distribution<int>(2, 7)(random);
    for (int k = 0; k < count; ++k) {
        if (Chance(random, 15))
            out += u"如图"_s + QString::number(std::uniform_int_distribution<int>(1, 12)(random)) + u"所示"_s;
        out += Pick(random, Names);
        if (Chance(random, 75)) {
            const QString& numeral = Pick(random, Numerals);
            out += claims && Chance(random, 70) ? u'（' + numeral + u'）' : numeral;
        }
        out += Pick(random, Fillers);
    }
    return out + u'。';
}

QString Claims(std::mt19937& random)
{
    QStringList lines;
    const int count = std::uniform_int_distribution<int>(1, 6)(random);
    for (int claim = 1; claim <= count; ++claim) {
        QString line = QString::number(claim) + u'.';
        line += claim == 1 ? u"一种夹具"_s : u"根据权利要求"_s + QString::number(claim - 1) + u"所述的夹具"_s;
        // Lines with and without 其特征在于, with and without a "，".
        if (Chance(random, 60))
            line += u"，其特征在于，"_s;
        else if (Chance(random, 70))
            line += u'，';
        line += Mentions(random, true);
        lines.append(line);
    }
    // A claims text without the keyword anywhere is read as a description.
    return lines.join(u'\n');
}

QString Description(std::mt19937& random)
{
    QStringList lines;
    int paragraph = 1;
    const bool numbered = Chance(random, 50);
    const auto line = [&](const QString& text) {
        lines.append(numbered ? QStringLiteral("[%1] ").arg(paragraph++, 4, 10, QLatin1Char('0')) + text : text);
    };
    if (Chance(random, 40)) {
        lines.append(u"附图说明"_s);
        line(u"图1为本实用新型的结构示意图；图2为图1的剖视图。"_s);
    }
    if (Chance(random, 30))
        line(Mentions(random, false));
    if (Chance(random, 60))
        lines.append(Chance(random, 50) ? u"具体实施方式"_s : u"## 具体实施方式："_s);
    const int count = std::uniform_int_distribution<int>(1, 5)(random);
    for (int k = 0; k < count; ++k)
        line(Mentions(random, false));
    return lines.join(u'\n');
}

LegendTable Legend(std::mt19937& random)
{
    LegendTable legend;
    for (const Row& row : Rows) {
        if (Chance(random, 70))
            legend.addRow(LegendEntry{row.numeral, row.name});
    }
    if (legend.isEmpty())
        legend.addRow(LegendEntry{Rows[0].numeral, Rows[0].name});
    return legend;
}

int Count(const std::vector<HLColorRange>& ranges, HighlightColor color)
{
    int n = 0;
    for (const HLColorRange& range : ranges)
        n += range.color == color ? 1 : 0;
    return n;
}

TEST(ColoursAreCounts, ForEveryRowOfGeneratedTextsAndLegends)
{
    // Every option on, and each one off; all off is the program's own
    // colouring, which keeps its own rules.
    std::vector<AnalysisOptions> optionSets;
    for (int mask = 1; mask < 8; ++mask)
        optionSets.push_back(AnalysisOptions{{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0}, false, 1000});
    std::mt19937 random(20240521);
    int claimsTexts = 0;
    for (int round = 0; round < 400; ++round) {
        const bool claims = round % 2 == 0;
        const QString text = PastedText(claims ? Claims(random) : Description(random));
        const LegendTable legend = Legend(random);
        for (const AnalysisOptions& options : optionSets) {
            const Analysis analysis = Analyse(text, legend, options);
            ASSERT_TRUE(analysis.checked()) << text.toStdString();
            claimsTexts += analysis.outcome.mode == DocumentMode::Claims ? 1 : 0;
            for (int row = 0; row < analysis.legend.rowCount(); ++row) {
                const LegendEntry& entry = analysis.legend.row(row);
                const std::vector<HLColorRange> ranges = AnalysisLegendHighlight(text, analysis, row);
                ASSERT_EQ(Count(ranges, HighlightColor::LegendNumeral), entry.numeralCount)
                    << "row " << entry.numeral.toStdString() << "、" << entry.name.toStdString() << " options "
                    << options.check.skipParagraphNumbers << options.check.scopeToEmbodiment
                    << options.check.compoundLabels << " in\n"
                    << text.toStdString();
                ASSERT_EQ(Count(ranges, HighlightColor::LegendName), entry.nameCount)
                    << "row " << entry.numeral.toStdString() << "、" << entry.name.toStdString() << " in\n"
                    << text.toStdString();
            }
            // A suspect colours its figure numbers too, which a description
            // does not count; in claims it counts every place.
            const bool readAsClaims = analysis.outcome.mode == DocumentMode::Claims;
            for (int row = 0; readAsClaims && row < analysis.suspects.rowCount(); ++row) {
                const SuspectEntry& suspect = analysis.suspects.row(row);
                ASSERT_EQ(Count(AnalysisSuspectHighlight(text, analysis, row), HighlightColor::Suspect),
                          suspect.occurrences)
                    << "suspect " << suspect.numeral.toStdString() << " in\n"
                    << text.toStdString();
            }
        }
    }
    EXPECT_GT(claimsTexts, 200);  // the claims texts were read as claims
}

// The example: a claim line without 其特征在于 colours what its
// counts count; with every option off it keeps the program's colouring.
TEST(ColoursAreCounts, ClaimLineWithoutTheKeyword)
{
    const QString text = PastedText(
        u"1.一种夹具，其特征在于，包括底座（1）。\n3.根据权利要求1所述的夹具，所述螺栓（3）为不锈钢螺栓。"_s);
    LegendTable legend;
    legend.addRow(LegendEntry{u"1"_s, u"底座"_s});
    legend.addRow(LegendEntry{u"3"_s, u"螺栓"_s});
    const Analysis analysis = Analyse(text, legend);
    ASSERT_TRUE(analysis.checked());
    EXPECT_EQ(analysis.legend.row(1).numeralCount, 1);
    EXPECT_EQ(analysis.legend.row(1).nameCount, 2);
    const std::vector<HLColorRange> ranges = AnalysisLegendHighlight(text, analysis, 1);
    EXPECT_EQ(Count(ranges, HighlightColor::LegendNumeral), 1);
    EXPECT_EQ(Count(ranges, HighlightColor::LegendName), 2);

    // The report's colours of the whole analysis agree.
    EXPECT_EQ(Count(AnalysisHighlight(text, analysis), HighlightColor::LegendNumeral), 2);

    const Analysis strict = Analyse(text, legend, AnalysisOptions::Strict());
    EXPECT_EQ(AnalysisLegendHighlight(text, strict, 1), LegendHighlight(text, u"3"_s, u"螺栓"_s));
    EXPECT_EQ(Count(LegendHighlight(text, u"3"_s, u"螺栓"_s), HighlightColor::LegendNumeral), 2);
}

}  // namespace
