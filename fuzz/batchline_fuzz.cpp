// The batch line reader over any bytes: the stream split into the lines
// of its line feeds within the bound (a leading byte-order mark skipped),
// and each line read as a document or refused with a message, its id
// written back as JSON.
#include "cli/BatchDocument.h"
#include "cli/LineReader.h"
#include "documents/JsonInput.h"
#include "fuzz/FuzzInput.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QList>

#include <cstddef>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

using namespace vorlane;

namespace {

constexpr qint64 MaxLine = 64;

// The lines of `bytes` as LineReader must give them: "L" and the line, or
// "T" for one past the bound.
QList<QByteArray> ExpectedLines(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QList<QByteArray> lines;
    if (bytes.isEmpty())
        return lines;
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(line.size() > MaxLine ? QByteArray("T") : "L" + line);
    }
    return lines;
}

QList<QByteArray> ReadLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    const int fd = memfd_create("batch", 0);
    fuzz::Require(fd >= 0, "a memory file");
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        fuzz::Require(n > 0, "written");
        done += n;
    }
    ::lseek(fd, 0, SEEK_SET);
    LineReader reader(fd, MaxLine);
    for (;;) {
        LineReader::Result next = reader.next();
        if (next.status == LineReader::Status::Line)
            lines.append("L" + next.line);
        else if (next.status == LineReader::Status::TooLong)
            lines.append("T");
        else
            break;
    }
    ::close(fd);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    fuzz::Require(ReadLines(bytes) == ExpectedLines(bytes), "the lines of the line feeds, within the bound");

    const BatchLine line = ReadBatchLine(bytes);
    fuzz::Require(line.input.has_value() == line.error.isEmpty(), "a document, or the reason why not");
    // A string is written by the program; null and numbers as read.
    const QByteArray id = line.idJson.toUtf8();
    if (id.startsWith('"')) {
        QJsonParseError error;
        QJsonDocument::fromJson("[" + id + "]", &error);
        fuzz::Require(error.error == QJsonParseError::NoError, "the id is a JSON string");
    } else {
        fuzz::Require(id == "null" || IsJsonNumber(id.toStdString()), "the id is null or a JSON number");
    }
    return 0;
}
