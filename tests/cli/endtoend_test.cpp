// Runs the built vorlane-cli and checks its output bytes, its standard error
// and its exit status.
#include "CliProcess.h"
#include "core/check/Check.h"
#include "core/drafts/Generators.h"
#include "core/legend/LegendEditing.h"
#include "core/legend/LegendText.h"
#include "core/text/DocumentText.h"
#include "core/text/PastedText.h"
#include "core/text/Regex.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/resource.h>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace Qt::StringLiterals;

using vorlane::test::CliRun;
using vorlane::test::RunCli;

// Paths of the fixed test files under cli/ in the test data folder.
QString Data(const char* name)
{
    return QStringLiteral(VORLANE_TEST_DATA "/cli/") + QString::fromUtf8(name);
}

QByteArray Utf8(const QString& text)
{
    return text.toUtf8();
}

// An error run: status 2, nothing on standard output, exactly one line on
// standard error. Returns that line without its line break.
QString ErrorLine(const CliRun& run)
{
    // Each expectation is recorded without stopping, so the line is returned even from a wrong
    // run. chopped removes one character only when the line feed is present.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.err.endsWith('\n')) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    return QString::fromUtf8(run.err).chopped(run.err.endsWith('\n') ? 1 : 0);
}

// Each test gets a fresh QTemporaryDir that is removed with the fixture, so files written by
// file() never carry over between tests.
class Cli : public ::testing::Test {
protected:
    // Writes `bytes` into a file of the test's own folder; returns its path.
    QString file(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        // The QFile closes when it leaves scope, so the bytes are on disk before the path is
        // handed to the command.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir;
};

// The worked example: claims with ASCII punctuation and CR LF breaks.
const QString ClaimsSummary = QStringLiteral("一种夹具，包括底座和支架，所述支架通过螺栓固定在所述底座上。\r\n"
                                             "作为上述技术方案的进一步改进：\r\n"
                                             "所述螺栓为不锈钢螺栓。\r\n"
                                             "它还包括垫片。\r\n");
// ClaimsNormalized numbers each claim, inserts 其特征在于, puts numerals in full-width brackets, makes
// claims 2 and 3 refer to the claim before, and ends without a line break.
const QString ClaimsEmbodiment =
    QStringLiteral("如图1所示，本实施例的夹具，包括底座1和支架2，支架2通过螺栓3固定在底座1上。\r\n"
                   "螺栓3为不锈钢螺栓。\r\n"
                   "本实施例还包括垫片4。\r\n");
const QString ClaimsNormalized = QStringLiteral(
    "1.一种夹具，包括底座（1）和支架（2），其特征在于，所述支架（2）通过螺栓（3）固定在所述底座（1）上。\r\n"
    "2.根据权利要求1所述的夹具，其特征在于，所述螺栓（3）为不锈钢螺栓。\r\n"
    "3.根据权利要求2所述的夹具，其特征在于，它还包括垫片（4）。");

// Output must match byte for byte, so no line feed may follow the text, and nothing may appear on
// standard error.
TEST_F(Cli, TextCommandsPrintExactlyTheClipboardText)
{
    struct Case {
        const char* command;
        QString expected;
    };
    const Case cases[] = {
        {"summary", ClaimsSummary},
        {"embodiment", ClaimsEmbodiment},
        {"normalize", ClaimsNormalized},
        {"legend", QStringLiteral("1、；2、；3、；4、。")},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli({QString::fromUtf8(c.command), Data("claims.txt")});
        EXPECT_EQ(run.exitCode, 0) << c.command;
        EXPECT_EQ(run.out, Utf8(c.expected)) << c.command;
        EXPECT_TRUE(run.err.isEmpty()) << c.command << ": " << run.err.toStdString();
    }
}

// With ASCII punctuation and no full sentence, summary prints nothing and embodiment prints only
// its opening phrase. normalize turns the punctuation full-width, and legend gives one row with an
// empty name. Every command still exits 0.
TEST_F(Cli, TextCommandsOnTextsWithoutClaims)
{
    const QString noSentence = file("no-sentence.txt", Utf8(u"一种夹具,其特征在于底座(1)"_s));
    struct Case {
        const char* command;
        QString expected;
    };
    const Case cases[] = {
        {"summary", QString()},
        {"embodiment", QStringLiteral("如图1所示，")},
        {"normalize", QStringLiteral("一种夹具，其特征在于底座（1）")},
        {"legend", QStringLiteral("1、。")},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli({QString::fromUtf8(c.command), noSentence});
        EXPECT_EQ(run.exitCode, 0) << c.command;
        EXPECT_EQ(run.out, Utf8(c.expected)) << c.command;
    }
}

// - reads the text from standard input. Both （1） and (2) count as bracketed numerals, and rows
// come in text order 1, 10, 2 rather than 1, 2, 10.
TEST_F(Cli, LegendSortsBracketedNumeralsAsText)
{
    const CliRun run = RunCli({QStringLiteral("legend"), QStringLiteral("-")},
                              Utf8(u"一种装置，包括底座（1）和支架(2)，其特征在于，所述底座（1）上设有螺栓（10）。"_s));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, Utf8(u"1、；10、；2、。"_s));
}

// The table shows both tables with space-padded columns, status first, and writes none for an
// empty section. Exit 1 follows from the error row.
TEST_F(Cli, CheckTableShowsBothTablesAlignedWithStatusWords)
{
    const CliRun run =
        RunCli({QStringLiteral("check"), QStringLiteral("--legend"), Data("legend.txt"), Data("claims.txt")});
    EXPECT_EQ(run.exitCode, 1);  // 螺栓 occurs once more than its numeral
    EXPECT_EQ(QString::fromUtf8(run.out), QStringLiteral("mode: claims\n"
                                                         "scope: the whole text, line 1 to line 3\n"
                                                         "\n"
                                                         "legend (图例说明):\n"
                                                         "状态   标号  名称  标号数  名称数\n"
                                                         "ok     1     底座       2       2\n"
                                                         "ok     2     支架       2       2\n"
                                                         "error  3     螺栓       2       3\n"
                                                         "ok     4     垫片       1       1\n"
                                                         "\n"
                                                         "suspects (可疑数字): none\n"
                                                         "\n"
                                                         "findings (问题): none\n"));
    EXPECT_TRUE(run.err.isEmpty());
}

// The text path may come before --legend=. 底座1 has no legend row, so 1 is a warning suspect.
// Numeral 12 is found once, but the name Motor马达 is found 0 times, making row 12 an error.
TEST_F(Cli, CheckTableListsSuspects)
{
    const QString text = file("text.txt", Utf8(u"如图3所示,支架3与底座1相连,马达12带动支架3。"_s));
    const QString legend = file("legend.txt", Utf8(u"3、支架；12、Motor马达。"_s));
    const CliRun run = RunCli({QStringLiteral("check"), text, QStringLiteral("--legend=") + legend});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(run.out), QStringLiteral("mode: description\n"
                                                         "scope: the whole text, line 1 to line 1\n"
                                                         "\n"
                                                         "legend (图例说明):\n"
                                                         "状态   标号  名称       标号数  名称数\n"
                                                         "ok     3     支架            2       2\n"
                                                         "error  12    Motor马达       1       0\n"
                                                         "\n"
                                                         "suspects (可疑数字):\n"
                                                         "状态     标号  出现次数\n"
                                                         "warning  1            1\n"
                                                         "\n"
                                                         "findings (问题): none\n"));
}

// The exact bytes show the member order mode, legend, suspects, scope, ignored, findings, on one
// line ending in a line feed. Scope indices count from 1: the text has 22 characters, so end index
// 22 is its last character.
TEST_F(Cli, CheckJsonHasTheDocumentedShape)
{
    const QString text = file("text.txt", Utf8(u"如图3所示，支架3与底座1相连，支架3固定。"_s));
    const QString legend = file("legend.txt", Utf8(u"3、支架。"_s));
    const CliRun run = RunCli({QStringLiteral("check"), QStringLiteral("--legend"), legend, QStringLiteral("--format"),
                               QStringLiteral("json"), text});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(run.out),
              QStringLiteral("{\"mode\": \"description\", \"legend\": [{\"numeral\": \"3\", \"name\": \"支架\", "
                             "\"numeralCount\": 2, \"nameCount\": 2, \"status\": \"ok\"}], \"suspects\": "
                             "[{\"numeral\": \"1\", \"occurrences\": 1, \"status\": \"warning\"}], \"scope\": "
                             "{\"start\": {\"index\": 1, \"line\": 1}, \"end\": {\"index\": 22, \"line\": 1}, "
                             "\"fromHeading\": false}, \"ignored\": {\"paragraphNumbers\": 0}, \"findings\": []}\n"));
}

