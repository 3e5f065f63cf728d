// Runs the built vorlane-cli batch: its result lines, its order on several
// threads, files, and how it ends on bad input and closed output.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace Qt::StringLiterals;

// Defaults of -1 and CrashExit stay only when no run result is filled in.
struct BatchRun {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QByteArray out;
    QByteArray err;
};

// Prepends "batch" to the arguments. The input is written and the write channel is closed, so the
// program reads the input to its end.
BatchRun RunBatch(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral(VORLANE_CLI), QStringList{u"batch"_s} + arguments);
    EXPECT_TRUE(process.waitForStarted(30000));
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(120000));
    return BatchRun{process.exitCode(), process.exitStatus(), process.readAllStandardOutput(),
                    process.readAllStandardError()};
}

// A shell command line with the program as "$0".
BatchRun RunShell(const QString& script)
{
    // The CLI path is passed as "$0", so the scripts can run it with their own redirections.
    QProcess process;
    process.start(u"/bin/sh"_s, {u"-c"_s, script, QStringLiteral(VORLANE_CLI)});
    EXPECT_TRUE(process.waitForFinished(120000));
    return BatchRun{process.exitCode(), process.exitStatus(), process.readAllStandardOutput(),
                    process.readAllStandardError()};
}

// Path of a file in the test data folder.
QString Data(const char* name)
{
    return QStringLiteral(VORLANE_TEST_DATA "/") + QString::fromUtf8(name);
}

// Parses each output line as one JSON object. Empty output gives no results. Otherwise the output
// must end in a line break, which is chopped off before splitting. A line that fails to parse
// records a failure and adds an empty object, so the count stays one per line.
QList<QJsonObject> Results(const QByteArray& out)
{
    QList<QJsonObject> results;
    if (out.isEmpty())
        return results;
    EXPECT_TRUE(out.endsWith('\n'));
    for (const QByteArray& line : out.chopped(1).split('\n')) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        results.append(document.object());
    }
    return results;
}

