// The parts of vorlane-cli batch called directly: its arguments, the line
// reader, the ordered pipeline and the result of one input line.
#include "cli/BatchDocument.h"
#include "cli/CliError.h"
#include "cli/CommandLine.h"
#include "cli/LegendInput.h"
#include "cli/LineReader.h"
#include "cli/OrderedPipeline.h"
#include "core/legend/LegendText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace Qt::StringLiterals;
using namespace vorlane;

TEST(BatchCommandLine, AcceptsItsOptions)
{
    struct Case {
        QStringList arguments;
        int jobs;
        bool files;
        QStringList fileList;
        QString filesFrom;
        QString legend;
    };
    // jobs is 0 wherever neither -j nor --jobs is given. The cases show that options may come
    // before the command (-j3 batch) and that -j takes its value attached or separate. After --,
    // an argument beginning with - is a file. a.txt, given before --files, is still first in the
    // list. filesFrom keeps "-" as literal text.
    const Case cases[] = {
        {{"batch"}, 0, false, {}, "", ""},
        {{"batch", "-j", "4"}, 4, false, {}, "", ""},
        {{"-j3", "batch"}, 3, false, {}, "", ""},
        {{"batch", "--jobs=2", "--legend", "l.txt"}, 2, false, {}, "", "l.txt"},
        {{"batch", "--files", "a.txt", "b.docx"}, 0, true, {"a.txt", "b.docx"}, "", ""},
        {{"batch", "a.txt", "--files", "--", "-b.txt"}, 0, true, {"a.txt", "-b.txt"}, "", ""},
        {{"batch", "--files-from", "list.txt", "-j", "1"}, 1, false, {}, "list.txt", ""},
        {{"batch", "--files-from=-"}, 0, false, {}, "-", ""},
    };
    for (const Case& c : cases) {
        // Every expectation carries the joined arguments, so a failure names its own case inside
        // the single loop.
        const std::string what = c.arguments.join(u' ').toStdString();
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.command, CliCommand::Batch) << what;
        EXPECT_EQ(line.jobs, c.jobs) << what;
        EXPECT_EQ(line.batchFiles, c.files) << what;
        EXPECT_EQ(line.files, c.fileList) << what;
        EXPECT_EQ(line.filesFrom, c.filesFrom) << what;
        EXPECT_EQ(line.legendFile, c.legend) << what;
    }
}

// Each case must throw CliError with exactly this message. The thread count is bounded to 1 to
// 1024, so 0 and a non-number are refused under the option's spelling as given (-j or --jobs). A
// batch-only option under another command names the command it was given to.
TEST(BatchCommandLine, RefusesWrongArguments)
{
    const struct {
        QStringList arguments;
        QString message;
    } cases[] = {
        {{"batch", "-j", "0"}, u"option -j needs a number of threads from 1 to 1024: 0"_s},
        {{"batch", "--jobs=many"}, u"option --jobs needs a number of threads from 1 to 1024: many"_s},
        {{"batch", "-j"}, u"option -j needs a value"_s},
        {{"batch", "--files"}, u"batch: --files needs at least one file"_s},
        {{"batch", "--files", "a", "--files-from", "l"}, u"batch: give either --files or --files-from"_s},
        {{"batch", "a.txt"},
         u"batch: unexpected argument: a.txt (documents come as JSON Lines on standard input; --files names files)"_s},
        {{"batch", "--format", "json"},
         u"batch: --format is an option of check and findings only (batch writes JSON Lines)"_s},
        {{"check", "-j", "2", "--legend", "l", "t"}, u"check: -j is an option of batch only"_s},
        {{"normalize", "--files", "t"}, u"normalize: --files is an option of batch only"_s},
    };
    // ADD_FAILURE, not a fatal assertion, records an accepted argument list and lets the remaining
    // cases run.
    for (const auto& c : cases) {
        try {
            ParseCommandLine(c.arguments);
            ADD_FAILURE() << "accepted: " << c.arguments.join(u' ').toStdString();
        } catch (const CliError& e) {
            EXPECT_EQ(e.message(), c.message) << c.arguments.join(u' ').toStdString();
        }
    }
}

