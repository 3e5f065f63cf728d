// Random and damaged input: no crash, no hang, and every place where it says.
#include "core/findings/Findings.h"
#include "core/legend/LegendText.h"
#include "core/support/RandomText.h"

#include <gtest/gtest.h>

#include <set>

using namespace vorlane;

namespace {

// The line and column of a 1-based index, counted the slow way.
std::pair<qsizetype, qsizetype> LineAndColumn(QStringView text, TextIndex index)
{
    qsizetype line = 1;
    qsizetype start = 0;
    for (qsizetype i = 0; i < index - 1; ++i) {
        if (text[i] == u'\r' && i + 1 < index - 1 && text[i + 1] == u'\n')
            continue;
        if (text[i] == u'\r' || text[i] == u'\n') {
            ++line;
            start = i + 1;
        }
    }
    return {line, index - start};
}

void ExpectSound(QStringView text, const FindingsResult& result)
{
    std::set<QString> keys;
    for (const Finding& f : result.findings) {
        EXPECT_FALSE(f.message.isEmpty());
        EXPECT_TRUE(keys.insert(FindingKey(f)).second) << qPrintable(FindingKey(f));
        ASSERT_FALSE(f.places.empty());
        for (const FindingPlace& p : f.places) {
            ASSERT_GE(p.index, 1);
            ASSERT_GE(p.length, 1);
            ASSERT_LE(p.index - 1 + p.length, text.size());
            const auto [line, column] = LineAndColumn(text, p.index);
            EXPECT_EQ(p.line, line);
            EXPECT_EQ(p.column, column);
        }
    }
}

TEST(FindingsRobustness, RandomTextsInBothModes)
{
    const QString alphabet = QStringLiteral("底座支架板杆所述的和图1234-（）() "
                                            "　\r\n，。、；权利要求根据如其特征在于附图说明具体实施方式[0]一二第ABa'′")
                             + QChar(0xD840) + QChar(0xDC0B) + QChar(0xDC00);
    const QString legends[] = {QString(), QStringLiteral("1、底座；2、支架；2-1、板；A、杆；12、底座支架。"),
                               QStringLiteral("1、；、底座；3、所述；4、图。")};
    std::mt19937 random(20240611);
    for (int round = 0; round < 400; ++round) {
        const QString text = test::RandomText(random, alphabet, 300);
        const LegendTable legend = ReadLegendText(legends[round % 3]);
        for (const DocumentMode mode : {DocumentMode::Description, DocumentMode::Claims}) {
            FindingsOptions options;
            if (round % 2)
                options.check = CheckOptions::Strict();
            ExpectSound(text, FindFindings(text, mode, legend, options));
        }
    }
}

TEST(FindingsRobustness, LongRunsAndDeepClaimChains)
{
    // A long run of ideographs before a numeral, and 3 000 claims each
    // depending on the one before, the last using a part never introduced.
    QString text = QString(100000, u'板') + QStringLiteral("1。\r\n");
    text += QStringLiteral("1.一种装置，其特征在于，包括底座（1）。");
    for (int k = 2; k < 3000; ++k)
        text += QStringLiteral("\r\n%1.根据权利要求%2所述的装置，其特征在于，所述底座（1）固定。").arg(k).arg(k - 1);
    text += QStringLiteral("\r\n3000.根据权利要求2999所述的装置，其特征在于，所述支架（2）固定。");
    const FindingsResult result = FindFindings(text, DocumentMode::Claims, {});
    ExpectSound(text, result);
    ASSERT_EQ(result.findings.size(), 1u);
    // The path is cut short after 64 claims.
    EXPECT_TRUE(result.findings[0].expected.startsWith(QStringLiteral("3000→2999→")));
    EXPECT_TRUE(result.findings[0].expected.endsWith(QStringLiteral("→2936→…")));
}

}  // namespace

TEST(FindingsRobustness, AFindingKeepsItsFirstPlacesAndCountsTheRest)
{
    // One wrong name on every line, and a figure cited out of order so that
    // places arrive both before and after the ones kept.
    const int lines = 20000;
    QString text = QStringLiteral("具体实施方式\n");
    for (int k = 0; k < lines; ++k)
        text += QStringLiteral("底座1\n");
    const LegendTable legend = ReadLegendText(QStringLiteral("1、支架"));
    const FindingsResult result = FindFindings(text, DocumentMode::Description, legend);
    ASSERT_EQ(result.findings.size(), 1u);
    const Finding& f = result.findings[0];
    EXPECT_EQ(f.kind, FindingKind::WrongName);
    EXPECT_EQ(f.placeCount, lines);
    ASSERT_EQ(static_cast<qsizetype>(f.places.size()), MaxKeptPlaces);
    for (size_t k = 0; k < f.places.size(); ++k)
        EXPECT_EQ(f.places[k].line, static_cast<qsizetype>(k) + 2);

    // A few places: all kept, counted once each.
    const FindingsResult few =
        FindFindings(QStringLiteral("具体实施方式\n底座1，底座1。"), DocumentMode::Description, legend);
    ASSERT_EQ(few.findings.size(), 1u);
    EXPECT_EQ(few.findings[0].placeCount, 2);
    EXPECT_EQ(few.findings[0].places.size(), 2u);
}