// Compact JSON contains no line breaks, so each object becomes exactly one input line.
QByteArray JsonLine(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// check --format json on the same file; `legend` is its legend option(s).
QJsonObject CheckJson(const QStringList& legend, const QString& text)
{
    // Gives an empty object when the output is not a JSON object. Comparisons with it then fail on
    // the values.
    QProcess process;
    process.start(QStringLiteral(VORLANE_CLI),
                  QStringList{u"check"_s, u"--format=json"_s} + legend + QStringList{text});
    EXPECT_TRUE(process.waitForFinished(60000));
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

TEST(Batch, EveryLineGetsItsResultAndBadLinesDoNotStopTheRun)
{
    // The legend lists 1 and 3, so the result's legend has two entries.
    const QByteArray good =
        JsonLine({{u"id"_s, u"good"_s}, {u"text"_s, u"支架3与底座1相连。"_s}, {u"legend"_s, u"1、底座；3、支架。"_s}});
    // The line break inside the string ends the line there, so this line holds unterminated JSON.
    const QByteArray input = good + "{\"id\": \"cut\", \"text\": \"a\n" +  // invalid JSON
                             "{\"id\": \"no text\"}\n"
                             + JsonLine({{u"id"_s, u"bad name"_s}, {u"text"_s, u"a1"_s}, {u"legend"_s, u"1、[a"_s}})
                             + JsonLine({{u"id"_s, u"blank"_s}, {u"text"_s, u" \r\n"_s}, {u"legend"_s, u"1、a"_s}})
                             + JsonLine({{u"id"_s, u"no legend"_s}, {u"text"_s, u"a1"_s}})
                             + "{\"id\": \"long\", \"text\": \"" + QByteArray(5000, 'x') + "\"}\n" + "\n"
                             + good.trimmed();  // a blank line; the last line without its break
    // At 4K the 5000-byte line is too long, while the other lines fit.
    const BatchRun run = RunBatch({u"--max-input-size=4K"_s}, input);
    EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
    // Bad lines are reported in their own results, so the run still ends with 0 and nothing on
    // standard error.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QList<QJsonObject> results = Results(run.out);
    const struct {
        QJsonValue id;
        QString error;  // the start of the message; empty: checked
    } expected[] = {
        {u"good"_s, {}},
        {QJsonValue::Null, u"not valid JSON"_s},
        {u"no text"_s, u"no \"text\""_s},
        {u"bad name"_s, u"Error in regular expression at offset 2"_s},
        {u"blank"_s, u"请先输入待检查的权利要求书或者具体实施方式！"_s},
        {u"no legend"_s, u"请先输入或者从剪切板导入图例说明！"_s},
        {QJsonValue::Null, u"the line is longer than 4 KiB (see --max-input-size)"_s},
        {QJsonValue::Null, u"a blank line, no JSON object"_s},
        {u"good"_s, {}},
    };
    // Nine results for nine lines, counting the blank line and the last line without its break.
    ASSERT_EQ(results.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const QJsonObject& result = results[static_cast<qsizetype>(i)];
        // Lines that could not be read as JSON, or that were too long, carry a null id.
        EXPECT_EQ(result.value(u"id"), expected[i].id) << i;
        if (expected[i].error.isEmpty()) {
            EXPECT_TRUE(result.value(u"error").isNull()) << i;
            EXPECT_EQ(result.value(u"legend").toArray().size(), 2) << i;
        } else {
            EXPECT_TRUE(result.value(u"error").toString().startsWith(expected[i].error))
                << i << ": " << result.value(u"error").toString().toStdString();
        }
    }
}

TEST(Batch, ResultsStayInInputOrderOnManyThreadsWithUnevenDocuments)
{
    // Every tenth document is two hundred times longer than the others, so
    // that later, short documents finish first.
    QByteArray input;
    // i % 10 == 3 picks documents 3, 13, …, 143: 15 long ones of 4000 paragraphs, while the rest
    // have 20.
    constexpr int Documents = 150;
    for (int i = 0; i < Documents; ++i) {
        QString text;
        const int paragraphs = i % 10 == 3 ? 4000 : 20;
        for (int p = 0; p < paragraphs; ++p)
            text += QStringLiteral("底座1上有支架%1，支架%1连接螺栓3。\r\n").arg(2 + (i + p) % 3);
        input += JsonLine({{u"id"_s, i}, {u"text"_s, text}, {u"legend"_s, u"1、底座；2、支架；3、螺栓。"_s}});
    }
    // The same input is run with one thread given as a separate argument, with four given in the
    // attached -j4 form, and with the default.
    const BatchRun one = RunBatch({u"-j"_s, u"1"_s}, input);
    const BatchRun four = RunBatch({u"-j4"_s}, input);
    const BatchRun cores = RunBatch({}, input);
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_EQ(four.exitCode, 0);
    const QList<QJsonObject> results = Results(four.out);
    ASSERT_EQ(results.size(), Documents);
    for (int i = 0; i < Documents; ++i) {
        EXPECT_EQ(results[i].value(u"id"), i);
        EXPECT_TRUE(results[i].value(u"error").isNull()) << i;
    }
    // Document 3 has 4000 paragraphs, each naming 底座1 once, so the first legend entry counts 4000.
    EXPECT_EQ(results[3].value(u"legend").toArray()[0].toObject().value(u"numeralCount"), 4000);
    // Byte-identical output shows that order and content do not depend on the thread count.
    EXPECT_EQ(four.out, one.out);
    EXPECT_EQ(cores.out, one.out);
}

class BatchFiles : public ::testing::Test {
protected:
    // Writes `bytes` to a file in the temporary folder and returns its path. EXPECT is used rather
    // than ASSERT, so the caller still gets the path.
    QString file(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(BatchFiles, NamedOrListedFilesAreCheckedWithThePathAsId)
{
    const QString legend = Data("cli/legend.txt");
    const QString claims = Data("cli/claims.txt");
    const QString docx = Data("documents/table-and-changes.docx");
    const QString missing = dir.filePath(u"missing.txt"_s);
    // The list includes a blank line and a CRLF line end, and both must be skipped or trimmed. The
    // paths are in the local file name encoding.
    const QString list = file("list.txt", QFile::encodeName(claims) + "\n\n" + QFile::encodeName(docx) + "\r\n"
                                              + QFile::encodeName(missing) + "\n");
    const BatchRun named = RunBatch({u"--legend"_s, legend, u"--files"_s, claims, docx, missing});
    const BatchRun listed = RunBatch({u"--legend"_s, legend, u"--files-from"_s, list});
    QFile listFile(list);
    ASSERT_TRUE(listFile.open(QIODevice::ReadOnly));
    // --files-from=- reads the list from standard input. It comes before --legend, so the order of
    // these options does not matter.
    const BatchRun listedOnInput = RunBatch({u"--files-from=-"_s, u"--legend"_s, legend}, listFile.readAll());
    EXPECT_EQ(named.exitCode, 0);
    EXPECT_TRUE(named.err.isEmpty()) << named.err.toStdString();
    const QList<QJsonObject> results = Results(named.out);
    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(results[0].value(u"id").toString(), claims);
    EXPECT_EQ(results[1].value(u"id").toString(), docx);
    EXPECT_EQ(results[2].value(u"id").toString(), missing);
    // Only the two readable files are compared with check; the missing one has just an error.
    for (int i : {0, 1}) {
        const QJsonObject check = CheckJson({u"--legend"_s, legend}, results[i].value(u"id").toString());
        EXPECT_EQ(results[i].value(u"mode"), check.value(u"mode")) << i;
        EXPECT_EQ(results[i].value(u"legend"), check.value(u"legend")) << i;
        EXPECT_EQ(results[i].value(u"suspects"), check.value(u"suspects")) << i;
        EXPECT_TRUE(results[i].value(u"error").isNull()) << i;
    }
    EXPECT_EQ(results[1].value(u"mode"), u"claims"_s);
    EXPECT_TRUE(results[2].value(u"error").toString().startsWith(u"cannot read \""_s + missing));
    // All three ways of naming the files give the same bytes.
    EXPECT_EQ(listed.out, named.out);
    EXPECT_EQ(listedOnInput.out, named.out);
}

TEST_F(BatchFiles, AByteOrderMarkBeforeTheInputIsSkipped)
{
    // Windows editors save JSON Lines and lists with one.
    const QByteArray mark = "\xEF\xBB\xBF";
    const QByteArray line =
        JsonLine({{u"id"_s, u"first"_s}, {u"text"_s, u"支架3与底座1相连。"_s}, {u"legend"_s, u"1、底座；3、支架。"_s}});
    // The mark stands only before the first line, and both lines must parse with id "first".
    const QList<QJsonObject> lines = Results(RunBatch({}, mark + line + line).out);
    ASSERT_EQ(lines.size(), 2);
    for (const QJsonObject& result : lines) {
        EXPECT_EQ(result.value(u"id"), u"first"_s);
        EXPECT_TRUE(result.value(u"error").isNull()) << result.value(u"error").toString().toStdString();
    }
    const QString claims = Data("cli/claims.txt");
    const QList<QJsonObject> listed = Results(
        RunBatch({u"--files-from=-"_s, u"--legend"_s, Data("cli/legend.txt")}, mark + QFile::encodeName(claims)).out);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].value(u"id"), claims);
    EXPECT_TRUE(listed[0].value(u"error").isNull()) << listed[0].value(u"error").toString().toStdString();
}

TEST_F(BatchFiles, LegendsComeFromTheTextsUnlessGivenAndStrictIsTheProgramsOwnCheck)
{
    const QString real = Data("cli/real-description.txt");
    const QString claims = Data("cli/claims.txt");
    const QString legend = Data("cli/legend.txt");
    const struct {
        QStringList batch;  // the arguments of batch
        QStringList check;  // those of check giving the same results, one per file
        QList<QString> files;
        QString noLegend;  // the error of a file without a legend paragraph
    } cases[] = {
        {{u"--files"_s, real, claims}, {u"--legend-from-text"_s}, {real, claims}, u"正文中没有找到图例说明！"_s},
        {{u"--strict"_s, u"--legend"_s, legend, u"--files"_s, real, claims},
         {u"--strict"_s, u"--legend"_s, legend},
         {real, claims},
         {}},
        {{u"--legend"_s, legend, u"--files"_s, real, claims}, {u"--legend"_s, legend}, {real, claims}, {}},
    };
    for (const auto& c : cases) {
        const std::string what = c.batch.join(u' ').toStdString();
        const BatchRun run = RunBatch(c.batch);
        EXPECT_EQ(run.exitCode, 0) << what;
        const QList<QJsonObject> results = Results(run.out);
        ASSERT_EQ(results.size(), c.files.size()) << what;
        for (qsizetype i = 0; i < c.files.size(); ++i) {
            // A file without a legend has no check output to compare with.
            if (!c.noLegend.isEmpty() && c.files[i] == claims) {
                EXPECT_EQ(results[i].value(u"error").toString(), c.noLegend) << what;
                continue;
            }
            const QJsonObject check = CheckJson(c.check, c.files[i]);
            EXPECT_FALSE(check.value(u"legend").toArray().isEmpty()) << what;
            EXPECT_EQ(results[i].value(u"legend"), check.value(u"legend")) << what << " " << i;
            EXPECT_EQ(results[i].value(u"suspects"), check.value(u"suspects")) << what << " " << i;
            // check --strict looks for no findings and has no such key; batch says null.
            EXPECT_EQ(results[i].value(u"findings").isNull(), !check.contains(u"findings")) << what << " " << i;
            if (check.contains(u"findings")) {
                EXPECT_EQ(results[i].value(u"findings"), check.value(u"findings")) << what << " " << i;
            }
        }
    }
    // The same document as lines: with a legend of its own in a real form,
    // and without one, so that --legend-from-text applies.
    QFile file(real);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // A legend given on the line wins over --legend-from-text. Its two entries come in the 附图标记说明
    // form with a paragraph tag.
    const QByteArray input = JsonLine({{u"id"_s, u"own"_s},
                                       {u"text"_s, text},
                                       {u"legend"_s, u"附图标记说明：[0024] 1：保护罩总成，2：足基座总成"_s}})
                             + JsonLine({{u"id"_s, u"found"_s}, {u"text"_s, text}});
    const QList<QJsonObject> lines = Results(RunBatch({u"--legend-from-text"_s}, input).out);
    ASSERT_EQ(lines.size(), 2);
    const QJsonArray given = lines[0].value(u"legend").toArray();
    ASSERT_EQ(given.size(), 2);
    EXPECT_EQ(given[1].toObject().value(u"name"), u"足基座总成"_s);
    // The line without a legend gets the same legend that check finds in the file.
    EXPECT_EQ(lines[1].value(u"legend"), CheckJson({u"--legend-from-text"_s}, real).value(u"legend"));
}

TEST_F(BatchFiles, WhatCannotBeReadEndsTheRunWithStatus2)
{
    const struct {
        QString script;
        QString message;  // the start of the one line on standard error
    } cases[] = {
        {u"exec \"$0\" batch < /"_s, u"cannot read standard input: "_s},
        {u"exec \"$0\" batch --files-from /nonexistent/list"_s, u"cannot read \"/nonexistent/list\": "_s},
        {u"exec \"$0\" batch --legend /nonexistent/legend < /dev/null"_s, u"cannot read \"/nonexistent/legend\""_s},
        {u"exec \"$0\" batch --legend - < /dev/null"_s,
         u"batch: standard input holds the documents; give the legend as a file"_s},
        {u"echo '{\"text\": \"a\"}' | \"$0\" batch > /dev/full"_s,
         u"cannot write to standard output: No space left on device"_s},
    };
    for (const auto& c : cases) {
        const BatchRun run = RunShell(c.script);
        EXPECT_EQ(run.exitCode, 2) << c.script.toStdString();
        // Exactly one line on standard error, with no further lines after the first error.
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.err).startsWith(c.message)) << run.err.toStdString();
    }
}

