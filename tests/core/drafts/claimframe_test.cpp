/*
 * Tests the helpers that cut a claims text into sentences and slice each one. SplitAfterDelimiter
 * yields views that end after each full stop. ClaimSeparator takes a claim's second character as
 * the number separator. SentenceHead and SentenceBody use that separator and the first "，" to find
 * a sentence's head and body, and IsIndependentHead looks for 一种 in the head. ClaimSentences
 * chains these over a whole text and drops the piece after the last full stop.
 */
#include "core/drafts/ClaimFrame.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace vorlane {
namespace {

// Copies each view into an owned string, so the pieces compare and print as a QStringList.
QStringList ToList(const std::vector<QStringView>& views)
{
    QStringList out;
    for (QStringView v : views)
        out.append(v.toString());
    return out;
}

// Empty text gives no piece, while text ending on the delimiter gives a trailing empty piece, so
// in every case here n delimiters give n + 1 pieces; a line break after a delimiter opens the next
// piece.
TEST(SplitAfterDelimiter, CutsAfterEveryDelimiterAndKeepsTheRestAsLastPiece)
{
    struct Case {
        QString text;
        QStringList pieces;
    };
    const std::vector<Case> cases = {
        {QString(), {}},
        {QStringLiteral("无句号"), {QStringLiteral("无句号")}},
        {QStringLiteral("甲。乙"), {QStringLiteral("甲。"), QStringLiteral("乙")}},
        {QStringLiteral("甲。"), {QStringLiteral("甲。"), QString()}},
        {QStringLiteral("。。"), {QStringLiteral("。"), QStringLiteral("。"), QString()}},
        {QStringLiteral("甲。\r\n乙。\r\n丙"),
         {QStringLiteral("甲。"), QStringLiteral("\r\n乙。"), QStringLiteral("\r\n丙")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ToList(SplitAfterDelimiter(c.text, u'。')), c.pieces);
    }
}

// Four full stops give five pieces, 「a。」「bb。」「。」「ccc。」「d」, which join back into the text; the
// first piece starts at the text's own storage.
TEST(SplitAfterDelimiter, PiecesCoverTheTextWithoutGaps)
{
    const QString text = QStringLiteral("a。bb。。ccc。d");
    const std::vector<QStringView> pieces = SplitAfterDelimiter(text, u'。');
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(ToList(pieces).join(QString()), text);
    // Views into the text itself, not copies.
    EXPECT_EQ(pieces.front().data(), text.constData());
}

// The second character is returned whatever it is, so a heading line gives 「利」; text under two
// characters has none.
TEST(ClaimSeparator, IsTheSecondCharacterOrEmpty)
{
    EXPECT_EQ(ClaimSeparator(u"1.一种夹具").toString(), QStringLiteral("."));
    EXPECT_EQ(ClaimSeparator(u"1、一种夹具").toString(), QStringLiteral("、"));
    EXPECT_EQ(ClaimSeparator(u"权利要求书").toString(), QStringLiteral("利"));
    EXPECT_TRUE(ClaimSeparator(u"1").isEmpty());
    EXPECT_TRUE(ClaimSeparator(u"").isEmpty());
}

// The head is the trimmed text before the first "，", with everything up to the first separator
// removed; a separator that is missing or empty removes nothing, and a sentence without "，" has an
// empty head.
TEST(SentenceHead, TextBeforeFirstCommaWithoutClaimNumber)
{
    struct Case {
        QString sentence;
        QString separator;
        QString head;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("2.根据权利要求1所述的夹具，其特征在于，螺栓。"), QStringLiteral("."),
         QStringLiteral("根据权利要求1所述的夹具")},
        // Line break and spaces around the number and the head are trimmed.
        {QStringLiteral("\r\n 2. 根据权利要求1所述的夹具 ，其特征在于。"), QStringLiteral("."),
         QStringLiteral("根据权利要求1所述的夹具")},
        // Only the first separator goes, and only within the head.
        {QStringLiteral("1.2.一种夹具，包括底座。"), QStringLiteral("."), QStringLiteral("2.一种夹具")},
        {QStringLiteral("一种夹具，包括1.5个底座。"), QStringLiteral("."), QStringLiteral("一种夹具")},
        // Without "，" the head is empty.
        {QStringLiteral("2.根据权利要求1所述的一种夹具。"), QStringLiteral("."), QString()},
        // A separator that is absent or empty shortens nothing.
        {QStringLiteral("\r\n2.一种装置，包括。"), QStringLiteral("利"), QStringLiteral("2.一种装置")},
        {QStringLiteral("2.一种装置，包括。"), QString(), QStringLiteral("2.一种装置")},
        {QStringLiteral("，包括。"), QStringLiteral("."), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence.toStdString());
        EXPECT_EQ(SentenceHead(c.sentence, c.separator).toString(), c.head);
    }
}

// 一种 must appear unbroken somewhere in the head; a blank between its characters, or an empty head,
// gives false.
TEST(IndependentClaim, IsAHeadContainingYiZhong)
{
    EXPECT_TRUE(IsIndependentHead(u"一种夹具"));
    EXPECT_TRUE(IsIndependentHead(u"根据权利要求1所述的一种夹具"));
    EXPECT_FALSE(IsIndependentHead(u"根据权利要求1所述的夹具"));
    EXPECT_FALSE(IsIndependentHead(u"一 种夹具"));
    EXPECT_FALSE(IsIndependentHead(u""));
}

// An independent body starts after the first separator anywhere in the sentence, so 1.5 cuts it to
// 「5个底座。」; without that separator it is the whole trimmed sentence. A dependent body starts after
// the first "，" only, keeping any second comma, and is the whole trimmed sentence when there is no
// comma.
TEST(SentenceBody, IndependentAfterSeparatorDependentAfterComma)
{
    struct Case {
        QString sentence;
        QString separator;
        bool independent;
        QString body;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("\r\n1.一种夹具，包括底座（1）。"), QStringLiteral("."), true,
         QStringLiteral("一种夹具，包括底座（1）。")},
        {QStringLiteral("\r\n2.根据权利要求1所述的夹具，其特征在于，螺栓。"), QStringLiteral("."), false,
         QStringLiteral("其特征在于，螺栓。")},
        // The separator is searched in the whole sentence, past the head.
        {QStringLiteral("一种夹具，包括1.5个底座。"), QStringLiteral("."), true, QStringLiteral("5个底座。")},
        {QStringLiteral(" 一种夹具，包括底座。 "), QStringLiteral("."), true, QStringLiteral("一种夹具，包括底座。")},
        {QStringLiteral("一种夹具，包括底座。"), QString(), true, QStringLiteral("一种夹具，包括底座。")},
        {QStringLiteral("\r\n2.根据权利要求1所述的夹具。"), QStringLiteral("."), false,
         QStringLiteral("2.根据权利要求1所述的夹具。")},
        {QStringLiteral("甲，， 乙。"), QStringLiteral("."), false, QStringLiteral("， 乙。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence.toStdString());
        EXPECT_EQ(SentenceBody(c.sentence, c.separator, c.independent).toString(), c.body);
    }
}

// Blanks are trimmed before the separator is taken, so 「利」 becomes it; the first body then starts
// after the heading's 利, and 「3.未完」 after the last full stop is no claim.
TEST(ClaimSentences, ReadsEveryPieceButTheLastWithOneSeparator)
{
    const QString text = QStringLiteral(
        " \r\n权利要求书\r\n1.一种夹具，包括底座。\r\n2.根据权利要求1所述的夹具，其特征在于，螺栓。\r\n3.未完");
    const std::vector<ClaimSentence> sentences = ClaimSentences(text);
    ASSERT_EQ(sentences.size(), 2u);
    // The separator is 「利」, the second character of the trimmed text.
    EXPECT_TRUE(sentences[0].independent);
    EXPECT_EQ(sentences[0].body.toString(), QStringLiteral("要求书\r\n1.一种夹具，包括底座。"));
    EXPECT_FALSE(sentences[1].independent);
    EXPECT_EQ(sentences[1].text.toString(), QStringLiteral("\r\n2.根据权利要求1所述的夹具，其特征在于，螺栓。"));
    EXPECT_EQ(sentences[1].body.toString(), QStringLiteral("其特征在于，螺栓。"));
}

// Text with no full stop, blank or not, has only the final piece, which is dropped.
TEST(ClaimSentences, NoFullStopGivesNoClaim)
{
    EXPECT_TRUE(ClaimSentences(u"").empty());
    EXPECT_TRUE(ClaimSentences(u" \r\n ").empty());
    EXPECT_TRUE(ClaimSentences(u"1.一种夹具，包括底座").empty());
}

}  // namespace
}  // namespace vorlane
