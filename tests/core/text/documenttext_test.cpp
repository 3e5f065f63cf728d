/*
 * Tests the document text helpers: the claims keyword rule, the conversion between text indexes
 * and editor positions, figure numbers, the claim line body, and the scan for ASCII digit runs. A
 * TextIndex is 1-based. A RichPosition is a 0-based editor count where a CR LF pair is one
 * position and a character outside the BMP is two. Random texts check ToRichPosition,
 * ToRichPositions and ToTextIndex against a count made independently. ForEachNumeral is checked
 * against a Regex scan with NumeralPattern.
 */
#include "core/text/DocumentText.h"

#include "core/text/Regex.h"

#include <gtest/gtest.h>

#include <QString>

#include <random>
#include <vector>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace vorlane;

namespace {

// A character outside the BMP, two UTF-16 code units.
const QString Astral = QStringLiteral("\U0001D400");

struct ModeCase {
    QString text;
    DocumentMode expected;
};

class DocumentModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DocumentModeTest, ClaimsWhenKeywordAnywhere)
{
    EXPECT_EQ(DocumentModeOf(GetParam().text), GetParam().expected) << GetParam().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentModeTest,
    ::testing::Values(ModeCase{"1.一种装置，其特征在于，包括底座（1）。", DocumentMode::Claims},
                      ModeCase{"如图1所示，底座1上设有支架2。\r\n需要说明的是其特征在于", DocumentMode::Claims},
                      ModeCase{"其特征在于", DocumentMode::Claims},
                      ModeCase{"其特征是底座1", DocumentMode::Description},
                      ModeCase{"其特征 在于", DocumentMode::Description}, ModeCase{"", DocumentMode::Description}));

TEST(ClaimsKeyword, IsTheFiveCharacters)
{
    // Written as code points so the expected value does not depend on the source file's encoding.
    EXPECT_EQ(ClaimsKeyword, QString::fromUtf16(u"\u5176\u7279\u5F81\u5728\u4E8E"));
    EXPECT_EQ(NumeralPattern, QStringLiteral("[0-9]+"));
}

struct PositionCase {
    QString text;
    TextIndex index;
    RichPosition expected;
};

class ToRichPositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(ToRichPositionTest, SubtractsOneForEveryCrLfBefore)
{
    const PositionCase& c = GetParam();
    EXPECT_EQ(ToRichPosition(c.text, c.index), c.expected);
    // ToTextIndex must invert ToRichPosition.
    EXPECT_EQ(ToTextIndex(c.text, c.expected), c.index);
}

// Trace: in "底座1\r\n支架2" index 8 is 2, which gives 8−1 minus one CR LF = 6. In the astral case, b
// at index 5 gives 4−1 = 3.
INSTANTIATE_TEST_SUITE_P(Cases, ToRichPositionTest,
                         ::testing::Values(PositionCase{"底座1\r\n支架2", 3, 2}, PositionCase{"底座1\r\n支架2", 8, 6},
                                           PositionCase{"a\r\n\r\n7", 6, 3}, PositionCase{"a\r\n\r\n7", 1, 0},
                                           PositionCase{"x", 1, 0}, PositionCase{"\r\n\r\n\r\nz", 7, 3},
                                           // A character outside the BMP is two positions in the editor too.
                                           PositionCase{Astral + "\r\nb", 5, 3},
                                           PositionCase{Astral + Astral + "c", 5, 4}));

// Document texts with CR LF breaks only, like the ones read from the editor.
QString RandomDocument(std::mt19937& random, int length)
{
    // The only break piece is CR LF, matching what EditorPosition assumes.
    static const QString pieces[] = {"a", "底", "1", "\r\n", Astral, "，", "\u3000"};
    std::uniform_int_distribution<int> pick(0, std::size(pieces) - 1);
    QString text;
    for (int k = 0; k < length; ++k)
        text += pieces[pick(random)];
    return text;
}

// Indexes of every code unit that starts a character and is no line break.
std::vector<TextIndex> CharacterIndexes(const QString& text)
{
    std::vector<TextIndex> out;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        // Breaks give no index. A low surrogate is skipped, so an astral character has one index,
        // that of its high surrogate.
        if (c != u'\r' && c != u'\n' && !c.isLowSurrogate())
            out.push_back(k + 1);
    }
    return out;
}

