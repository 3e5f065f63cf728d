#include "core/analysis/Analysis.h"

#include "core/legend/LegendParagraph.h"
#include "core/legend/LegendText.h"
#include "core/text/PastedText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace vorlane;
using namespace Qt::StringLiterals;

namespace {

const QString Description = PastedText(u"技术领域\n本实用新型涉及夹具。\n具体实施方式\n"
                                       u"如图1所示，底座1上设有支架2，底板2通过螺栓3固定。\n"_s);
const LegendTable Legend = ReadLegendText(u"1、底座；2、支架；3、螺栓。"_s);

// The analysis is the check and the findings read with the same options:
// the same tables as RunCheck gives, the same findings as FindFindings with
// the check's scope, though the findings take what the check read (its
// digit runs, whether 附图 occurs in the scope) instead of reading it again.
TEST(Analyse, IsTheCheckAndTheFindingsReadAlike)
{
    const QString texts[] = {
        Description,
        // A 附图说明 section before the heading, and figures cited after it.
        PastedText(
            u"附图说明\n图1为主视图；\n图2为俯视图。\n具体实施方式\n如图1和图3所示，底座1上设有支架2，底板2固定。\n"_s),
        // A heading that DrawingsSection does not take for the section's end.
        PastedText(
            u"附图说明\n图1为主视图；图2为俯视图。\n**具体实施方式**\n图3为底座1的剖视图。\n如图1所示，支架2。\n"_s),
        // Letter labels: the findings read the text themselves.
        PastedText(u"具体实施方式\n原轮廓A与底座1，底板2。\n"_s),
        PastedText(u"1.一种夹具，其特征在于，包括底座（1），如图2所示。\n2.根据权利要求1所述的夹具，所述支架（2）。"_s),
    };
    LegendTable letters = Legend;
    letters.addRow(LegendEntry{u"A"_s, u"原轮廓"_s});
    for (const QString& text : texts) {
        for (const AnalysisOptions& options : {AnalysisOptions{}, AnalysisOptions{CheckOptions::Strict(), true, 1000},
                                               AnalysisOptions{{true, false, true}, true, 1000}}) {
            for (const LegendTable& given : {Legend, letters}) {
                const Analysis analysis = Analyse(text, given, options);
                LegendTable legend = given;
                SuspectTable suspects;
                const CheckOutcome outcome = RunCheck(text, legend, suspects, options.check);
                ASSERT_TRUE(analysis.checked());
                EXPECT_EQ(analysis.legend, legend);
                EXPECT_EQ(analysis.suspects, suspects);
                EXPECT_EQ(analysis.outcome.scope, outcome.scope);
                FindingsOptions read;
                read.check = options.check;
                read.scope = outcome.scope;
                EXPECT_EQ(analysis.findings.findings, FindFindings(text, outcome.mode, legend, read).findings)
                    << text.toStdString();
                EXPECT_TRUE(analysis.findingsLookedFor);
            }
        }
    }
    // The figure findings of the second text are there.
    const Analysis figures = Analyse(texts[1], Legend);
    EXPECT_TRUE(std::any_of(figures.findings.findings.begin(), figures.findings.findings.end(),
                            [](const Finding& f) { return f.kind == FindingKind::FigureNotDescribed; }));
    const Analysis bold = Analyse(texts[2], Legend);
    EXPECT_TRUE(std::any_of(bold.findings.findings.begin(), bold.findings.findings.end(),
                            [](const Finding& f) { return f.kind == FindingKind::FigureNotCited; }));
}

TEST(Analyse, StrictLooksForNoFindings)
{
    const Analysis analysis = Analyse(Description, Legend, AnalysisOptions::Strict());
    EXPECT_TRUE(analysis.checked());
    EXPECT_FALSE(analysis.findingsLookedFor);
    EXPECT_TRUE(analysis.findings.findings.empty());
    EXPECT_TRUE(AnalysisOptions::Strict().isStrict());
    EXPECT_FALSE(AnalysisOptions().isStrict());
}

// Without a legend the check cannot run, but the text is read: its mode,
// its scope and the findings that need no legend.
TEST(Analyse, WithoutALegendGivesTheFindingsThatNeedNone)
{
    const QString text = PastedText(u"具体实施方式\n承托板8上设有螺栓3，托盘8位于下方。\n"_s);
    const Analysis analysis = Analyse(text, LegendTable());
    EXPECT_EQ(analysis.outcome.result, CheckResult::EmptyLegend);
    EXPECT_EQ(analysis.outcome.mode, DocumentMode::Description);
    EXPECT_TRUE(analysis.outcome.scope.fromHeading);
    ASSERT_EQ(analysis.findings.findings.size(), 1u);
    EXPECT_EQ(analysis.findings.findings[0].kind, FindingKind::NumeralTwoNames);
}

TEST(Analyse, BlankTextIsNotRead)
{
    const Analysis analysis = Analyse(PastedText(u"  \n"_s), Legend);
    EXPECT_EQ(analysis.outcome.result, CheckResult::BlankText);
    EXPECT_FALSE(analysis.findingsLookedFor);
}

// The window's workers and batch run analyses on threads that end. What a
// thread keeps between runs (the compiled names, the tables they hand back)
// goes at its end in either order: a kept automaton once handed its tables
// back to spares already destroyed, a double free at the thread's exit.
TEST(Analyse, OnThreadsThatEnd)
{
    const QString claims =
        PastedText(u"1.一种夹具，其特征在于，包括底座（1）。\n2.根据权利要求1所述的夹具，所述支架（2）。"_s);
    for (int round = 0; round < 3; ++round) {
        int rows = -1;
        std::thread worker([&] {
            Analyse(Description, Legend);
            rows = Analyse(claims, Legend).legend.rowCount();
        });
        worker.join();
        EXPECT_EQ(rows, Legend.rowCount());
    }
}

// A large text's findings are read beside the check (AnalysisOptions::
// concurrent), without what the check read on its way: the analysis is the
// one read in turn, for claims, a description with its 附图说明 and cited
// figures, and an application, under the options that allow it.
TEST(Analyse, ALargeTextReadBesideTheCheckIsTheOneReadInTurn)
{
    QString claims = u"1.一种夹具，其特征在于，包括底座（1）和支架（2），如图2所示。\n"_s;
    QString body;
    for (int k = 2; k <= 2000; ++k) {
        claims +=
            u"%1.根据权利要求%2所述的夹具，其特征在于，所述支架（2）连接底板（1），所述外桶设有螺栓（3）。\n"_s.arg(k)
                .arg(k / 2);
        body += u"如图%1所示，底座1上设有支架2，底板2通过螺栓3固定，所述滑块4。\n"_s.arg(k % 5 + 1);
    }
    const QString description = PastedText(u"附图说明\n图1为主视图；\n图2为俯视图。\n具体实施方式\n"_s + body);
    const QString application =
        PastedText(u"权利要求书\n"_s + claims + u"说明书\n一种夹具\n技术领域\n本实用新型涉及夹具。\n"_s
                   + u"附图说明\n图1为主视图；\n具体实施方式\n"_s + body
                   + u"说明书摘要\n本实用新型公开了一种夹具，包括底座1和支架3。\n"_s);
    for (const QString& text : {PastedText(claims), description, application}) {
        ASSERT_GE(text.size(), 65536);
        for (AnalysisOptions options : {AnalysisOptions{}, AnalysisOptions{CheckOptions::Strict(), true, 1000},
                                        AnalysisOptions{{true, false, true}, true, 1000}}) {
            options.concurrent = false;
            const Analysis inTurn = Analyse(text, Legend, options);
            options.concurrent = true;
            const Analysis beside = Analyse(text, Legend, options);
            ASSERT_TRUE(beside.checked());
            EXPECT_FALSE(beside.findings.findings.empty());
            EXPECT_EQ(beside.outcome.mode, inTurn.outcome.mode);
            EXPECT_EQ(beside.outcome.modeBasis, inTurn.outcome.modeBasis);
            EXPECT_EQ(beside.outcome.scope, inTurn.outcome.scope);
            EXPECT_EQ(beside.outcome.ignoredParagraphNumbers, inTurn.outcome.ignoredParagraphNumbers);
            EXPECT_EQ(beside.parts, inTurn.parts);
            EXPECT_EQ(beside.legend, inTurn.legend);
            EXPECT_EQ(beside.suspects, inTurn.suspects);
            EXPECT_EQ(beside.findings.findings, inTurn.findings.findings);
            EXPECT_EQ(beside.findings.truncated, inTurn.findings.truncated);
            EXPECT_EQ(beside.findingsLookedFor, inTurn.findingsLookedFor);
        }
    }
}

TEST(Analyse, HighlightOutOfRangeRowIsEmpty)
{
    const Analysis analysis = Analyse(Description, Legend);
    EXPECT_TRUE(AnalysisLegendHighlight(Description, analysis, 7).empty());
    EXPECT_TRUE(AnalysisSuspectHighlight(Description, analysis, -1).empty());
    EXPECT_FALSE(AnalysisLegendHighlight(Description, analysis, 0).empty());
}

}  // namespace