TEST_F(Cli, CheckJsonEscapesAndParses)
{
    // A quoted legend entry keeps a doubled quotation mark as one and a tab.
    const QString legend = file("legend.txt", "\"1\xE3\x80\x81"
                                              "a\"\"b\tc\"\xEF\xBC\x9B"
                                              "2\xE3\x80\x81\\d");
    const QString text = file("text.txt", Utf8(u"一种装置,其特征在于,所述a\"b\tc(1)与支架(2)和螺栓(3)相连。"_s));
    const CliRun run =
        RunCli({QStringLiteral("check"), QStringLiteral("--format=json"), QStringLiteral("--legend"), legend, text});
    EXPECT_EQ(run.exitCode, 1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    const QJsonObject root = document.object();
    // QJsonObject::keys() is sorted, so this compares the set of members regardless of their order
    // in the output.
    EXPECT_EQ(root.keys(), QStringList({"findings", "ignored", "legend", "mode", "scope", "suspects"}));
    // The text contains 其特征在于 and comes out in mode claims. 螺栓(3), which has no legend row, is the
    // one suspect.
    EXPECT_EQ(root[u"mode"].toString(), u"claims"_s);
    const QJsonArray legendRows = root[u"legend"].toArray();
    ASSERT_EQ(legendRows.size(), 2);
    EXPECT_EQ(legendRows[0].toObject()[u"name"].toString(), u"a\"b\tc"_s);
    EXPECT_EQ(legendRows[0].toObject()[u"numeralCount"].toInt(), 1);
    EXPECT_EQ(legendRows[0].toObject()[u"nameCount"].toInt(), 1);
    EXPECT_EQ(legendRows[0].toObject()[u"status"].toString(), u"ok"_s);
    EXPECT_EQ(legendRows[1].toObject()[u"name"].toString(), u"\\d"_s);
    EXPECT_EQ(legendRows[1].toObject()[u"nameCount"].toInt(), 3);  // the pattern \d finds the digits
    EXPECT_EQ(legendRows[1].toObject()[u"status"].toString(), u"error"_s);
    const QJsonArray suspectRows = root[u"suspects"].toArray();
    ASSERT_EQ(suspectRows.size(), 1);
    EXPECT_EQ(suspectRows[0].toObject(), QJsonObject({{"numeral", "3"}, {"occurrences", 1}, {"status", "warning"}}));
    // Chinese stays as it is, not as \u escapes.
    EXPECT_TRUE(run.out.contains(Utf8(u"\"claims\""_s)));
    EXPECT_FALSE(run.out.contains("\\u"));
}

// The user's texts contain <b> and &, so the report has to escape them. Exit 1 matches the table
// and JSON formats.
TEST_F(Cli, CheckHtmlIsTheReportWithEveryTextEscaped)
{
    const QString text = file("text.txt", Utf8(u"如图3所示，<b>支架3与底座1相连，支架3固定。"_s));
    const QString legend = file("legend.txt", Utf8(u"3、<b>支架；4、a&b。"_s));
    const CliRun run = RunCli({QStringLiteral("check"), QStringLiteral("--legend"), legend, QStringLiteral("--format"),
                               QStringLiteral("html"), text});
    EXPECT_EQ(run.exitCode, 1) << "the exit status of the table and the JSON";
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    ASSERT_TRUE(run.out.startsWith("<!DOCTYPE html>"));

    // Well-formed, and every user text arrives as text: the cells of the legend table.
    QXmlStreamReader reader(run.out);
    QStringList cells;
    QString title;
    // This flag is set at the element whose id is legend and cleared at the next closing div. Only
    // td cells inside that block are collected, row by row: numeral, name, two counts, status
    // word. IncludeChildElements reads a cell's text even if it holds markup of its own.
    int inLegend = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            // A b element here would mean the user's <b> reached the output as markup.
            EXPECT_NE(reader.name(), u"b"_s) << "markup from the user's text";
            if (reader.attributes().value(u"id"_s) == u"legend")
                inLegend = 1;
            else if (reader.name() == u"title")
                title = reader.readElementText();
            else if (inLegend && reader.name() == u"td")
                cells.append(reader.readElementText(QXmlStreamReader::IncludeChildElements));
        } else if (reader.isEndElement() && inLegend && reader.name() == u"div") {
            inLegend = 0;
        }
    }
    // A reader that got to the end without error shows the whole report parses as XML.
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(title, u"检查报告 – text.txt"_s);
    // Row 3's numeral occurs twice but the name <b>支架 only once, giving 警告. a&b is found 0 and 0
    // times, giving 错误. The ampersand comes back as one character after unescaping.
    EXPECT_EQ(cells, QStringList({u"3"_s, u"<b>支架"_s, u"2"_s, u"1"_s, u"警告"_s, u"4"_s, u"a&b"_s, u"0"_s, u"0"_s,
                                  u"错误"_s}));
    // The mode appears in a table cell as 说明书.
    EXPECT_TRUE(run.out.contains(Utf8(u"<td>说明书</td>"_s)));

    // Standard input has no name.
    const CliRun piped = RunCli({QStringLiteral("check"), QStringLiteral("--legend"), legend,
                                 QStringLiteral("--format=html"), QStringLiteral("-")},
                                Utf8(u"支架3。"_s));
    // Without a file name, the title uses 未命名.
    EXPECT_TRUE(piped.out.contains(Utf8(u"<title>检查报告 – 未命名</title>"_s)));
}

TEST_F(Cli, CheckPassesWithExitZeroOnAGb18030File)
{
    // The encoding applies to both files: 「1、底座；2、支架。」 in GB18030.
    const QString legend = file("legend.txt", "1\xA1\xA2\xB5\xD7\xD7\xF9\xA3\xBB"
                                              "2\xA1\xA2\xD6\xA7\xBC\xDC\xA1\xA3");
    const CliRun run = RunCli({QStringLiteral("check"), QStringLiteral("--encoding"), QStringLiteral("GB18030"),
                               QStringLiteral("--legend"), legend, QStringLiteral("--format"), QStringLiteral("json"),
                               Data("description-gb18030.txt")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(run.out),
              QStringLiteral("{\"mode\": \"description\", \"legend\": [{\"numeral\": \"1\", \"name\": \"底座\", "
                             "\"numeralCount\": 2, \"nameCount\": 2, \"status\": \"ok\"}, {\"numeral\": \"2\", "
                             "\"name\": \"支架\", \"numeralCount\": 2, \"nameCount\": 2, \"status\": \"ok\"}], "
                             "\"suspects\": [], \"scope\": {\"start\": {\"index\": 1, \"line\": 1}, \"end\": "
                             "{\"index\": 35, \"line\": 2}, \"fromHeading\": false}, \"ignored\": "
                             "{\"paragraphNumbers\": 0}, \"findings\": []}\n"));
}

TEST_F(Cli, Gb18030FileIsDecodedWithItsMarkDropped)
{
    // The file starts with the GB18030 byte-order mark and ends with a
    // four-byte sequence (U+1F600).
    const QString expected =
        u"如图1所示，底座1上装有支架2（见图2）。\r\n支架2由底座1支撑；"_s + QString::fromUcs4(U"\U0001F600");
    // The encoding name is matched without regard to case.
    for (const QString& option : {QStringLiteral("--encoding=GB18030"), QStringLiteral("--encoding=gb18030")}) {
        const CliRun run = RunCli({QStringLiteral("normalize"), option, Data("description-gb18030.txt")});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // The expected text begins directly with 如, so the mark yields no character, and the CR LF
        // of the file is kept.
        EXPECT_EQ(QString::fromUtf8(run.out), expected);
    }
}

// - may stand for either the text or the legend, and both runs must give the same bytes.
TEST_F(Cli, StandardInputForEitherFile)
{
    const QString legend = file("legend.txt", Utf8(u"1、底座；2、支架。"_s));
    const QString text = file("text.txt", Utf8(u"底座1和支架2"_s));
    const CliRun fromText = RunCli({QStringLiteral("check"), QStringLiteral("--legend"), legend, QStringLiteral("-")},
                                   Utf8(u"底座1和支架2"_s));
    EXPECT_EQ(fromText.exitCode, 0) << fromText.err.toStdString();
    const CliRun fromLegend = RunCli({QStringLiteral("check"), QStringLiteral("--legend"), QStringLiteral("-"), text},
                                     Utf8(u"1、底座；2、支架。"_s));
    EXPECT_EQ(fromLegend.exitCode, 0) << fromLegend.err.toStdString();
    EXPECT_EQ(fromLegend.out, fromText.out);
    EXPECT_TRUE(fromText.out.contains(Utf8(u"ok    2     支架"_s)));

    // The leading bytes, the blanks and the final line feed are all gone from the result, and the
    // ASCII comma and semicolon turn full-width.
    const CliRun normalize = RunCli({QStringLiteral("normalize"), QStringLiteral("-")}, "\xEF\xBB\xBF  a,b;c\n");
    EXPECT_EQ(normalize.exitCode, 0);
    EXPECT_EQ(normalize.out, Utf8(u"a，b；c"_s));
}

// Every break form (CR LF, lone CR, LF, U+2028, U+2029) becomes CR LF. Breaks at the start and end
// are dropped, while \n\r inside the text counts as two breaks and leaves an empty line. The
// second check ties the command to PastedText itself.
TEST_F(Cli, LineBreaksBecomeWhatTheEditorHolds)
{
    const QString ls(QChar(0x2028)), ps(QChar(0x2029));
    const QString input = u"\r\n底座1\r\n支架2\r螺栓3\n垫片4"_s + ls + u"弹簧5"_s + ps + u"销6\n\r,"_s + ps;
    const CliRun run = RunCli({QStringLiteral("normalize"), QStringLiteral("-")}, Utf8(input));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(run.out), u"底座1\r\n支架2\r\n螺栓3\r\n垫片4\r\n弹簧5\r\n销6\r\n\r\n，"_s);
    EXPECT_EQ(QString::fromUtf8(run.out), vorlane::PastedText(input));
}

