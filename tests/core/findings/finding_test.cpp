/*
 * Tests the shared parts of findings. Kind names must convert both ways and every kind must have
 * its own caption. FindingCollector merges repeated places and keeps at most MaxKeptPlaces of
 * them. FindingKey ignores messages and places but keeps its fields apart. Places get 1-based
 * lines and UTF-16 columns, and results are ordered by their first place.
 */
#include "core/findings/Finding.h"
#include "core/findings/FindingCollector.h"
#include "core/findings/Findings.h"
#include "core/legend/LegendText.h"

#include <gtest/gtest.h>

#include <set>

using namespace vorlane;

namespace {

TEST(Finding, KindNamesAreTheOutputNamesAndReadBack)
{
    const std::vector<std::pair<FindingKind, const char*>> names = {
        {FindingKind::WrongName, "wrong-name"},
        {FindingKind::WrongNumeral, "wrong-numeral"},
        {FindingKind::NumeralTwoNames, "numeral-two-names"},
        {FindingKind::NameTwoNumerals, "name-two-numerals"},
        {FindingKind::FigureNotDescribed, "figure-not-described"},
        {FindingKind::FigureNotCited, "figure-not-cited"},
        {FindingKind::ClaimNumbering, "claim-numbering"},
        {FindingKind::ClaimReference, "claim-reference"},
        {FindingKind::MultipleDependency, "multiple-dependency"},
        {FindingKind::Antecedent, "antecedent"},
        {FindingKind::LegendDoubt, "legend-doubt"},
        {FindingKind::AntecedentWording, "antecedent-wording"},
        {FindingKind::ClaimSupport, "claim-support"},
        {FindingKind::SummaryCoverage, "summary-coverage"},
        {FindingKind::Abstract, "abstract"},
        {FindingKind::FigureNotDrawn, "figure-not-drawn"},
    };
    // The table must list every kind, so a kind added to AllFindingKinds without an entry here
    // fails this assertion.
    ASSERT_EQ(names.size(), std::size(AllFindingKinds));
    for (const auto& [kind, name] : names) {
        EXPECT_EQ(FindingKindName(kind), QString::fromLatin1(name));
        EXPECT_EQ(FindingKindFromName(QString::fromLatin1(name)), kind);
    }
    EXPECT_EQ(FindingKindFromName(u"wrong"), std::nullopt);
}

TEST(Finding, PlacesBeyondTheKeptOnesAreCountedOnce)
{
    // Places added backwards, each twice: the first MaxKeptPlaces in text
    // order are kept and every distinct place counted once.
    const qsizetype total = 3 * MaxKeptPlaces + 7;
    // The text has total + 1 characters, so every offset k from 0 to total - 1 lies inside it.
    const QString text(total + 1, u'a');
    findings::FindingCollector out(text, 0);
    for (qsizetype k = total - 1; k >= 0; --k) {
        // The offsets are 0-based, while the places kept have 1-based indexes, so k = 0 becomes
        // index 1. Each place is added twice, and placeCount must still equal total, not twice
        // total.
        out.add(FindingKind::WrongName, u"1"_qs, u"a"_qs, u"b"_qs, u"m"_qs, k, 1);
        out.add(FindingKind::WrongName, u"1"_qs, u"a"_qs, u"b"_qs, u"m"_qs, k, 1);
    }
    const std::vector<Finding> found = out.take();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].placeCount, total);
    ASSERT_EQ(static_cast<qsizetype>(found[0].places.size()), MaxKeptPlaces);
    EXPECT_EQ(found[0].places.front().index, 1);
    EXPECT_EQ(found[0].places.back().index, MaxKeptPlaces);
}

TEST(Finding, EveryKindHasACaptionOfItsOwn)
{
    std::set<QString> captions;
    for (const FindingKind kind : AllFindingKinds) {
        EXPECT_FALSE(FindingKindCaption(kind).isEmpty()) << FindingKindName(kind).toStdString();
        captions.insert(FindingKindCaption(kind));
    }
    EXPECT_EQ(captions.size(), std::size(AllFindingKinds));
    EXPECT_EQ(FindingKindCaption(FindingKind::WrongName), QStringLiteral("标号与名称不符"));
}

TEST(Finding, KeysIgnorePlacesAndMessagesAndKeepFieldsApart)
{
    // The fields are kind, message, numeral, name, expected and places, the order FindingKey joins
    // them in apart from message and places.
    Finding a{FindingKind::WrongName, QStringLiteral("标号2…"), QStringLiteral("2"),
              QStringLiteral("底板"), QStringLiteral("支架"),   {}};
    Finding b = a;
    b.message = QStringLiteral("other");
    b.places.push_back(FindingPlace{5, 1, 5, 3, QStringLiteral("底板2")});
    EXPECT_EQ(FindingKey(a), FindingKey(b));
    EXPECT_EQ(FindingKey(a), QStringLiteral("wrong-name|2|底板|支架"));

    // Fields that run into each other give different keys.
    std::set<QString> keys;
    // Joined naively with "|", these triples would collide. Five distinct keys require a "|" or a
    // backslash inside a field to stay distinguishable from the separator.
    for (const auto& [numeral, name, expected] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"1", "a|b", "c"}, {"1|a", "b", "c"}, {"1", "a", "b|c"}, {"1", "a\\", "|c"}, {"1", "a\\|", "c"}}) {
        Finding f{FindingKind::Antecedent,       {}, QString::fromLatin1(numeral), QString::fromLatin1(name),
                  QString::fromLatin1(expected), {}};
        keys.insert(FindingKey(f));
    }
    EXPECT_EQ(keys.size(), 5u);
}

TEST(Finding, PlacesCountUtf16LinesAndColumnsFromOne)
{
    // CR LF, a lone LF and a character outside the BMP before the place.
    const QString text = QStringLiteral("支架2。\r\n第二行\n𠀋支架2，底板2在此处，后面还有很多很多字。");
    const LegendTable legend = ReadLegendText(QStringLiteral("2、支架。"));
    const FindingsResult result = FindFindings(text, DocumentMode::Description, legend);
    ASSERT_EQ(result.findings.size(), 1u);
    ASSERT_EQ(result.findings[0].places.size(), 1u);
    const FindingPlace& p = result.findings[0].places[0];
    EXPECT_EQ(p.index, text.indexOf(QStringLiteral("底板2")) + 1);
    EXPECT_EQ(p.line, 3);
    EXPECT_EQ(p.column, 7);  // 𠀋 takes two code units
    EXPECT_EQ(p.length, 3);
    EXPECT_EQ(p.excerpt, QStringLiteral("𠀋支架2，底板2在此处，后面还有很多…"));
}

TEST(Finding, ResultsAreOrderedByTheirFirstPlace)
{
    const QString text = QStringLiteral("托盘8，承托板8，承托板8。底板2，支架2，支架2。");
    // With no legend there are two findings, for 托盘8/承托板8 and for 底板2/支架2. The one whose first
    // place comes earlier in the text comes first.
    const FindingsResult result = FindFindings(text, DocumentMode::Description, {});
    ASSERT_EQ(result.findings.size(), 2u);
    EXPECT_LT(result.findings[0].places.front().index, result.findings[1].places.front().index);
    EXPECT_TRUE(result.truncated.empty());
}

}  // namespace
