/*
 * Tests how the check scope is found. IsEmbodimentHeadingLine accepts the 具体实施方式 heading only when
 * it stands alone on its line; it allows conversion marks around it such as hashes, one paragraph
 * number, bold, a list mark, blanks and a trailing colon. FindCheckScope takes the text from the
 * first such line to the end, or the whole text when there is none. A scope is two TextPoints: the
 * 1-based index of its first and last character, each with its 1-based line. An empty scope
 * therefore has its end one below its start.
 */
#include "core/text/CheckScope.h"

#include <gtest/gtest.h>

#include <QString>

using namespace vorlane;
using namespace Qt::StringLiterals;

namespace {

struct LineCase {
    const char* label;
    QString line;
    bool heading;
};

// Failure output shows the case's label instead of the struct's raw bytes.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.label;
}

class EmbodimentHeadingLineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(EmbodimentHeadingLineCases, OnlyTheHeadingOnALineOfItsOwn)
{
    EXPECT_EQ(IsEmbodimentHeadingLine(GetParam().line), GetParam().heading);
}

// Running text, a reference, the heading word followed by more words, a full stop, another
// section's heading, two paragraph numbers and an empty line are all rejected.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmbodimentHeadingLineCases,
    ::testing::Values(LineCase{"bare", u"具体实施方式"_s, true},
                      LineCase{"Markdown heading", u"# 具体实施方式"_s, true},
                      LineCase{"deeper Markdown heading", u"### 具体实施方式"_s, true},
                      LineCase{"paragraph number before it", u"[0030] 具体实施方式"_s, true},
                      LineCase{"lenticular paragraph number and a colon", u"【0030】具体实施方式："_s, true},
                      LineCase{"ASCII colon and blanks around", u"  具体实施方式:  "_s, true},
                      LineCase{"bold", u"**具体实施方式**"_s, true}, LineCase{"list item", u"- 具体实施方式"_s, true},
                      LineCase{"ideographic spaces", u"\u3000具体实施方式\u3000"_s, true},
                      LineCase{"mention in running text",
                               u"[0014] 以下结合附图1-5对本实用新型的具体实施方式做进一步详细说明。"_s, false},
                      LineCase{"reference to the section", u"详见具体实施方式。"_s, false},
                      LineCase{"heading word followed by text", u"具体实施方式中的机座"_s, false},
                      LineCase{"ended by a full stop", u"具体实施方式。"_s, false},
                      LineCase{"the figure section's heading", u"# 附图说明"_s, false},
                      LineCase{"two paragraph numbers", u"[0030] [0031] 具体实施方式"_s, false},
                      LineCase{"empty line", QString(), false}));

TEST(FindCheckScope, FromTheHeadingLineToTheEnd)
{
    const QString text = u"# 技术领域\r\n[0001] 机座1。\r\n\r\n# 具体实施方式\r\n[0010] 托架2。"_s;
    const CheckScope scope = FindCheckScope(text);
    EXPECT_TRUE(scope.fromHeading);
    const qsizetype heading = text.indexOf(u"# 具体实施方式"_s);
    EXPECT_EQ(scope.start, (TextPoint{heading + 1, 4}));
    EXPECT_EQ(scope.end, (TextPoint{text.size(), 5}));
    EXPECT_EQ(scope.of(text), u"# 具体实施方式\r\n[0010] 托架2。"_s);
}

TEST(FindCheckScope, WholeTextWithoutTheHeading)
{
    const QString text = u"[0001] 机座1。\r\n[0002] 详见具体实施方式。\r\n# 附图说明"_s;
    const CheckScope scope = FindCheckScope(text);
    EXPECT_FALSE(scope.fromHeading);
    EXPECT_EQ(scope.start, (TextPoint{1, 1}));
    EXPECT_EQ(scope.end, (TextPoint{text.size(), 3}));
    EXPECT_EQ(scope, WholeTextScope(text));
    EXPECT_EQ(scope.of(text), text);
}

TEST(FindCheckScope, FirstHeadingWins)
{
    const QString text = u"具体实施方式\n机座1\n具体实施方式\n托架2"_s;
    const CheckScope scope = FindCheckScope(text);
    EXPECT_EQ(scope.start, (TextPoint{1, 1}));
    EXPECT_EQ(scope.end, (TextPoint{text.size(), 4}));
}

TEST(FindCheckScope, LinesCountEveryKindOfBreakOnce)
{
    // CR LF, lone CR and lone LF each end one line.
    const QString text = u"a\r\nb\rc\n具体实施方式\r\n1"_s;
    const CheckScope scope = FindCheckScope(text);
    EXPECT_EQ(scope.start, (TextPoint{8, 4}));
    EXPECT_EQ(scope.end, (TextPoint{text.size(), 5}));
}

TEST(FindCheckScope, EndOfATextEndingWithABreak)
{
    // The break belongs to the line it ends.
    EXPECT_EQ(WholeTextScope(u"机座\r\n"_s).end, (TextPoint{4, 1}));
    EXPECT_EQ(WholeTextScope(u"机座\n\n"_s).end, (TextPoint{4, 2}));
    // With no heading, FindCheckScope must equal WholeTextScope for each kind of line ending.
    for (const QString& text : {u"机座\r\n"_s, u"机座\n\n"_s, u"a\rb\r"_s, u"a\r\n\r\nb"_s, u"a"_s})
        EXPECT_EQ(FindCheckScope(text), WholeTextScope(text)) << text.toStdString();
}

TEST(FindCheckScope, EmptyText)
{
    const CheckScope scope = FindCheckScope(QString());
    EXPECT_FALSE(scope.fromHeading);
    EXPECT_EQ(scope.start, (TextPoint{1, 1}));
    // An empty text ends at index 0, one below its start, so its length is 0.
    EXPECT_EQ(scope.end, (TextPoint{0, 1}));
    EXPECT_EQ(scope.length(), 0);
}

}  // namespace

TEST(FindCheckScope, LongTextsCountTheirLinesExactly)
{
    // Past 65 535 code units (the line count goes by chunks), with a mention
    // in running text before the heading and a lone CR just before it.
    const QString breaks[] = {u"\r\n"_s, u"\r"_s, u"\n"_s};
    QString before = u"本文详见具体实施方式。\r\n"_s;
    // The first line of before ends with CR LF. Each appended piece ends one more line, so line
    // always names the line after before.
    qsizetype line = 2;  // where the text after `before` starts
    for (int k = 0; before.size() < 70'000; ++k) {
        before += u"机座"_s + QString::number(k) + breaks[k % 3];
        ++line;
    }
    for (const QString& ending : {u"\r"_s, u"\r\n"_s, u"\n"_s}) {
        // 段落 plus ending is the line just before the heading; the lone CR case comes first.
        const QString text = before + u"段落"_s + ending + u"具体实施方式\r\n托架2\r后记\n"_s;
        const CheckScope scope = FindCheckScope(text);
        EXPECT_TRUE(scope.fromHeading);
        // The heading starts after before, the two units of 段落 and the ending, +1 for the 1-based
        // index. It is on the line after 段落.
        EXPECT_EQ(scope.start, (TextPoint{before.size() + 2 + ending.size() + 1, line + 1}));
        // 托架2\r ends line+2. The final LF closes line+3 without opening another.
        EXPECT_EQ(scope.end, (TextPoint{text.size(), line + 3}));
        EXPECT_EQ(WholeTextScope(text).end, (TextPoint{text.size(), line + 3}));
    }
}