TEST_F(BatchFiles, AReaderThatStopsEarlyEndsTheRunQuietly)
{
    QByteArray input;
    // 3000 lines give far more than the 100 bytes that head takes, so batch is still writing when
    // the pipe closes.
    for (int i = 0; i < 3000; ++i)
        input += JsonLine({{u"id"_s, i}, {u"text"_s, QString(200, u'支') + u"3"_s}, {u"legend"_s, u"3、支"_s}});
    const QString corpus = file("corpus.jsonl", input);
    // SIGPIPE with its default action, as a shell starts a pipeline (this
    // test ignores it, and children inherit that); the status of batch
    // itself goes to standard output.
    QProcess process;
    // Under bash, PIPESTATUS[0] is batch's own exit status, not that of head.
    process.start(
        u"/bin/bash"_s,
        {u"-c"_s,
         u"env --default-signal=PIPE \"$0\" batch -j2 < \"$1\" | head -c 100 > /dev/null; echo ${PIPESTATUS[0]}"_s,
         QStringLiteral(VORLANE_CLI), corpus});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.readAllStandardOutput(), "0\n");  // 141: killed by the signal
    EXPECT_TRUE(process.readAllStandardError().isEmpty());
}

TEST_F(BatchFiles, ShowsProgressOnlyOnATerminal)
{
    QByteArray input;
    for (int i = 0; i < 40; ++i)
        input += JsonLine({{u"id"_s, i}, {u"text"_s, u"支架3"_s}, {u"legend"_s, u"3、支架"_s}});
    const QString corpus = file("corpus.jsonl", input);
    // script(1) gives the run a terminal; its standard error is what script prints.
    QProcess process;
    // script -q -e -c runs the command on a pseudo-terminal and passes on its exit status. Batch's
    // standard output goes to /dev/null, so what script prints is batch's standard error.
    process.start(u"/usr/bin/script"_s,
                  {u"-qec"_s, u"'%1' batch < '%2' > /dev/null"_s.arg(QStringLiteral(VORLANE_CLI), corpus),
                   u"/dev/null"_s});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    const QString shown = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(shown.startsWith(u'\r')) << shown.toStdString();
    // The last update shows all 40 documents and a rate. It may be followed by spaces, and the
    // terminal may turn the final line break into CRLF.
    EXPECT_TRUE(shown.contains(QRegularExpression(u"\r40 documents, [0-9]+/s *\r?\n$"_s))) << shown.toStdString();

    // With standard error on a pipe, no progress is shown.
    const BatchRun plain = RunBatch({}, input);
    EXPECT_TRUE(plain.err.isEmpty());
}

}  // namespace