// The lines LineReader gives for `bytes`, as "L:text", "long" and "end".
QStringList ReadLines(const QByteArray& bytes, qint64 maxLineSize)
{
    // The bytes go through a file on disk because LineReader reads from a raw descriptor. The
    // flush makes them visible to the second descriptor opened by name below.
    QTemporaryFile file;
    EXPECT_TRUE(file.open());
    file.write(bytes);
    file.flush();
    // A separate read-only descriptor starts at offset 0, independent of where the
    // QTemporaryFile's own position stands after the write.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY);
    EXPECT_GE(fd, 0);
    LineReader reader(fd, maxLineSize);
    QStringList out;
    // Line and TooLong each add an entry and the loop goes on, so reading continues after an
    // overlong line. Any other status ends the list without adding an entry.
    for (;;) {
        const LineReader::Result next = reader.next();
        if (next.status == LineReader::Status::Line)
            out.append(u"L:"_s + QString::fromUtf8(next.line));
        else if (next.status == LineReader::Status::TooLong)
            out.append(u"long"_s);
        else
            break;
    }
    ::close(fd);
    return out;
}

// The bound is inclusive: with max 4, abcd is a line and abcde is long, after which the next line
// is read normally. A CR before the LF is dropped and not counted against the bound, so abcd\r\n
// passes under 4. A last line without a line feed is still returned, empty lines come back as
// empty texts, empty input gives nothing, and an unterminated tail over the bound is long.
TEST(BatchLineReader, SplitsAtLineFeedsWithinTheBound)
{
    const QByteArray huge(700'000, 'x');  // spans several reads
    const struct {
        QByteArray bytes;
        qint64 max;
        QStringList lines;
    } cases[] = {
        {"", 10, {}},
        {"a\nb", 10, {"L:a", "L:b"}},
        {"a\r\nb\r\n", 10, {"L:a", "L:b"}},
        {"\n\n", 10, {"L:", "L:"}},
        {"abcd\nabcde\nab", 4, {"L:abcd", "long", "L:ab"}},
        {"abcd\r\n", 4, {"L:abcd"}},
        {"ab\nabcdefgh", 4, {"L:ab", "long"}},
        {"a\n" + huge + "\nb\n", 1000, {"L:a", "long", "L:b"}},
        {"a\n" + huge + "\nb", 700'000, {"L:a", "L:" + QString::fromLatin1(huge), "L:b"}},
    };
    // Only the first 40 bytes label a failure, which keeps the 700000-byte cases from flooding the
    // output.
    for (const auto& c : cases)
        EXPECT_EQ(ReadLines(c.bytes, c.max), c.lines) << c.bytes.left(40).toStdString();
}

// A directory opened with O_DIRECTORY gives a valid descriptor whose reads fail. The first next()
// must report Failed with a non-empty error text. The second must stay Failed rather than turn
// into an end of input.
TEST(BatchLineReader, ReportsAStreamThatCannotBeRead)
{
    const int fd = ::open("/", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    LineReader reader(fd, 100);
    const LineReader::Result first = reader.next();
    EXPECT_EQ(first.status, LineReader::Status::Failed);
    EXPECT_FALSE(first.error.isEmpty());
    EXPECT_EQ(reader.next().status, LineReader::Status::Failed);
    ::close(fd);
}

// Window is the second constructor argument. The third, one GiB, stays far above these short
// items, so only the window limits how far submission runs ahead of writing. Items 0, 7, 14 and so
// on sleep in the work function: sequence 0 for 300 × 7 = 2100 µs, sequence 7 for 300 × (7 − 2) =
// 1500 µs. Later items therefore finish first, and the writer must still receive everything in
// submission order.
TEST(BatchPipeline, WritesInSubmissionOrderWithUnevenWorkAndBoundsTheWindow)
{
    constexpr int Items = 300;
    constexpr int Window = 5;
    // This counter is atomic because the submitting loop reads it while the writer callback counts
    // it.
    std::atomic<int> written{0};
    QList<QByteArray> outputs;
    int submitted = 0;
    int mostAhead = 0;
    {
        OrderedPipeline pipeline(
            4, Window, qint64{1} << 30,
            [](qint64 sequence, QByteArray input) {
                // Early items take longest, so later ones finish first.
                if (sequence % 7 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(300 * (7 - sequence % 5)));
                return input + "!";
            },
            [&](const QByteArray& output, bool) {
                outputs.append(output);
                ++written;
                return true;
            });
        for (int i = 0; i < Items; ++i) {
            const QByteArray item = QByteArray::number(i);
            // Every item with i % 11 == 5 (5, 16, 27, …) goes in as a finished result with =
            // appended and skips the work function. It must still come out in its own place among
            // the worked items ending in !.
            ASSERT_TRUE(i % 11 == 5 ? pipeline.submitResult(item + "=") : pipeline.submit(item));
            ++submitted;
            // Measured right after each submit, this is the number of items submitted but not yet
            // written. It must never exceed Window, so submit has to wait while the window is
            // full.
            mostAhead = std::max(mostAhead, submitted - written.load());
        }
        // The inner block ends the pipeline's lifetime before outputs is read below.
        pipeline.finish();
    }
    ASSERT_EQ(outputs.size(), Items);
    for (int i = 0; i < Items; ++i)
        EXPECT_EQ(outputs[i], QByteArray::number(i) + (i % 11 == 5 ? "=" : "!")) << i;
    EXPECT_LE(mostAhead, Window);
}

// The budget is 1000 and every item is 1500 bytes, so each item alone exceeds the budget. Such an
// item is still admitted, but only while nothing else is in work. Four threads and a window of 100
// must therefore never run two work calls at once.
TEST(BatchPipeline, AdmitsAnItemLargerThanTheBudgetAloneOnly)
{
    std::atomic<int> inWork{0};
    std::atomic<int> mostInWork{0};
    OrderedPipeline pipeline(
        4, 100, 1000,
        [&](qint64, QByteArray input) {
            mostInWork = std::max(mostInWork.load(), ++inWork);
            // The 5 ms sleep keeps each call in work long enough that an overlapping admission
            // would raise mostInWork above 1.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            --inWork;
            return QByteArray::number(input.size());
        },
        [](const QByteArray&, bool) { return true; });
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(pipeline.submit(QByteArray(1500, 'x')));
    pipeline.finish();
    EXPECT_EQ(mostInWork.load(), 1);
}

// The writer returns true on its first two calls and false on the third. After that, submit must
// return false, so the loop ends well before 1000 items. No further write happens (writes stays
// 3), and stopped() reports the stop.
TEST(BatchPipeline, StopsWhenTheWriterFails)
{
    int writes = 0;
    OrderedPipeline pipeline(
        2, 4, 1 << 20, [](qint64, QByteArray input) { return input; },
        [&](const QByteArray&, bool) { return ++writes < 3; });
    int accepted = 0;
    for (int i = 0; i < 1000 && pipeline.submit("x"); ++i)
        ++accepted;
    pipeline.finish();
    EXPECT_TRUE(pipeline.stopped());
    EXPECT_EQ(writes, 3);
    EXPECT_LT(accepted, 1000);
}

// Every CheckJsonLine result must be exactly one JSON object on one line ending in a line feed. An
// unparsable result is reported with its raw bytes and yields an empty object, so the caller's
// checks then fail on missing keys.
QJsonObject ResultOf(const QByteArray& line, const BatchSettings& settings = {})
{
    const QByteArray result = CheckJsonLine(line, settings);
    EXPECT_TRUE(result.endsWith('\n'));
    EXPECT_EQ(result.count('\n'), 1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << result.toStdString();
    return document.object();
}

// Batch writes the members of check's JSON between id and error, without scope and ignored.
// numeralCount is 2 although 3 occurs three times, so the 3 of 如图3 is not counted. The 1 of 底座1
// has no legend row and becomes a warning suspect with one occurrence.
TEST(BatchLine, ChecksADocumentIntoTheObjectsOfCheck)
{
    const QByteArray line =
        R"({"id": "a-1", "text": "如图3所示，支架3与底座1相连，支架3固定。", "legend": "3、支架。"})";
    EXPECT_EQ(QString::fromUtf8(CheckJsonLine(line, {})),
              u"{\"id\": \"a-1\", \"mode\": \"description\", \"legend\": [{\"numeral\": \"3\", \"name\": \"支架\", "
              "\"numeralCount\": 2, \"nameCount\": 2, \"status\": \"ok\"}], \"suspects\": [{\"numeral\": \"1\", "
              "\"occurrences\": 1, \"status\": \"warning\"}], \"findings\": [], \"error\": null}\n"_s);
}

TEST(BatchLine, ReportsTheFindingsOfCheck)
{
    // The legend gives 2 to 支架, the text writes 底板2.
    const QByteArray line =
        R"({"id": 1, "text": "底座1上设有支架2，底板2与底座1相连，支架2固定。", "legend": "1、底座；2、支架。"})";
    const QJsonObject result = ResultOf(line);
    const QJsonArray findings = result.value(u"findings").toArray();
    ASSERT_EQ(findings.size(), 1) << QJsonDocument(result).toJson().toStdString();
    EXPECT_EQ(findings[0].toObject().value(u"kind"), u"wrong-name"_s);
    EXPECT_EQ(findings[0].toObject().value(u"numeral"), u"2"_s);
    EXPECT_EQ(findings[0].toObject().value(u"places").toArray().size(), 1);

    // With strict set, findings is null rather than an empty array, and the document still checks
    // without error.
    BatchSettings strict;
    strict.strict = true;
    EXPECT_TRUE(ResultOf(line, strict).value(u"findings").isNull());
    EXPECT_TRUE(ResultOf(line, strict).value(u"error").isNull());
}

// A document's "mode" chooses its mode, over --mode; claims without
// 其特征在于 are claims by their form.
TEST(BatchLine, TheModeReadOrChosen)
{
    // The object is left open so that each case can close it with or without a "mode" member. The
    // precedence traced below is: the document's "mode" first, then the mode in the settings, then
    // the form of the text.
    const QByteArray claims =
        R"({"id": 1, "text": "1.一种夹具，包括底座（1）。\n2.根据权利要求1所述的夹具，所述底座（1）为方形。", )"
        R"("legend": "1、底座。")";
    EXPECT_EQ(ResultOf(claims + "}").value(u"mode"), u"claims"_s);
    EXPECT_EQ(ResultOf(claims + R"(, "mode": "description"})").value(u"mode"), u"description"_s);
    BatchSettings chosen;
    chosen.options.mode = DocumentMode::Description;
    EXPECT_EQ(ResultOf(claims + "}", chosen).value(u"mode"), u"description"_s);
    EXPECT_EQ(ResultOf(claims + R"(, "mode": "claims"})", chosen).value(u"mode"), u"claims"_s);
}

// With the legend taken from the text, its doubts are findings.
TEST(BatchLine, LegendDoubtsOfTheTextsOwnLegend)
{
    // The row 托架 has no numeral, which gives one legend-doubt. Its column 9 counts from 1 within
    // the first line: 图 1, 中 2, ： 3, 1 4, 、 5, 底 6, 座 7, ； 8, 托 9.
    const QByteArray line = R"({"id": 1, "text": "图中：1、底座；托架；2、螺栓。\n具体实施方式\n底座1上设有螺栓2。", )"
                            R"("legendFromText": true})";
    const QJsonArray findings = ResultOf(line).value(u"findings").toArray();
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].toObject().value(u"kind"), u"legend-doubt"_s);
    EXPECT_EQ(findings[0].toObject().value(u"expected"), u"no-numeral"_s);
    EXPECT_EQ(findings[0].toObject().value(u"places").toArray()[0].toObject().value(u"column"), 9);
}

// An error result still carries every key, with mode, legend, suspects and findings null. Only the
// start of error is compared, since messages go on with details. The id is kept only when it was
// read. Unparsable JSON, bytes after the object, or an id that is neither string nor number leave
// it null. Later errors (text, legend, mode, regular-expression errors in legend names) keep it.
TEST(BatchLine, BadLinesGiveAnErrorWithTheIdWhenItCanBeRead)
{
    const struct {
        QByteArray line;
        QJsonValue id;
        QString error;  // the start of the message
    } cases[] = {
        {"{\"id\": \"x\", \"text\": ", QJsonValue::Null, u"not valid JSON: "_s},
        {"", QJsonValue::Null, u"a blank line, no JSON object"_s},
        {"[1, 2]", QJsonValue::Null, u"not a JSON object"_s},
        {"{\"id\": \"x\", \"text\": \"a\"} {}", QJsonValue::Null, u"not valid JSON: "_s},
        {"{\"id\": \"x\", \"text\": \"\xff\"}", QJsonValue::Null, u"not valid JSON: "_s},
        {"{\"id\": [1], \"text\": \"a\"}", QJsonValue::Null, u"\"id\" is neither a string nor a number"_s},
        {"{\"id\": \"x\"}", u"x"_s, u"no \"text\""_s},
        {"{\"id\": 12, \"text\": 5}", 12, u"\"text\" is not a string"_s},
        {"{\"id\": \"x\", \"text\": \"a1\", \"legend\": [\"1、a\"]}", u"x"_s, u"\"legend\" is not a string"_s},
        {"{\"id\": \"x\", \"text\": \"a1\", \"legendFromText\": \"yes\"}", u"x"_s,
         u"\"legendFromText\" is not true or false"_s},
        {"{\"id\": \"x\", \"text\": \"  \\r\\n \", \"legend\": \"1、a\"}", u"x"_s,
         u"请先输入待检查的权利要求书或者具体实施方式！"_s},
        {"{\"id\": \"x\", \"text\": \"a1\", \"legend\": \"\"}", u"x"_s, u"请先输入或者从剪切板导入图例说明！"_s},
        {"{\"id\": \"x\", \"text\": \"a1\"}", u"x"_s, u"请先输入或者从剪切板导入图例说明！"_s},
        {"{\"id\": \"x\", \"text\": \"a1\", \"legend\": \"1、a(\"}", u"x"_s,
         u"Error in regular expression at offset 2: missing closing parenthesis"_s},
        {"{\"id\": \"x\", \"text\": \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab1\", "
         "\"legend\": \"1、(a|aa)+$\"}",
         u"x"_s, u"Error in regular expression matching: "_s},
        {"{\"id\": \"x\", \"text\": \"a1\", \"legend\": \"1、a\", \"legendFromText\": true}", u"x"_s,
         u"\"legend\" and \"legendFromText\": true exclude each other"_s},
        {"{\"id\": \"x\", \"text\": \"a1\", \"legend\": \"1、a\", \"mode\": \"claim\"}", u"x"_s,
         u"\"mode\" is neither \"claims\" nor \"description\""_s},
        {"{\"id\": \"x\", \"text\": \"a1\", \"legend\": \"1、a\", \"mode\": 1}", u"x"_s, u"\"mode\" is not a string"_s},
    };
    for (const auto& c : cases) {
        const QJsonObject result = ResultOf(c.line);
        const std::string what = c.line.toStdString();
        // Six keys: id, mode, legend, suspects, findings and error, the same keys a checked result
        // has.
        EXPECT_EQ(result.keys().size(), 6) << what;
        EXPECT_EQ(result.value(u"id"), c.id) << what;
        EXPECT_TRUE(result.value(u"error").toString().startsWith(c.error))
            << what << " → " << result.value(u"error").toString().toStdString();
        for (const char16_t* key : {u"mode", u"legend", u"suspects", u"findings"})
            EXPECT_TRUE(result.value(QStringView(key)).isNull()) << what;
    }
}

// The settings hold a given default legend of two rows. A document's own "legend" replaces it,
// leaving one row. "legendFromText": false and "legend": null both leave the default in use.
TEST(BatchLine, TheDocumentsLegendWinsOverTheDefault)
{
    BatchSettings settings;
    settings.legend = BatchSettings::Legend::Given;
    settings.legendRows = ReadLegendText(u"1、底座；2、支架。");
    const QByteArray text = R"("text": "底座1上有支架2。")";
    const struct {
        QByteArray line;
        int rows;
    } cases[] = {
        {"{" + text + "}", 2},
        {"{" + text + R"(, "legend": "2、支架")" + "}", 1},
        {"{" + text + R"(, "legendFromText": false)" + "}", 2},
        {"{" + text + R"(, "legend": null)" + "}", 2},
    };
    for (const auto& c : cases) {
        const QJsonObject result = ResultOf(c.line, settings);
        EXPECT_TRUE(result.value(u"error").isNull()) << c.line.toStdString();
        EXPECT_EQ(result.value(u"legend").toArray().size(), c.rows) << c.line.toStdString();
    }
}

// Numbers stay numbers and strings stay strings in the output id; a missing id is null. The last
// check compares the first 18 characters, exactly the id member with its quote and backslash
// escaped again. It also shows the id is written even when the empty text makes the result an
// error.
TEST(BatchLine, IdsKeepTheirJsonType)
{
    EXPECT_EQ(ResultOf(R"({"id": 42, "text": "a"})").value(u"id"), 42);
    EXPECT_EQ(ResultOf(R"({"id": "42", "text": "a"})").value(u"id"), u"42"_s);
    EXPECT_TRUE(ResultOf(R"({"text": "a"})").value(u"id").isNull());
    EXPECT_EQ(QString::fromUtf8(CheckJsonLine(R"({"id": "a\"b\\c", "text": ""})", {})).left(18),
              uR"({"id": "a\"b\\c", )"_s);
}

// ReadGivenLegend: the one reading of --legend in check, findings and batch.
TEST(BatchLegend, ReadsTheWrittenFormAsTheProgramDoesAndRealFormsByRecognition)
{
    // Without strict, legend forms seen in real documents are recognised. With strict, only the
    // program's reader runs, keeping an unrecognised form as rows without numerals. For example,
    // 图中：1-筒体；2-侧门 reads as two numbered rows, but strictly as |图中：1-筒体 and |2-侧门. A blank inside
    // a name is dropped on recognition (导向滑块) but splits the row when strict.
    const struct {
        QString text;
        QStringList rows;        // "numeral|name"
        QStringList strictRows;  // the program's reader alone
    } cases[] = {
        {u"1、底座；2、支架。"_s, {"1|底座", "2|支架"}, {"1|底座", "2|支架"}},
        // Names are patterns in the written form and stay as written.
        {u"1、底座|基座；2、支(架|撑)"_s, {"1|底座|基座", "2|支(架|撑)"}, {"1|底座|基座", "2|支(架|撑)"}},
        {u"1、底座 2、支架"_s, {"1|底座", "2|支架"}, {"1|底座", "2|支架"}},
        {u"图中：1-筒体；2-侧门"_s, {"1|筒体", "2|侧门"}, {"|图中：1-筒体", "|2-侧门"}},
        {u"1、底座，2、支架"_s, {"1|底座", "2|支架"}, {"1|底座，2、支架"}},
        {u"附图标记说明：[0024] 1：保护罩总成，2- 1：传感部件"_s,
         {"1|保护罩总成", "2-1|传感部件"},
         {"|附图标记说明：[0024]", "|1：保护罩总成，2-", "|1：传感部件"}},
        {u"1、导向 滑块；2、支架"_s, {"1|导向滑块", "2|支架"}, {"1|导向", "|滑块", "2|支架"}},
        // Quoted items, as tidy-legend writes them, are of the written form.
        {u"\"1、a\"\"b\tc\"；2、\\d"_s, {"1|a\"b\tc", "2|\\d"}, {"1|a\"b\tc", "2|\\d"}},
        {u"1、底座；2、支架；图中：3-螺栓"_s,
         {"1|底座", "2|支架", "|图中", "3|螺栓"},
         {"1|底座", "2|支架", "|图中：3-螺栓"}},
    };
    // An empty numeral shows as a leading |, which is how the strict rows above are written.
    const auto rows = [](const LegendTable& legend) {
        QStringList out;
        for (const LegendEntry& row : legend)
            out.append(row.numeral + u'|' + row.name);
        return out;
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rows(ReadGivenLegend(c.text, false)), c.rows) << c.text.toStdString();
        EXPECT_EQ(rows(ReadGivenLegend(c.text, true)), c.strictRows) << c.text.toStdString();
    }
}

// The document's "legendFromText": true works without settings, and the settings' FromText applies
// when the key is absent. An explicit false overrides the settings, leaving no legend. A text
// without a legend, a blank text (whose message comes first) and strict, which reads no legend
// from a text, each give their own error.
TEST(BatchLine, TakesTheLegendFromTheTextWhenAsked)
{
    const QString withLegend =
        u"具体实施方式\r\n如图1所示，底座1上设有支架2，支架2固定。\r\n附图标记说明：1-底座；2-支架。"_s;
    const QString withoutLegend = u"底座1上设有支架2。"_s;
    BatchSettings fromText;
    fromText.legend = BatchSettings::Legend::FromText;
    BatchSettings strict;
    strict.strict = true;
    const struct {
        QString text;
        QJsonValue fromTextKey;  // "legendFromText", undefined: left out
        const BatchSettings* settings;
        int rows;       // of the result's legend, when checked
        QString error;  // empty: checked
    } cases[] = {
        {withLegend, true, nullptr, 2, {}},
        {withLegend, QJsonValue::Undefined, &fromText, 2, {}},
        {withLegend, false, &fromText, 0, u"请先输入或者从剪切板导入图例说明！"_s},
        {withoutLegend, true, nullptr, 0, u"正文中没有找到图例说明！"_s},
        {u" "_s, true, nullptr, 0, u"请先输入待检查的权利要求书或者具体实施方式！"_s},
        {withLegend, true, &strict, 0,
         u"--strict reads legends with the program's reader only; give this document a \"legend\""_s},
    };
    for (const auto& c : cases) {
        // Building the line through QJsonObject lets Qt escape the CR LF in the texts.
        QJsonObject object{{u"id"_s, u"d"_s}, {u"text"_s, c.text}};
        if (!c.fromTextKey.isUndefined())
            object.insert(u"legendFromText"_s, c.fromTextKey);
        const QJsonObject result =
            ResultOf(QJsonDocument(object).toJson(QJsonDocument::Compact), c.settings ? *c.settings : BatchSettings{});
        const std::string what = c.text.toStdString();
        if (c.error.isEmpty()) {
            EXPECT_TRUE(result.value(u"error").isNull())
                << what << ": " << result.value(u"error").toString().toStdString();
            const QJsonArray legend = result.value(u"legend").toArray();
            ASSERT_EQ(legend.size(), c.rows) << what;
            // This is reached only for checked cases, and the ASSERT above guarantees both of them
            // have two rows, so index 1 exists.
            EXPECT_EQ(legend[1].toObject().value(u"name"), u"支架"_s);
            EXPECT_EQ(legend[1].toObject().value(u"status"), u"ok"_s);
        } else {
            EXPECT_EQ(result.value(u"error").toString(), c.error) << what;
        }
    }
}

}  // namespace