// U+2028 and U+2029 in a legend file end an entry as ； does. 支架 is therefore read as its own row,
// and both rows come out ok with exit 0.
TEST_F(Cli, LegendFileLineBreaksSeparateEntriesAsInTheImportDialog)
{
    const QString legend = file("legend.txt", Utf8(u"1、底座"_s + QChar(0x2028) + u"2、支架"_s + QChar(0x2029)));
    const CliRun run = RunCli({QStringLiteral("check"), QStringLiteral("--format"), QStringLiteral("json"),
                               QStringLiteral("--legend"), legend, QStringLiteral("-")},
                              Utf8(u"底座1和支架2"_s));
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(Utf8(
        u"{\"numeral\": \"2\", \"name\": \"支架\", \"numeralCount\": 1, \"nameCount\": 1, \"status\": \"ok\"}"_s)));
}

// Content errors come with the program's own messages, exit 2 and one line on standard error, as
// ErrorLine checks.
TEST_F(Cli, ContentErrorsUseTheProgramsMessages)
{
    const QString claims = Data("claims.txt");
    const QString legend = Data("legend.txt");
    const QString blank = file("blank.txt", " \r\n\t\xE2\x80\xA8 ");
    const QString emptyLegend = file("empty-legend.txt", "\xE3\x80\x82\r\n");  // "。" alone
    const QString description = file("description.txt", Utf8(u"如图1所示，底座1上装有支架2。"_s));
    const QString badName = file("bad-name.txt", Utf8(u"1、支架(左；2、底座。"_s));
    // (*LIMIT_MATCH=50) is a PCRE2 start-of-pattern setting that caps the match limit. (a+)+[bc]
    // on 30 letters a, with no b or c, therefore fails with a limit error instead of running on.
    const QString runawayName = file("runaway-name.txt", Utf8(u"2、底座；1、(*LIMIT_MATCH=50)(a+)+[bc]。"_s));
    const QString letters = file("letters.txt", QByteArray(30, 'a'));

    // Building the same pattern here takes the library's own message, so the expected line does
    // not spell out the offset.
    QString patternError;
    try {
        vorlane::Regex pattern(u"支架(左"_s);
    } catch (const vorlane::RegexError& e) {
        patternError = e.message();
    }
    ASSERT_TRUE(patternError.startsWith(u"Error in regular expression at offset "_s)) << patternError.toStdString();

    struct Case {
        QStringList arguments;
        QString message;
    };
    // A blank text is refused before the legend, even when the legend is empty too. A bad legend
    // name appends its row as written in brackets. The runaway row is shown as 1、… although it
    // stands second in its file, so rows are named by numeral and name, not by position.
    const Case cases[] = {
        {{"check", "--legend", legend, blank}, u"请先输入待检查的权利要求书或者具体实施方式！"_s},
        {{"check", "--legend", emptyLegend, blank}, u"请先输入待检查的权利要求书或者具体实施方式！"_s},
        {{"check", "--legend", emptyLegend, claims}, u"请先输入或者从剪切板导入图例说明！"_s},
        {{"legend", description}, u"待检测内容没有检测关键词“其特征在于”，无法导入图例说明!"_s},
        {{"legend", blank}, u"待检测内容没有检测关键词“其特征在于”，无法导入图例说明!"_s},
        {{"check", "--legend", badName, description}, patternError + u" (legend row 1、支架(左)"_s},
        {{"check", "--legend", runawayName, letters},
         u"Error in regular expression matching: match limit exceeded (legend row 1、(*LIMIT_MATCH=50)(a+)+[bc])"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorLine(RunCli(c.arguments)), c.message) << c.arguments.join(u' ').toStdString();
}

// File errors name the path in quotes, or say standard input. Bad bytes give the byte offset and
// the bytes from there in hex: four bytes after offset 6, but only the two that remain in the cut
// file after offset 2.
TEST_F(Cli, UnreadableFilesAndBadBytesSayWhere)
{
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const QString badUtf8 = file("bad-utf8.txt", "\xE5\xBA\x95\xE5\xBA\xA7\xFF\xE6\x94\xAF");
    const QString cutUtf8 = file("cut-utf8.txt", "ab\xE5\xBA");
    const QString badGb = file("bad-gb.txt", "\xB5\xD7\xFF\xFF");

    struct Case {
        QStringList arguments;
        QByteArray input;
        QString message;
    };
    const Case cases[] = {
        {{"normalize", missing}, {}, u"cannot read \"%1\": No such file or directory"_s.arg(missing)},
        {{"normalize", dir.path()}, {}, u"cannot read \"%1\": it is a directory"_s.arg(dir.path())},
        {{"check", "--legend", missing, Data("claims.txt")},
         {},
         u"cannot read \"%1\": No such file or directory"_s.arg(missing)},
        {{"normalize", badUtf8}, {}, u"\"%1\": bytes not valid in UTF-8 at byte offset 6 (ff e6 94 af)"_s.arg(badUtf8)},
        {{"summary", cutUtf8}, {}, u"\"%1\": bytes not valid in UTF-8 at byte offset 2 (e5 ba)"_s.arg(cutUtf8)},
        {{"check", "--legend", badUtf8, Data("claims.txt")},
         {},
         u"\"%1\": bytes not valid in UTF-8 at byte offset 6 (ff e6 94 af)"_s.arg(badUtf8)},
        {{"normalize", "-"}, "ok\xC0\x80", u"standard input: bytes not valid in UTF-8 at byte offset 2 (c0 80)"_s},
        {{"normalize", "--encoding", "GB18030", badGb},
         {},
         u"\"%1\": bytes not valid in GB18030 at byte offset 2 (ff ff)"_s.arg(badGb)},
        {{"normalize", "--encoding", "NO-SUCH-CODE", Data("claims.txt")}, {}, u"unknown encoding: NO-SUCH-CODE"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorLine(RunCli(c.arguments, c.input)), c.message) << c.arguments.join(u' ').toStdString();
}

QString DocumentData(const char* name)
{
    return QStringLiteral(VORLANE_TEST_DATA "/documents/") + QString::fromUtf8(name);
}

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// The file is 64 KiB (65536 bytes). Limits of 4K and 32K show in KiB, a limit in plain bytes shows
// in bytes, and 65535, one short of the size, refuses the file. Standard input has the same limit,
// and a suffix other than K, M or G (12T) is an option error.
TEST_F(Cli, InputPastTheLimitIsRefusedNamingTheFile)
{
    const QByteArray bytes(64 * 1024, 'a');
    const QString big = file("big.txt", bytes);
    const QString claims = Data("claims.txt");
    struct Case {
        QStringList arguments;
        QByteArray input;
        QString message;
    };
    const Case cases[] = {
        {{"normalize", "--max-input-size", "4K", big},
         {},
         u"\"%1\": larger than the limit of 4 KiB (see --max-input-size)"_s.arg(big)},
        {{"normalize", "--max-input-size=65535", big},
         {},
         u"\"%1\": larger than the limit of 65535 bytes (see --max-input-size)"_s.arg(big)},
        {{"check", "--legend", big, "--max-input-size", "32K", claims},
         {},
         u"\"%1\": larger than the limit of 32 KiB (see --max-input-size)"_s.arg(big)},
        {{"summary", "--max-input-size", "4K", "-"},
         bytes,
         u"standard input: larger than the limit of 4 KiB (see --max-input-size)"_s},
        // An endless device is read no further than the limit.
        {{"normalize", "--max-input-size", "1M", "/dev/zero"},
         {},
         u"\"/dev/zero\": larger than the limit of 1 MiB (see --max-input-size)"_s},
        {{"normalize", "--max-input-size", "12T", big},
         {},
         u"option --max-input-size needs a size in bytes, or with K, M or G: 12T"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorLine(RunCli(c.arguments, c.input)), c.message) << c.arguments.join(u' ').toStdString();

    // 64K equals the file's 65536 bytes and passes, so the limit admits input of exactly its size.
    const CliRun exact = RunCli({u"normalize"_s, u"--max-input-size=64K"_s, big});
    EXPECT_EQ(exact.exitCode, 0) << exact.err.toStdString();
    EXPECT_EQ(exact.out, bytes);
}

// Out of memory below the limit: one line naming the file, never the bare
// name of the exception.
// gcc and clang tell of AddressSanitizer differently.
#if defined(__SANITIZE_ADDRESS__)
#define VORLANE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORLANE_ADDRESS_SANITIZER 1
#endif
#endif

// /dev/zero never ends, and the 100G limit lets reading go on, so memory runs out first. 384 << 20
// caps the child's address space at 384 MiB.
TEST_F(Cli, OutOfMemoryNamesTheFile)
{
#if defined(VORLANE_ADDRESS_SANITIZER)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#else
    // The process is started here rather than through RunCli so that the limit can be set in the
    // child.
    QProcess process;
    process.setProgram(QStringLiteral(VORLANE_CLI));
    process.setArguments({u"normalize"_s, u"--max-input-size"_s, u"100G"_s, u"/dev/zero"_s});
    // setChildProcessModifier runs in the child after fork and before exec, so only the command is
    // limited, not the test process.
    process.setChildProcessModifier([] {
        const rlimit limit{rlim_t(384) << 20, rlim_t(384) << 20};
        setrlimit(RLIMIT_AS, &limit);
    });
    process.start();
    ASSERT_TRUE(process.waitForFinished(60000));
    // Wrapping the result in a CliRun lets ErrorLine check status 2 and a single line.
    const CliRun run{process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    const QString line = ErrorLine(run);
    EXPECT_TRUE(line.startsWith(u"\"/dev/zero\": not enough memory to read it"_s)) << line.toStdString();
    EXPECT_FALSE(line.contains(u"bad_alloc"_s)) << line.toStdString();
#endif
}

// Each name must be refused and echoed exactly as typed: non-ASCII text, question marks, a blank,
// and a known encoding followed by //IGNORE.
TEST_F(Cli, EncodingNamesIconvDoesNotKnowAsGivenAreRefused)
{
    const QString ascii = file("ascii.txt", "1.a(1)");
    for (const QString& name : {u"编码"_s, u"??"_s, u" "_s, u"UTF-8//IGNORE"_s}) {
        EXPECT_EQ(ErrorLine(RunCli({u"normalize"_s, u"--encoding"_s, name, ascii})), u"unknown encoding: "_s + name)
            << name.toStdString();
    }
}

// Word documents are read by the .docx name, or on standard input by signature, and both give the
// same text. Table cells come tab-separated, a cell's second paragraph on its own line, and an
// empty cell as a trailing tab. The expected text goes through PastedText as editor text would.
TEST_F(Cli, WordDocumentsAreReadByNameOrSignature)
{
    const QString docx = DocumentData("table-and-changes.docx");
    const QString expected = vorlane::PastedText(u"1.一种夹具，包括底座（1）和支架（2）。\n"
                                                 "2.根据权利要求1所述的夹具，其特征在于，所述支架（2）固定。\n"
                                                 "标号\t名称\n1\t底座\n（铸铁）\n2\t\n附图说明结束"_s);
    const CliRun byName = RunCli({u"normalize"_s, docx});
    EXPECT_EQ(byName.exitCode, 0) << byName.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(byName.out), expected);
    // Standard input has no name: the zip signature tells. --encoding is for text files.
    const CliRun byStandardInput = RunCli({u"normalize"_s, u"--encoding=GB18030"_s, u"-"_s}, ReadBytes(docx));
    EXPECT_EQ(byStandardInput.exitCode, 0) << byStandardInput.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(byStandardInput.out), expected);

    // Text and legend both from Word documents.
    const CliRun check = RunCli({u"check"_s, u"--format=json"_s, u"--legend"_s, DocumentData("legend.docx"), docx});
    const QJsonObject root = QJsonDocument::fromJson(check.out).object();
    const QJsonArray rows = root[u"legend"].toArray();
    // Both the legend and the text come from Word documents. The legend document yields two rows,
    // in order.
    ASSERT_EQ(rows.size(), 2) << check.out.toStdString() << check.err.toStdString();
    EXPECT_EQ(rows[0].toObject()[u"name"].toString(), u"底座"_s);
    EXPECT_EQ(rows[1].toObject()[u"name"].toString(), u"支架"_s);
    // Two in the claims, one in the table; the deleted 「支座（3）」 leaves no suspect.
    EXPECT_EQ(rows[1].toObject()[u"numeralCount"].toInt(), 3);
    EXPECT_TRUE(root[u"suspects"].toArray().isEmpty()) << check.out.toStdString();
}

// The help names the size option with its 256M default and describes Word input: table cells split
// by tabs, and deleted text.
TEST_F(Cli, HelpDescribesWordInputAndTheSizeLimit)
{
    const QString help = QString::fromUtf8(RunCli({u"--help"_s}).out);
    for (const char* part : {"--max-input-size SIZE", "default 256M", ".docx", "cells split by tabs", "deleted text"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(part))) << part;
}

// Each kind of bad file fails with its own reason, decided by content and not by name. A text
// named .docx is refused for lacking a zip archive, and a NUL byte at offset 2 marks a file as not
// text.
TEST_F(Cli, DamagedEncryptedAndBinaryFilesSayWhy)
{
    const QString nul = file("nul.txt", QByteArray("ab\0c", 4));
    const QString truncated = DocumentData("truncated.docx");
    const QString encrypted = DocumentData("encrypted.docx");
    const QString doc = DocumentData("word97.doc");
    const QString textAsDocx = DocumentData("not-a-zip.docx");
    struct Case {
        QStringList arguments;
        QString message;
    };
    const Case cases[] = {
        {{"normalize", nul}, u"\"%1\": not a text file: a NUL character at byte offset 2"_s.arg(nul)},
        {{"normalize", truncated},
         u"\"%1\": damaged Word document: not a zip archive (cut short, or not a .docx at all)"_s.arg(truncated)},
        {{"legend", textAsDocx}, u"\"%1\": not a Word document: no zip archive, as every .docx is"_s.arg(textAsDocx)},
        {{"check", "--legend", encrypted, Data("claims.txt")},
         u"\"%1\": the Word document is protected by a password; remove the password in Word and save it again"_s.arg(
             encrypted)},
        {{"summary", doc},
         u"\"%1\": a Word 97-2003 document (.doc) or another OLE file, not a .docx; save it as .docx"_s.arg(doc)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorLine(RunCli(c.arguments)), c.message) << c.arguments.join(u' ').toStdString();
}

// Argument errors share ErrorLine's shape. Standard input can serve as only one of the legend and
// the text.
TEST_F(Cli, WrongArgumentsAreErrors)
{
    const QString claims = Data("claims.txt");
    struct Case {
        QStringList arguments;
        QString message;
    };
    const Case cases[] = {
        {{}, u"no command given (see vorlane-cli --help)"_s},
        {{"lint", claims}, u"unknown command: lint (see vorlane-cli --help)"_s},
        {{"normalize", "--frobnicate", claims}, u"unknown option: --frobnicate (see vorlane-cli --help)"_s},
        {{"normalize", "-x", claims}, u"unknown option: -x (see vorlane-cli --help)"_s},
        {{"normalize"}, u"normalize: missing TEXT_FILE (use - for standard input)"_s},
        {{"normalize", claims, claims}, u"normalize: too many arguments: %1"_s.arg(claims)},
        {{"check", claims}, u"check: missing --legend LEGEND_FILE"_s},
        {{"check", "--legend", claims, "--format", "xml", claims}, u"unknown format: xml (use table, json or html)"_s},
        {{"check", claims, "--legend"}, u"option --legend needs a value"_s},
        {{"check", "--legend", "-", "-"},
         u"check: standard input can be read only once; give the legend or the text as a file"_s},
        {{"summary", "--legend", claims, claims},
         u"summary: --legend is an option of check, findings and batch only"_s},
        {{"legend", "--format", "json", claims},
         u"legend: --format is an option of check, findings, find-legend and tidy-legend only"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorLine(RunCli(c.arguments)), c.message) << c.arguments.join(u' ').toStdString();
}

// This reads the file as it is, without PastedText; callers convert it where needed.
QString ReadUtf8(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

// On the sample texts every command gives what the core gives for the same
// text pasted into the editor.
TEST_F(Cli, ExamplesGiveWhatTheCoreGives)
{
    const QString legendFile = QStringLiteral(VORLANE_EXAMPLES "/legend.txt");
    for (const char* name : {"claims.txt", "description.txt"}) {
        const QString path = QStringLiteral(VORLANE_EXAMPLES "/") + QString::fromUtf8(name);
        const QString text = vorlane::PastedText(ReadUtf8(path));
        ASSERT_FALSE(text.isEmpty()) << name;

        const CliRun normalize = RunCli({QStringLiteral("normalize"), path});
        EXPECT_EQ(normalize.exitCode, 0) << name;
        EXPECT_EQ(QString::fromUtf8(normalize.out), text) << name;
        const CliRun summary = RunCli({QStringLiteral("summary"), path});
        EXPECT_EQ(QString::fromUtf8(summary.out), vorlane::GenerateSummary(text)) << name;
        const CliRun embodiment = RunCli({QStringLiteral("embodiment"), path});
        EXPECT_EQ(QString::fromUtf8(embodiment.out), vorlane::GenerateEmbodiment(text)) << name;

        const vorlane::LegendGeneration generation = vorlane::GenerateLegend(text);
        const CliRun legend = RunCli({QStringLiteral("legend"), path});
        if (generation.generated) {
            EXPECT_EQ(legend.exitCode, 0) << name;
            EXPECT_EQ(QString::fromUtf8(legend.out), vorlane::WriteLegendText(generation.legend)) << name;
        } else {
            EXPECT_EQ(ErrorLine(legend), generation.message) << name;
        }

        // ReadLegendText and RunCheck fill counts and statuses into rows and suspects. These are
        // the reference the JSON is compared with row by row.
        vorlane::LegendTable rows = vorlane::ReadLegendText(ReadUtf8(legendFile));
        vorlane::SuspectTable suspects;
        ASSERT_EQ(vorlane::RunCheck(text, rows, suspects).result, vorlane::CheckResult::Done) << name;
        const CliRun check = RunCli(
            {QStringLiteral("check"), QStringLiteral("--format=json"), QStringLiteral("--legend"), legendFile, path});
        // The expected exit status is 0 only with no suspects and every row Ok.
        const bool passed =
            suspects.isEmpty() && std::all_of(rows.begin(), rows.end(), [](const vorlane::LegendEntry& row) {
                return row.status == vorlane::StatusIcon::Ok;
            });
        EXPECT_EQ(check.exitCode, passed ? 0 : 1) << name;
        const QJsonObject root = QJsonDocument::fromJson(check.out).object();
        // The mode must be DocumentModeOf the pasted text.
        EXPECT_EQ(root[u"mode"].toString(),
                  vorlane::DocumentModeOf(text) == vorlane::DocumentMode::Claims ? u"claims"_s : u"description"_s);
        const QJsonArray legendRows = root[u"legend"].toArray();
        ASSERT_EQ(legendRows.size(), rows.rowCount()) << name;
        for (int i = 0; i < rows.rowCount(); ++i) {
            const QJsonObject row = legendRows[i].toObject();
            EXPECT_EQ(row[u"numeral"].toString(), rows.row(i).numeral) << name << " row " << i;
            EXPECT_EQ(row[u"name"].toString(), rows.row(i).name) << name << " row " << i;
            EXPECT_EQ(row[u"numeralCount"].toInt(), rows.row(i).numeralCount) << name << " row " << i;
            EXPECT_EQ(row[u"nameCount"].toInt(), rows.row(i).nameCount) << name << " row " << i;
        }
        EXPECT_EQ(root[u"suspects"].toArray().size(), suspects.rowCount()) << name;
    }
}

// find-legend prints the legend in the program's form, keeping compound numerals such as 2-1-1-1
// whole and the rows in document order.
TEST_F(Cli, FindLegendPrintsTheLegendOfARealDescription)
{
    const CliRun run = RunCli({QStringLiteral("find-legend"), Data("real-description.txt")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.isEmpty());
    EXPECT_EQ(QString::fromUtf8(run.out),
              u"1、保护罩总成；2、足基座总成；3、足垫；2-1、传感部件；2-2、应变片；2-3、发光件；"
              u"2-4、测控单元；2-5、足基座；2-1-1、敏感部；2-1-1-1、平行平面区域。"_s);
}

// The text has 附图说明 and 具体实施方式 but no legend paragraph. find-legend and check --legend-from-text
// refuse it with the same message.
TEST_F(Cli, FindLegendWithoutALegendIsAnError)
{
    const QString text = file("text.txt", Utf8(u"# 附图说明\n[0010] 图1为主视图。\n# 具体实施方式\n[0011] 底座1。"_s));
    EXPECT_EQ(ErrorLine(RunCli({QStringLiteral("find-legend"), text})), u"正文中没有找到图例说明！"_s);
    EXPECT_EQ(ErrorLine(RunCli({QStringLiteral("check"), QStringLiteral("--legend-from-text"), text})),
              u"正文中没有找到图例说明！"_s);
    // A blank text gets the check's own message first.
    EXPECT_EQ(ErrorLine(
                  RunCli({QStringLiteral("check"), QStringLiteral("--legend-from-text"), file("blank.txt", " \n")})),
              u"请先输入待检查的权利要求书或者具体实施方式！"_s);
}

// tidy-legend turns a legend table into the program's form: entries separated by ；, ending with 。.
TEST_F(Cli, TidyLegendWritesTheProgramFormat)
{
    const CliRun table = RunCli({QStringLiteral("tidy-legend"), Data("real-legend-table.txt")});
    EXPECT_EQ(table.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(table.out),
              u"1、筒体；2、侧门；3、底座；4、门锁；5、斜坡；6、门把手；7、合页；8、吸盘；9、提手。"_s);

    // From standard input; a name with a blank is quoted so that --legend reads it back whole.
    const CliRun quoted =
        RunCli({QStringLiteral("tidy-legend"), QStringLiteral("-")}, Utf8(u"图中:1-M8 螺栓,2-支架"_s));
    EXPECT_EQ(quoted.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(quoted.out), u"\"1、M8 螺栓\"；2、支架。"_s);
}

// The legend commands read legends whole and say which rows look misread:
// on standard error, or in the JSON.
TEST_F(Cli, LegendCommandsShowTheirDoubts)
{
    // Several real forms appear: numerals without a separator (1底座), two numerals sharing one name
    // (21，22、连杆 gives two rows), numerals with letters (7M1), and a hyphen other than ASCII -.
    // None is doubtful, so standard error stays empty.
    const CliRun whole = RunCli({QStringLiteral("tidy-legend"), QStringLiteral("-")},
                                Utf8(u"图中：1底座、2支架、3 T形块、4螺栓；21，22、连杆；7M1，8M1、活动部；9‑立柱"_s));
    EXPECT_EQ(whole.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(whole.out),
              u"1、底座；2、支架；3、T形块；4、螺栓；21、连杆；22、连杆；7M1、活动部；8M1、活动部；9、立柱。"_s);
    EXPECT_TRUE(whole.err.isEmpty()) << whole.err.toStdString();

    const QString document = file("doubts.txt", Utf8(u"[0030] 图1为主视图。\n[0031] 图中：1、机座；托架；2、销钉；"
                                                     u"2、挡板。\n具体实施方式\n[0032] 机座1上设有销钉2。"_s));
    const CliRun found = RunCli({QStringLiteral("find-legend"), document});
    EXPECT_EQ(found.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(found.out), u"1、机座；、托架；2、销钉；2、挡板。"_s);
    EXPECT_EQ(QString::fromUtf8(found.err), u"legend-doubt 2:16 “托架”没有标号，可能是上一条的一部分或漏写了标号\n"
                                            u"legend-doubt 2:24 标号2已对应“销钉”，此处又对应“挡板”\n"_s);

    // With --format=json, the doubts move into the JSON and standard error stays empty. Rows count
    // from 0, so row 1 is 托架.
    const CliRun json = RunCli({QStringLiteral("find-legend"), QStringLiteral("--format=json"), document});
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_TRUE(json.err.isEmpty());
    const QJsonObject root = QJsonDocument::fromJson(json.out).object();
    EXPECT_EQ(root[u"legend"].toString(), QString::fromUtf8(found.out));
    EXPECT_EQ(root[u"rows"].toArray().size(), 4);
    const QJsonArray doubts = root[u"doubts"].toArray();
    ASSERT_EQ(doubts.size(), 2);
    EXPECT_EQ(doubts[0].toObject()[u"kind"].toString(), u"no-numeral"_s);
    EXPECT_EQ(doubts[0].toObject()[u"row"].toInt(), 1);
    EXPECT_EQ(doubts[1].toObject()[u"kind"].toString(), u"numeral-twice"_s);
    EXPECT_EQ(doubts[1].toObject()[u"line"].toInt(), 2);

    // check with that legend reports them as findings at their places.
    const CliRun check = RunCli(
        {QStringLiteral("check"), QStringLiteral("--legend-from-text"), QStringLiteral("--format=json"), document});
    const QJsonArray findings = QJsonDocument::fromJson(check.out).object()[u"findings"].toArray();
    ASSERT_EQ(findings.size(), 2);
    for (const QJsonValue& f : findings) {
        EXPECT_EQ(f.toObject()[u"kind"].toString(), u"legend-doubt"_s);
        EXPECT_EQ(f.toObject()[u"places"].toArray()[0].toObject()[u"line"].toInt(), 2);
    }
}

// Claims without 其特征在于 are claims by their form; --mode chooses.
TEST_F(Cli, ModeByFormOrChosen)
{
    // Numbered claims without 其特征在于 read as claims by form, giving an antecedent finding and exit
    // 1. --mode=description leaves no findings and exit 0. Under --strict, the same text reads as
    // description.
    const QString claims = file(
        "claims-no-keyword.txt",
        Utf8(u"1.一种平板支架，包括底座（1）。\n2.根据权利要求1所述的平板支架，所述螺栓（3）穿过所述底座（1）。"_s));
    const CliRun byForm = RunCli({QStringLiteral("findings"), claims});
    EXPECT_EQ(byForm.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(byForm.out).startsWith(u"mode: claims\n"_s));
    EXPECT_TRUE(QString::fromUtf8(byForm.out).contains(u"antecedent"_s)) << byForm.out.toStdString();
    const CliRun chosen = RunCli({QStringLiteral("findings"), QStringLiteral("--mode=description"), claims});
    EXPECT_EQ(chosen.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(chosen.out), u"mode: description\n\nfindings (问题): none\n"_s);
    const QString legend = file("legend-1.txt", Utf8(u"1、底座。"_s));
    const CliRun check = RunCli({QStringLiteral("check"), QStringLiteral("--legend"), legend, claims});
    EXPECT_TRUE(QString::fromUtf8(check.out).startsWith(u"mode: claims\n"_s));
    const CliRun strict =
        RunCli({QStringLiteral("check"), QStringLiteral("--strict"), QStringLiteral("--legend"), legend, claims});
    EXPECT_TRUE(QString::fromUtf8(strict.out).startsWith(u"mode: description\n"_s));
}

// A published description checked with the legend it holds: no paragraph
// number among the suspects, the counts from the 具体实施方式 section on,
// compound labels whole.
TEST_F(Cli, CheckWithTheLegendFromTheTextReadsARealDescription)
{
    // indexOf is 0-based and the JSON index is 1-based, hence the + 1. The end index equals the
    // text's length, its last character. Four paragraph numbers are ignored rather than made
    // suspects.
    const QString path = Data("real-description.txt");
    const QString text = vorlane::PastedText(ReadUtf8(path));
    const CliRun run =
        RunCli({QStringLiteral("check"), QStringLiteral("--legend-from-text"), QStringLiteral("--format=json"), path});
    EXPECT_EQ(run.exitCode, 1);
    const QJsonObject root = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(root[u"mode"].toString(), u"description"_s);
    // 「如图1- 6所示」 is a range of figures: its 6 is no suspect.
    EXPECT_TRUE(root[u"suspects"].toArray().isEmpty());
    const QJsonObject scope = root[u"scope"].toObject();
    EXPECT_TRUE(scope[u"fromHeading"].toBool());
    EXPECT_EQ(scope[u"start"].toObject(),
              QJsonObject({{"index", text.indexOf(u"# 具体实施方式"_s) + 1}, {"line", 17}}));
    EXPECT_EQ(scope[u"end"].toObject(), QJsonObject({{"index", text.size()}, {"line", 23}}));
    EXPECT_EQ(root[u"ignored"].toObject(), QJsonObject({{"paragraphNumbers", 4}}));
    const QJsonArray legend = root[u"legend"].toArray();
    // Ten rows. Row 3, numeral 2-1, is counted whole: 9 times for both numeral and name.
    ASSERT_EQ(legend.size(), 10);
    EXPECT_EQ(
        legend[3].toObject(),
        QJsonObject(
            {{"numeral", "2-1"}, {"name", u"传感部件"_s}, {"numeralCount", 9}, {"nameCount", 9}, {"status", "ok"}}));
    EXPECT_EQ(legend[0].toObject()[u"status"].toString(),
              u"ok"_s);  // 保护罩总成 also stands in 发明内容 without numeral
}

// --strict is the program's own check: with the tidied legend, the same
// rows and suspects as the core's check without options, paragraph numbers
// among the suspects.
TEST_F(Cli, StrictCheckIsTheProgramsOwn)
{
    // The find-legend output is written to a file and fed back through --legend. The core's
    // ReadLegendText and RunCheck on the same text give the reference for each of the three texts.
    // Scope never starts from a heading here, so 0001 comes first among the suspects of the real
    // description.
    const QString path = Data("real-description.txt");
    const CliRun tidy = RunCli({QStringLiteral("find-legend"), path});
    ASSERT_EQ(tidy.exitCode, 0);
    const QString legendFile = file("legend.txt", tidy.out);
    for (const QString& textFile : {path, Data("claims.txt"), QStringLiteral(VORLANE_EXAMPLES "/description.txt")}) {
        const QString text = vorlane::PastedText(ReadUtf8(textFile));
        vorlane::LegendTable rows = vorlane::ReadLegendText(QString::fromUtf8(tidy.out));
        vorlane::SuspectTable suspects;
        ASSERT_EQ(vorlane::RunCheck(text, rows, suspects).result, vorlane::CheckResult::Done);
        const CliRun check =
            RunCli({QStringLiteral("check"), QStringLiteral("--strict"), QStringLiteral("--format=json"),
                    QStringLiteral("--legend"), legendFile, textFile});
        const QJsonObject root = QJsonDocument::fromJson(check.out).object();
        const QJsonArray legendRows = root[u"legend"].toArray();
        ASSERT_EQ(legendRows.size(), rows.rowCount());
        for (int i = 0; i < rows.rowCount(); ++i) {
            EXPECT_EQ(legendRows[i].toObject()[u"numeralCount"].toInt(), rows.row(i).numeralCount) << i;
            EXPECT_EQ(legendRows[i].toObject()[u"nameCount"].toInt(), rows.row(i).nameCount) << i;
        }
        const QJsonArray suspectRows = root[u"suspects"].toArray();
        ASSERT_EQ(suspectRows.size(), suspects.rowCount());
        for (int i = 0; i < suspects.rowCount(); ++i)
            EXPECT_EQ(suspectRows[i].toObject()[u"numeral"].toString(), suspects.row(i).numeral);
        // With --strict, scope never starts from a heading and no paragraph number is ignored.
        EXPECT_FALSE(root[u"scope"].toObject()[u"fromHeading"].toBool());
        EXPECT_EQ(root[u"ignored"].toObject()[u"paragraphNumbers"].toInt(), 0);
        if (textFile == path) {
            ASSERT_FALSE(suspectRows.isEmpty());
            EXPECT_EQ(suspectRows[0].toObject()[u"numeral"].toString(), u"0001"_s);
        }
    }
}

// --help wins wherever it stands, even after an unknown option, with exit 0 and nothing on
// standard error.
TEST_F(Cli, HelpAndVersion)
{
    for (const QStringList& arguments :
         {QStringList{"--help"}, QStringList{"-h"}, QStringList{"check", "--frobnicate", "--help"}}) {
        const CliRun help = RunCli(arguments);
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.err.isEmpty());
        const QString text = QString::fromUtf8(help.out);
        for (const char* part : {"check --legend LEGEND_FILE [--format table|json|html] TEXT_FILE", "legend TEXT_FILE",
                                 "summary TEXT_FILE", "embodiment TEXT_FILE", "normalize TEXT_FILE", "--encoding NAME",
                                 "GB18030", "standard input", "Exit status", "\"numeralCount\"", "--version"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    }
    const CliRun version = RunCli({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    // VORLANE_VERSION_TEXT is a string literal joined at compile time.
    EXPECT_EQ(version.out, QByteArray("vorlane-cli " VORLANE_VERSION_TEXT "\n"));
}

}  // namespace

// A QCoreApplication is created before the tests and lives for the whole run.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

namespace {

// A description whose counts pass, with a figure cited that 附图说明 does not
// describe, and a claims text with a claim referring to a later one.
const char16_t* const FigureText =
    u"附图说明\n图1为主视图。\n具体实施方式\n如图1和图2所示，底座1上有支架2，支架2连接底座1。";
// This legend matches 底座1 and 支架2 of FigureText, so only the figure reference can fail.
const char16_t* const TwoPartsLegend = u"1、底座；2、支架。";

// 图2 is cited, but 附图说明 names only 图1. The place index is 1-based (at + 1). The column is at minus
// the position of the preceding line feed, counting from the character after it: 如 1, 图 2, 1 3, 和
// 4, 图 5. The table therefore shows 4:5.
TEST_F(Cli, CheckReportsFindingsAndFailsOnThem)
{
    const QString text = file("text.txt", Utf8(QString::fromUtf16(FigureText)));
    const QString legend = file("legend.txt", Utf8(QString::fromUtf16(TwoPartsLegend)));
    const CliRun json = RunCli({u"check"_s, u"--format=json"_s, u"--legend"_s, legend, text});
    EXPECT_EQ(json.exitCode, 1);  // every row ok and no suspect, but a finding
    const QJsonObject root = QJsonDocument::fromJson(json.out).object();
    EXPECT_TRUE(root[u"suspects"].toArray().isEmpty());
    const QJsonArray findings = root[u"findings"].toArray();
    ASSERT_EQ(findings.size(), 1) << json.out.toStdString();
    const QString pasted = vorlane::PastedText(QString::fromUtf16(FigureText));
    const qsizetype at = pasted.indexOf(u"图2"_s);
    EXPECT_EQ(findings[0].toObject(),
              QJsonObject({{"kind", "figure-not-described"},
                           {"message", u"图2在文中被引用，但附图说明中没有图2"_s},
                           {"numeral", "2"},
                           {"name", u"图2"_s},
                           {"expected", ""},
                           {"places", QJsonArray({QJsonObject({{"index", at + 1},
                                                               {"line", 4},
                                                               {"column", at + 1 - pasted.lastIndexOf(u'\n', at) - 1},
                                                               {"length", 2},
                                                               {"excerpt", u"如图1和图2所示，底座1上有支架…"_s}})})},
                           {"placeCount", 1}}));

    // The findings section comes last in the table, with kind, line:column and message.
    const CliRun table = RunCli({u"check"_s, u"--legend"_s, legend, text});
    EXPECT_EQ(table.exitCode, 1);
    EXPECT_TRUE(
        QString::fromUtf8(table.out).endsWith(u"\nfindings (问题):\n"
                                              u"类别                  行:列  说明\n"
                                              u"figure-not-described  4:5    图2在文中被引用，但附图说明中没有图2\n"_s))
        << table.out.toStdString();
}

// --strict looks for no findings. The JSON has no findings member at all and the table has no
// findings section, so the same text exits 0.
TEST_F(Cli, StrictCheckHasNoFindings)
{
    const QString text = file("text.txt", Utf8(QString::fromUtf16(FigureText)));
    const QString legend = file("legend.txt", Utf8(QString::fromUtf16(TwoPartsLegend)));
    const CliRun json = RunCli({u"check"_s, u"--strict"_s, u"--format=json"_s, u"--legend"_s, legend, text});
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_EQ(QJsonDocument::fromJson(json.out).object().keys(),
              QStringList({"ignored", "legend", "mode", "scope", "suspects"}));
    const CliRun table = RunCli({u"check"_s, u"--strict"_s, u"--legend"_s, legend, text});
    EXPECT_EQ(table.exitCode, 0);
    EXPECT_FALSE(table.out.contains("findings"));
}

// Claim 2 refers to the later claim 3. The finding holds the referring claim in numeral and the
// claim referred to in name. findings needs no legend, and its JSON has only mode and findings.
TEST_F(Cli, FindingsPrintsTheFindingsAlone)
{
    const QString claims = file("claims.txt", Utf8(u"1.一种装置，其特征在于，包括底座(1)。\n"
                                                   u"2.根据权利要求3所述的装置，其特征在于，所述支架(2)固定。\n"
                                                   u"3.根据权利要求1所述的装置，其特征在于，还包括螺栓(3)。"_s));
    const CliRun table = RunCli({u"findings"_s, claims});
    EXPECT_EQ(table.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(table.out),
              u"mode: claims\n\nfindings (问题):\n"
              u"类别             行:列  说明\n"
              u"claim-reference  2:5    权利要求2引用了在后的权利要求3，只能引用在前的权利要求\n"_s);
    EXPECT_TRUE(table.err.isEmpty());

    const CliRun json = RunCli({u"findings"_s, u"--format"_s, u"json"_s, claims});
    EXPECT_EQ(json.exitCode, 1);
    const QJsonObject root = QJsonDocument::fromJson(json.out).object();
    EXPECT_EQ(root.keys(), QStringList({"findings", "mode"}));
    const QJsonArray findings = root[u"findings"].toArray();
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].toObject()[u"kind"].toString(), u"claim-reference"_s);
    EXPECT_EQ(findings[0].toObject()[u"numeral"].toString(), u"2"_s);
    EXPECT_EQ(findings[0].toObject()[u"name"].toString(), u"3"_s);

    // With a legend: from a file, or found in the text; no findings, exit 0.
    const QString text = file("text.txt", Utf8(u"具体实施方式\n底座1上有支架2，底板2。"_s));
    const QString legend = file("legend.txt", Utf8(QString::fromUtf16(TwoPartsLegend)));
    const CliRun withLegend = RunCli({u"findings"_s, u"--legend"_s, legend, u"--format=json"_s, text});
    EXPECT_EQ(withLegend.exitCode, 1);
    EXPECT_EQ(QJsonDocument::fromJson(withLegend.out).object()[u"findings"].toArray()[0].toObject()[u"kind"].toString(),
              u"wrong-name"_s);
    const CliRun real = RunCli({u"findings"_s, u"--legend-from-text"_s, Data("real-description.txt")});
    EXPECT_EQ(real.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(real.out), u"mode: description\n\nfindings (问题): none\n"_s);
}

TEST_F(Cli, FindingsErrors)
{
    EXPECT_EQ(ErrorLine(RunCli({u"findings"_s, file("blank.txt", " \n")})),
              u"请先输入待检查的权利要求书或者具体实施方式！"_s);
    EXPECT_EQ(ErrorLine(RunCli({u"findings"_s, u"--legend-from-text"_s, file("text.txt", Utf8(u"底座1。"_s))})),
              u"正文中没有找到图例说明！"_s);
    // --strict belongs to check and batch only, so findings refuses it.
    EXPECT_EQ(ErrorLine(RunCli({u"findings"_s, u"--strict"_s, file("text.txt", "x")})),
              u"findings: --strict is an option of check and batch only"_s);
}

}  // namespace

namespace {

// Names are written literally into the JSON. 底座%31 in the text is the name 底座%3 followed by
// numeral 1.
TEST_F(Cli, CheckJsonKeepsPercentSignsInNames)
{
    // A name holding 「%3」 once took the count meant for the template's %3.
    const QString legend = file("legend.txt", Utf8(u"1、底座%3；2、支架%5。"_s));
    const QString text = file("text.txt", Utf8(u"底座%31固定在支架%52上。"_s));
    const CliRun run = RunCli({u"check"_s, u"--format=json"_s, u"--legend"_s, legend, text});
    const QJsonArray rows = QJsonDocument::fromJson(run.out).object()[u"legend"].toArray();
    ASSERT_EQ(rows.size(), 2) << run.out.toStdString();
    EXPECT_EQ(rows[0].toObject()[u"name"].toString(), u"底座%3"_s);
    EXPECT_EQ(rows[1].toObject()[u"name"].toString(), u"支架%5"_s);
}

// This drops the five characters of .docx and appends -批注.docx, so a/b.docx becomes a/b-批注.docx.
QString AnnotatedName(const QString& path)
{
    return path.chopped(5) + u"-批注.docx"_s;
}

// annotate writes its copy beside the document, named as AnnotatedName gives, and reports the
// comment count. -o - sends the document to standard output, which starts with PK as a zip archive
// does. Reading from standard input without -o exits 2.
TEST_F(Cli, AnnotateWritesTheCopyBesideItOrSaysWhyAndWritesNothing)
{
    QTemporaryDir dir;
    const QString document = dir.filePath(u"权利要求.docx"_s);
    ASSERT_TRUE(QFile::copy(DocumentData("annotate.docx"), document));
    const QString legend = dir.filePath(u"legend.txt"_s);
    QFile file(legend);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(u"1、底座；2、支架；3、螺栓。"_s.toUtf8());
    file.close();

    const CliRun run = RunCli({u"annotate"_s, u"--legend"_s, legend, document});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString copy = dir.filePath(u"权利要求-批注.docx"_s);
    EXPECT_EQ(QString::fromUtf8(run.out), u"wrote \"%1\": 1 comment(s) on their places\n"_s.arg(copy));
    EXPECT_TRUE(QFile::exists(copy));
    // The copy to standard output is the same document.
    const CliRun piped = RunCli({u"annotate"_s, u"--legend"_s, legend, u"-o"_s, u"-"_s, document});
    EXPECT_TRUE(piped.out.startsWith("PK"));
    // Options of annotate elsewhere, and standard input without -o.
    EXPECT_EQ(ErrorLine(RunCli({u"check"_s, u"--highlight"_s, u"--legend"_s, legend, document})),
              u"check: --highlight is an option of annotate only"_s);
    EXPECT_EQ(RunCli({u"annotate"_s, u"-"_s}, "x").exitCode, 2);

    // Each refused document gives exactly the error normalize gives for it, and leaves no
    // annotated copy behind.
    for (const char* name : {"picture.docx", "encrypted.docx", "truncated.docx", "nul-reference.docx"}) {
        const QString bad = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(QFile::copy(DocumentData(name), bad));
        const CliRun refused = RunCli({u"annotate"_s, bad});
        EXPECT_EQ(refused.exitCode, 2) << name;
        EXPECT_EQ(ErrorLine(refused), ErrorLine(RunCli({u"normalize"_s, bad}))) << name;
        EXPECT_FALSE(QFile::exists(AnnotatedName(bad))) << name;
    }
}

}  // namespace

namespace {

TEST_F(Cli, AFindingOnAMillionLinesListsItsFirstPlacesAndCountsThemAll)
{
    QTemporaryDir dir;
    const QString legend = dir.filePath(u"legend.txt"_s);
    const QString text = dir.filePath(u"text.txt"_s);
    QFile legendFile(legend);
    ASSERT_TRUE(legendFile.open(QIODevice::WriteOnly));
    legendFile.write(u"1、支架"_s.toUtf8());
    legendFile.close();
    QFile textFile(text);
    ASSERT_TRUE(textFile.open(QIODevice::WriteOnly));
    // Each line is 8 bytes in UTF-8 (two 3-byte characters, a digit and a line feed), so the body
    // is about 8,000,000 bytes. reserve keeps the loop from regrowing it.
    const QByteArray line = u"底座1\n"_s.toUtf8();
    QByteArray body = u"具体实施方式\n"_s.toUtf8();
    body.reserve(body.size() + 1'000'000 * line.size());
    for (int k = 0; k < 1'000'000; ++k)
        body += line;
    textFile.write(body);
    textFile.close();

    const CliRun json = RunCli({u"findings"_s, u"--legend"_s, legend, u"--format"_s, u"json"_s, text});
    EXPECT_EQ(json.exitCode, 1) << json.err.toStdString();
    const QJsonArray findings = QJsonDocument::fromJson(json.out).object().value(u"findings").toArray();
    ASSERT_EQ(findings.size(), 1);
    const QJsonObject finding = findings[0].toObject();
    EXPECT_EQ(finding.value(u"kind").toString(), u"wrong-name"_s);
    EXPECT_EQ(finding.value(u"placeCount").toInteger(), 1'000'000);
    const QJsonArray places = finding.value(u"places").toArray();
    ASSERT_EQ(places.size(), 500);
    EXPECT_EQ(places.last().toObject().value(u"line").toInteger(), 501);

    const CliRun table = RunCli({u"findings"_s, u"--legend"_s, legend, text});
    // The table shows the last listed place followed by the total count.
    EXPECT_TRUE(QString::fromUtf8(table.out).contains(u" 501:1 ……共1000000处  "_s))
        << table.out.right(300).toStdString();
}

}  // namespace
// A whole application: the parts in the JSON, each finding with its part,
// the table's column 部分; --part checks one part alone, places still the
// whole text's; --strict reads the text as one part.
TEST(CliApplication, NamesThePartsOfAnApplication)
{
    const QString path = QStringLiteral(VORLANE_TEST_DATA "/application/slips.txt");
    const CliRun json = RunCli({u"check"_s, u"--format=json"_s, u"--legend-from-text"_s, path});
    EXPECT_EQ(json.exitCode, 1);
    const QJsonObject result = QJsonDocument::fromJson(json.out).object();
    const QJsonArray parts = result.value(u"parts").toArray();
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0].toObject().value(u"part"), u"claims"_s);
    EXPECT_EQ(parts[0].toObject().value(u"mode"), u"claims"_s);
    EXPECT_EQ(parts[0].toObject().value(u"line"), 3);
    EXPECT_EQ(parts[3].toObject().value(u"part"), u"abstract"_s);
    EXPECT_TRUE(parts[3].toObject().value(u"mode").isNull());
    QStringList kinds;
    for (const QJsonValue& f : result.value(u"findings").toArray())
        kinds.append(f.toObject().value(u"part").toString() + u':' + f.toObject().value(u"kind").toString());
    EXPECT_TRUE(kinds.contains(u"claims:claim-support"_s)) << kinds.join(u' ').toStdString();
    EXPECT_TRUE(kinds.contains(u"abstract:abstract"_s)) << kinds.join(u' ').toStdString();
    EXPECT_TRUE(kinds.contains(u"description:figure-not-drawn"_s)) << kinds.join(u' ').toStdString();

    // The Word file of the same application reads the same.
    const CliRun word = RunCli({u"check"_s, u"--format=json"_s, u"--legend-from-text"_s,
                                QStringLiteral(VORLANE_TEST_DATA "/application/slips.docx")});
    const QJsonObject wordResult = QJsonDocument::fromJson(word.out).object();
    EXPECT_EQ(wordResult.value(u"parts"), result.value(u"parts"));
    EXPECT_EQ(wordResult.value(u"findings"), result.value(u"findings"));

    const CliRun table = RunCli({u"findings"_s, u"--legend-from-text"_s, path});
    const QString out = QString::fromUtf8(table.out);
    EXPECT_TRUE(out.contains(u"parts: 权利要求书 "_s)) << out.toStdString();
    EXPECT_TRUE(out.contains(u"部分"_s)) << out.toStdString();
    EXPECT_TRUE(out.contains(u"说明书摘要  abstract"_s)) << out.toStdString();

    // Every finding, not just some, must carry part claims, and the mode is that of the claims.
    const CliRun claims =
        RunCli({u"findings"_s, u"--format=json"_s, u"--part=claims"_s, u"--legend-from-text"_s, path});
    const QJsonObject claimsResult = QJsonDocument::fromJson(claims.out).object();
    EXPECT_EQ(claimsResult.value(u"mode"), u"claims"_s);
    for (const QJsonValue& f : claimsResult.value(u"findings").toArray())
        EXPECT_EQ(f.toObject().value(u"part"), u"claims"_s);

    const CliRun strict = RunCli({u"check"_s, u"--format=json"_s, u"--strict"_s, u"--legend"_s,
                                  QStringLiteral(VORLANE_TEST_DATA "/cli/legend.txt"), path});
    EXPECT_FALSE(QJsonDocument::fromJson(strict.out).object().contains(u"parts"));
    // An unknown part is an argument error that lists the three parts.
    EXPECT_EQ(ErrorLine(RunCli({u"check"_s, u"--part=drawings"_s, path})),
              u"unknown part: drawings (use claims, description or abstract)"_s);
}
