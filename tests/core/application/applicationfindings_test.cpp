#include "core/analysis/Analysis.h"

#include "core/application/ApplicationFindings.h"
#include "core/legend/LegendParagraph.h"
#include "core/legend/LegendText.h"
#include "core/text/PastedText.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace vorlane;
using namespace Qt::StringLiterals;

namespace {

QString ReadData(const char* name)
{
    QFile file(QStringLiteral(VORLANE_TEST_DATA "/application/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PastedText(QString::fromUtf8(file.readAll()));
}

struct Found {
    FindingKind kind;
    QString numeral;
    QString name;
    DocumentPart part;
    qsizetype line;
};

std::vector<Found> CrossPart(const Analysis& analysis)
{
    std::vector<Found> out;
    for (const Finding& f : analysis.findings.findings) {
        if (f.kind == FindingKind::ClaimSupport || f.kind == FindingKind::SummaryCoverage
            || f.kind == FindingKind::Abstract || f.kind == FindingKind::FigureNotDrawn)
            out.push_back({f.kind, f.numeral, f.name, f.part, f.places.front().line});
    }
    return out;
}

Analysis AnalyseWithOwnLegend(const QString& text)
{
    const LegendParagraph legend = FindLegendParagraph(text);
    return Analyse(text, legend.legend, {}, {}, legend.doubts);
}

}  // namespace

// Each slip between the parts found once, in its part, at its line of the
// whole text; the page headers read as no text.
TEST(ApplicationFindings, FindsEachSlipBetweenTheParts)
{
    const Analysis analysis = AnalyseWithOwnLegend(ReadData("slips.txt"));
    ASSERT_EQ(analysis.parts.size(), 4u);
    EXPECT_EQ(analysis.parts[0].part, DocumentPart::Claims);
    EXPECT_EQ(analysis.parts[0].line, 3);
    EXPECT_EQ(analysis.parts[1].part, DocumentPart::Description);
    EXPECT_EQ(analysis.parts[1].line, 11);
    EXPECT_EQ(analysis.parts[2].part, DocumentPart::Drawings);
    EXPECT_EQ(analysis.parts[3].part, DocumentPart::Abstract);
    const std::vector<Found> found = CrossPart(analysis);
    const std::vector<Found> expected = {
        {FindingKind::SummaryCoverage, u"1"_s, u"所述支架的顶部设有滑轮；所述滑轮外套设有橡胶圈"_s,
         DocumentPart::Claims, 5},
        {FindingKind::ClaimSupport, {}, u"滑轮"_s, DocumentPart::Claims, 5},
        // Introduced without a sign: read by the introducer (设有).
        {FindingKind::ClaimSupport, {}, u"橡胶圈"_s, DocumentPart::Claims, 5},
        {FindingKind::ClaimSupport, u"6"_s, u"连杆"_s, DocumentPart::Claims, 5},
        {FindingKind::FigureNotDrawn, u"3"_s, u"图3"_s, DocumentPart::Description, 31},
        {FindingKind::Abstract, u"1"_s, u"底板"_s, DocumentPart::Abstract, 49},
        {FindingKind::Abstract, u"9"_s, u"螺母"_s, DocumentPart::Abstract, 49},
    };
    ASSERT_EQ(found.size(), expected.size());
    for (size_t k = 0; k < found.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(found[k].kind, expected[k].kind);
        EXPECT_EQ(found[k].numeral, expected[k].numeral);
        EXPECT_EQ(found[k].name, expected[k].name);
        EXPECT_EQ(found[k].part, expected[k].part);
        EXPECT_EQ(found[k].line, expected[k].line);
    }
    // The description's own check: 6 is no legend row, the page headers'
    // numbers no suspects.
    ASSERT_EQ(analysis.suspects.rowCount(), 1);
    EXPECT_EQ(analysis.suspects.row(0).numeral, u"6"_s);
}

TEST(ApplicationFindings, SilentOnAConsistentApplication)
{
    const Analysis analysis = AnalyseWithOwnLegend(ReadData("clean.txt"));
    EXPECT_EQ(analysis.parts.size(), 3u);
    EXPECT_TRUE(analysis.findings.findings.empty())
        << FindingKindName(analysis.findings.findings.front().kind).toStdString();
}

// A published utility model joined with its headings and page headers (and
// an abstract written for it) is silent; the same with claim 1 amended and
// the abstract naming 2 otherwise shows those slips and only those.
TEST(ApplicationFindings, APublishedApplicationAndItsSlips)
{
    const Analysis clean = AnalyseWithOwnLegend(ReadData("cn207225508u.txt"));
    EXPECT_EQ(clean.parts.size(), 3u);
    EXPECT_TRUE(CrossPart(clean).empty());
    const Analysis slips = AnalyseWithOwnLegend(ReadData("cn207225508u-slips.txt"));
    const std::vector<Found> found = CrossPart(slips);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].kind, FindingKind::SummaryCoverage);
    EXPECT_EQ(found[0].name, u"所述足垫内嵌有缓冲弹簧"_s);
    EXPECT_EQ(found[1].kind, FindingKind::ClaimSupport);
    EXPECT_EQ(found[1].name, u"缓冲弹簧"_s);
    EXPECT_EQ(found[2].kind, FindingKind::Abstract);
    EXPECT_EQ(found[2].numeral, u"2"_s);
    EXPECT_EQ(found[2].name, u"足座"_s);
    EXPECT_EQ(found[2].part, DocumentPart::Abstract);
}

// The abstract's text counts without blanks and breaks: 300 pass, 301 not.
TEST(ApplicationFindings, AbstractLength)
{
    for (const int length : {300, 301}) {
        const QString text =
            u"权利要求书\n1.一种夹具，包括底座。\n说明书摘要\n"_s + QString(length - 1, u'字') + u" 。\n"_s;
        const Analysis analysis = Analyse(text, {});
        const std::vector<Found> found = CrossPart(analysis);
        if (length == 300) {
            EXPECT_TRUE(found.empty());
        } else {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].kind, FindingKind::Abstract);
            EXPECT_EQ(found[0].numeral, u"301"_s);
        }
    }
}

// --part: one part alone, places still the whole text's; the strict
// reading and a text of one part as before.
TEST(ApplicationFindings, OnePartAloneAndTheOldReading)
{
    const QString text = ReadData("slips.txt");
    const LegendParagraph legend = FindLegendParagraph(text);
    AnalysisOptions claimsOnly;
    claimsOnly.part = DocumentPart::Claims;
    const Analysis claims = Analyse(text, legend.legend, claimsOnly, {}, legend.doubts);
    EXPECT_EQ(claims.outcome.mode, DocumentMode::Claims);
    EXPECT_EQ(claims.outcome.scope.start.line, 3);
    for (const Finding& f : claims.findings.findings)
        EXPECT_EQ(f.part, DocumentPart::Claims);
    const Analysis strict = Analyse(text, legend.legend, AnalysisOptions::Strict(), {}, legend.doubts);
    EXPECT_TRUE(strict.parts.empty());
    AnalysisOptions noParts;
    noParts.parts = false;
    const Analysis whole = Analyse(text, legend.legend, noParts, {}, legend.doubts);
    EXPECT_TRUE(whole.parts.empty());
    EXPECT_TRUE(CrossPart(whole).empty());
}