// The findings of one legend row, for its tool tip and the list its click
// shows: a wrong name before its numeral, its name before a numeral no row
// holds, and its own legend doubt.
TEST(Analyse, TheFindingsOfALegendRow)
{
    const QString text = PastedText(u"[0030] 图中：1、底座；2、支架；3、螺栓；3、垫片。\r\n具体实施方式\r\n"
                                    u"[0031] 底座1上设有支架2，底板2与底座1相连，螺栓3穿过支架7。"_s);
    const LegendParagraph found = FindLegendParagraph(text);
    ASSERT_TRUE(found.found);
    const Analysis analysis = Analyse(text, found.legend, AnalysisOptions{}, {}, found.doubts);
    const auto kindsOf = [&](int row) {
        std::vector<FindingKind> kinds;
        for (const int k : LegendRowFindings(analysis, row))
            kinds.push_back(analysis.findings.findings[static_cast<size_t>(k)].kind);
        return kinds;
    };
    EXPECT_TRUE(kindsOf(0).empty());
    EXPECT_EQ(kindsOf(1), (std::vector<FindingKind>{FindingKind::WrongName, FindingKind::WrongNumeral}));
    EXPECT_TRUE(kindsOf(2).empty());
    EXPECT_EQ(kindsOf(3), (std::vector<FindingKind>{FindingKind::LegendDoubt}));
    EXPECT_TRUE(LegendRowFindings(analysis, 4).empty());
}