// The position as the editor counts it: one per code unit, one per CR LF.
RichPosition EditorPosition(const QString& text, TextIndex i)
{
    // first(i - 1) is the text before index i. Turning each CR LF into one LF counts it once,
    // while surrogates still count two.
    return QString(text.first(i - 1)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).size();
}

TEST(ToRichPosition, AgreesWithEditorCountingOnRandomTexts)
{
    // A fixed seed keeps failures reproducible. Lengths cycle through 0 to 39 pieces.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const QString text = RandomDocument(random, round % 40);
        const std::vector<TextIndex> indexes = CharacterIndexes(text);
        const std::vector<RichPosition> many = ToRichPositions(text, indexes);
        ASSERT_EQ(many.size(), indexes.size());
        for (size_t k = 0; k < indexes.size(); ++k) {
            const RichPosition expected = EditorPosition(text, indexes[k]);
            ASSERT_EQ(ToRichPosition(text, indexes[k]), expected) << text.toStdString() << " @" << indexes[k];
            // The batch conversion must give the same result as converting each index on its own.
            ASSERT_EQ(many[k], expected) << text.toStdString() << " @" << indexes[k];
            ASSERT_EQ(ToTextIndex(text, expected), indexes[k]) << text.toStdString() << " @" << indexes[k];
        }
    }
}

TEST(RichPositionCursor, RepeatedAndSkippingIndexes)
{
    const QString text = QStringLiteral("ab\r\ncd\r\n\r\nef");
    // The cursor is fed non-decreasing indexes, with repeats and gaps. Index 5 is c, so 4 − 1 CR
    // LF = 3. Index 12 is f, so 11 − 3 = 8.
    RichPositionCursor cursor(text);
    EXPECT_EQ(cursor.map(1), 0);
    EXPECT_EQ(cursor.map(1), 0);
    EXPECT_EQ(cursor.map(5), 3);
    EXPECT_EQ(cursor.map(5), 3);
    EXPECT_EQ(cursor.map(12), 8);
    // An empty index list gives an empty result.
    EXPECT_EQ(ToRichPositions(text, {}).size(), 0u);
}

struct FigureCase {
    QString text;
    QString numeral;  // the numeral looked at: its first occurrence
    bool expected;
};

class IsFigureNumberTest : public ::testing::TestWithParam<FigureCase> {};

TEST_P(IsFigureNumberTest, OnlyTheCharacterDirectlyBefore)
{
    const FigureCase& c = GetParam();
    const std::vector<Match> numerals = ScanNumerals(c.text);
    // Finds the first numeral whose text is the one named. m.index is 1-based, and offset() is the
    // 0-based start used with mid.
    const auto it = std::find_if(numerals.begin(), numerals.end(),
                                 [&c](const Match& m) { return c.text.mid(m.offset(), m.length) == c.numeral; });
    ASSERT_NE(it, numerals.end()) << c.text.toStdString();
    EXPECT_EQ(IsFigureNumber(c.text, it->index), c.expected) << c.text.toStdString();
}

// Only 图 directly before the numeral makes a figure number. A blank, a letter, a break or a
// bracket in between prevents it. In "图1-2" only 1 counts.
INSTANTIATE_TEST_SUITE_P(Cases, IsFigureNumberTest,
                         ::testing::Values(FigureCase{"如图1所示", "1", true}, FigureCase{"图12", "12", true},
                                           FigureCase{"图 1", "1", false}, FigureCase{"图A1", "1", false},
                                           FigureCase{"图1-2", "1", true}, FigureCase{"图1-2", "2", false},
                                           FigureCase{"12图", "12", false}, FigureCase{"底座1", "1", false},
                                           FigureCase{"图\r\n3", "3", false}, FigureCase{"图（1）", "1", false}));

TEST(IsFigureNumber, NeverAtTextStartOrOutside)
{
    // A numeral at the start has nothing before it. Index 0, a negative index and an index past
    // the end are all false.
    EXPECT_FALSE(IsFigureNumber(u"1图", 1));
    EXPECT_FALSE(IsFigureNumber(u"图", 0));
    EXPECT_FALSE(IsFigureNumber(u"图", -3));
    EXPECT_FALSE(IsFigureNumber(u"图", 3));
}

struct BodyCase {
    QString line;
    QString expected;
};