// A line of the list that names the parts of one application, tab between,
// is checked as those parts joined, in the order 权利要求书, 说明书, 说明书摘要.
TEST_F(BatchFiles, ALineOfPartsIsOneApplication)
{
    // The description's legend names 底座 1 and 支架 2.
    const QString description =
        file("description.txt", u"技术领域\n本实用新型涉及夹具。\n附图标记说明：1、底座；2、支架。\n"
                                u"具体实施方式\n底座1上设有支架2。\n"_s.toUtf8());
    // The claims add 滑轮（5）, which is not in the description's legend.
    const QString claims =
        file("claims.txt", u"1.一种夹具，包括底座（1）和支架（2），所述支架（2）上设有滑轮（5）。\n"_s.toUtf8());
    // The abstract names 底板 for numeral 1, where the legend has 底座.
    const QString abstract = file("abstract.txt", u"一种夹具，包括底板（1）。\n"_s.toUtf8());
    // The parts are listed as abstract, description, claims. The id is the whole tab-joined line.
    const QString line = abstract + u'\t' + description + u'\t' + claims;
    const QString list = file("list.txt", QFile::encodeName(line) + "\n");
    const BatchRun run = RunBatch({u"--legend-from-text"_s, u"--files-from"_s, list});
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QList<QJsonObject> results = Results(run.out);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].value(u"id").toString(), line);
    EXPECT_TRUE(results[0].value(u"error").isNull()) << results[0].value(u"error").toString().toStdString();
    QStringList parts;
    for (const QJsonValue& part : results[0].value(u"parts").toArray())
        parts.append(part.toObject().value(u"part").toString());
    // The parts come back in the fixed order of claims, description and abstract, whatever order
    // the list gives.
    EXPECT_EQ(parts, (QStringList{u"claims"_s, u"description"_s, u"abstract"_s}));
    QStringList kinds;
    for (const QJsonValue& f : results[0].value(u"findings").toArray())
        kinds.append(f.toObject().value(u"part").toString() + u':' + f.toObject().value(u"kind").toString());
    // One finding from the claims and one from the abstract, each tagged with its part.
    EXPECT_EQ(kinds, (QStringList{u"claims:claim-support"_s, u"abstract:abstract"_s}));
}
