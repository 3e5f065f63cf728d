// One reader of outside input on one file, in a process of its own, so that
// bench/run can take the process's peak memory (ru_maxrss) for that reader
// alone:
//   vorlane_bench_readers text FILE    a text file, its encoding detected
//   vorlane_bench_readers state FILE   a stored work state, as restore() reads it
//   vorlane_bench_readers line FILE    every line of batch input in FILE, read as a document
// Prints what was read, or the reason it was refused, on one line, and then
// "peak_kib <n>": the high-water mark of the process's memory (VmHWM, which,
// unlike ru_maxrss, starts afresh at exec and so leaves out the caller's).
#include "cli/BatchDocument.h"
#include "cli/LineReader.h"
#include "documents/BoundedRead.h"
#include "documents/DocumentReader.h"
#include "workstate/WorkState.h"

#include <QFile>

#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

using namespace vorlane;

namespace {

// As WorkStore reads it (its limit).
constexpr qint64 MaxStoredSize = qint64(1) << 30;

long PeakKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.sliced(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

int Usage()
{
    std::fprintf(stderr, "usage: vorlane_bench_readers text|state|line FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return Usage();
    const QString path = QFile::decodeName(argv[2]);
    if (std::strcmp(argv[1], "text") == 0) {
        const DocumentRead read = ReadDocumentFile(path);
        std::printf("%s: %lld characters %s\n", read.ok() ? "read" : "refused",
                    static_cast<long long>(read.text.size()), qPrintable(read.ok() ? read.encoding : read.message));
    } else if (std::strcmp(argv[1], "state") == 0) {
        BoundedBytes bytes = ReadFileBounded(path, MaxStoredSize);
        const ParsedWorkState parsed = ParseWorkState(std::move(bytes.bytes));
        std::printf("%s: %lld characters, %lld rows %s\n", parsed.state ? "read" : "refused",
                    static_cast<long long>(parsed.state ? parsed.state->text.size() : 0),
                    static_cast<long long>(parsed.state ? parsed.state->legend.size() + parsed.state->suspects.size()
                                                              + parsed.state->ignoredFindings.size()
                                                        : 0),
                    qPrintable(parsed.problem));
    } else if (std::strcmp(argv[1], "line") == 0) {
        const int fd = ::open(argv[2], O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return Usage();
        LineReader reader(fd, DefaultMaxInputSize);
        long long lines = 0, characters = 0;
        for (LineReader::Result next = reader.next(); next.status == LineReader::Status::Line; next = reader.next()) {
            const BatchLine line = ReadBatchLine(next.line);
            ++lines;
            characters += line.input ? line.input->text.size() : 0;
            if (!line.input)
                std::printf("refused: %s\n", qPrintable(line.error));
        }
        ::close(fd);
        std::printf("read: %lld lines, %lld characters\n", lines, characters);
    } else {
        return Usage();
    }
    std::printf("peak_kib %ld\n", PeakKib());
    return 0;
}