class ClaimLineBodyTest : public ::testing::TestWithParam<BodyCase> {};

TEST_P(ClaimLineBodyTest, AfterFirstFullWidthComma)
{
    // The body is what follows the first full-width comma, or the whole line when there is none.
    // An ASCII comma does not count, and a comma at the end leaves an empty body.
    EXPECT_EQ(ClaimLineBody(GetParam().line).toString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClaimLineBodyTest,
                         ::testing::Values(BodyCase{"所述底座（1）", "所述底座（1）"},
                                           BodyCase{"1. 一种装置，包括底座（1）", "包括底座（1）"},
                                           BodyCase{"2. 根据权利要求1所述的装置，其特征在于，所述底座（3）",
                                                    "其特征在于，所述底座（3）"},
                                           BodyCase{"一种装置，", ""}, BodyCase{"，a，b", "a，b"},
                                           BodyCase{"a,b", "a,b"}, BodyCase{"", ""}));

TEST(ClaimLineBody, KeepsClaimNumbersOut)
{
    const QString line = QStringLiteral("2. 根据权利要求1所述的装置，其特征在于，所述底座（3）连接");
    std::vector<QString> numerals;
    const QStringView body = ClaimLineBody(line);
    // The body skips the claim number 2 and the cited claim 1, leaving 3 as the only numeral.
    for (const Match& m : ScanNumerals(body))
        numerals.push_back(body.mid(m.offset(), m.length).toString());
    EXPECT_EQ(numerals, std::vector<QString>{QStringLiteral("3")});
}

struct NumeralCase {
    QString text;
    std::vector<std::pair<TextIndex, QString>> expected;
};

class ScanNumeralsTest : public ::testing::TestWithParam<NumeralCase> {};

TEST_P(ScanNumeralsTest, MaximalAsciiDigitRuns)
{
    const NumeralCase& c = GetParam();
    std::vector<std::pair<TextIndex, QString>> found;
    for (const Match& m : ScanNumerals(c.text))
        found.emplace_back(m.index, c.text.mid(m.offset(), m.length));
    EXPECT_EQ(found, c.expected) << c.text.toStdString();
}

// Full-width digits are not numerals, and leading zeros stay in the run. A decimal point splits
// the runs. The astral character takes two units, so its 12 starts at index 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanNumeralsTest,
    ::testing::Values(NumeralCase{"A10B20", {{2, "10"}, {5, "20"}}}, NumeralCase{"10-12", {{1, "10"}, {4, "12"}}},
                      NumeralCase{"１２", {}}, NumeralCase{"", {}}, NumeralCase{"007", {{1, "007"}}},
                      NumeralCase{"1.5", {{1, "1"}, {3, "5"}}}, NumeralCase{Astral + "12", {{3, "12"}}},
                      NumeralCase{"1\r\n2", {{1, "1"}, {4, "2"}}}, NumeralCase{"/:09", {{3, "09"}}}));

TEST(ForEachNumeral, EqualsScanningWithNumeralPattern)
{
    // ASCII digits sit beside '/' and ':', the units just below '0' and just above '9'. The
    // alphabet also holds the full-width 0 and 9, a surrogate pair, the lowest and highest
    // surrogates, and breaks.
    static const char16_t alphabet[] = {u'0',   u'1',  u'5',  u'9',   u'/',   u':',   u'a',   u'底', 0xFF10,
                                        0xFF19, u'\r', u'\n', 0xD835, 0xDC00, 0xD800, 0xDFFF, u' ',  u'，'};
    std::mt19937 random(2011);
    std::uniform_int_distribution<int> pick(0, std::size(alphabet) - 1);
    std::uniform_int_distribution<int> size(0, 60);
    const Regex numerals(NumeralPattern);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        for (int k = size(random); k > 0; --k)
            text.append(QChar(alphabet[pick(random)]));
        std::vector<std::pair<qsizetype, qsizetype>> fromRegex;
        for (const Match& m : numerals.scanAll(text))
            fromRegex.emplace_back(m.index, m.length);
        std::vector<std::pair<qsizetype, qsizetype>> handWritten;
        ForEachNumeral(text, [&handWritten](const Match& m) { handWritten.emplace_back(m.index, m.length); });
        ASSERT_EQ(handWritten, fromRegex) << text.toStdString();
    }
}

}  // namespace
