#include "cli/Batch.h"

#include "cli/BatchDocument.h"
#include "cli/CliError.h"
#include "cli/CommandLine.h"
#include "cli/InputFile.h"
#include "cli/LegendInput.h"
#include "cli/LineReader.h"
#include "cli/OrderedPipeline.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <malloc.h>
#include <sched.h>
#include <unistd.h>

namespace vorlane {

namespace {

// Bounds of the documents in flight: enough to keep every thread busy behind
// one long document, few enough to keep memory flat. A line counts its
// bytes, a file what its reader takes in (a Word file's text part as it
// unpacks), never the length of its name.
constexpr int WindowPerThread = 8;
constexpr int MinimumWindow = 16;
constexpr qint64 BytesInFlight = qint64{64} << 20;
// A path in a list longer than this is no path.
constexpr qint64 MaxPathLine = qint64{1} << 16;
constexpr qsizetype OutputBuffer = qsizetype{1} << 16;

// Standard output, buffered, written with write(2) so that a closed reader
// (EPIPE, SIGPIPE ignored) ends the run quietly; the progress line on
// standard error when that is a terminal. Used by the writer thread only,
// read by the caller after the pipeline finished.
class BatchOutput final {
public:
    BatchOutput() : m_progress(::isatty(STDERR_FILENO) == 1), m_begin(Clock::now()), m_shown(m_begin) {}

    bool write(const QByteArray& result, bool more)
    {
        m_buffer.append(result);
        ++m_documents;
        if (m_progress && Clock::now() - m_shown >= std::chrono::milliseconds(250))
            showProgress(false);
        if (!more || m_buffer.size() >= OutputBuffer)
            return flush();
        return true;
    }

    bool flush()
    {
        const char* data = m_buffer.constData();
        qsizetype left = m_buffer.size();
        while (left > 0) {
            const ssize_t n = ::write(STDOUT_FILENO, data, static_cast<size_t>(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                if (errno != EPIPE)
                    m_error = QString::fromLocal8Bit(std::strerror(errno));
                m_buffer.clear();
                return false;
            }
            data += n;
            left -= n;
        }
        m_buffer.clear();
        return true;
    }

    // The last progress line, ended by a line break.
    void end()
    {
        if (m_progress && m_documents > 0)
            showProgress(true);
    }

    const QString& error() const { return m_error; }

private:
    using Clock = std::chrono::steady_clock;

    void showProgress(bool last)
    {
        m_shown = Clock::now();
        const double seconds = std::chrono::duration<double>(m_shown - m_begin).count();
        QByteArray line = QStringLiteral("\r%1 documents, %2/s")
                              .arg(m_documents)
                              .arg(seconds > 0 ? qRound64(double(m_documents) / seconds) : 0)
                              .toUtf8();
        // Blanks over what is left of a longer line before.
        const qsizetype length = line.size();
        if (length < m_shownLength)
            line.append(QByteArray(m_shownLength - length, ' '));
        m_shownLength = length;
        if (last)
            line.append('\n');
        [[maybe_unused]] const ssize_t ignored =
            ::write(STDERR_FILENO, line.constData(), static_cast<size_t>(line.size()));
    }

    const bool m_progress;
    const Clock::time_point m_begin;
    Clock::time_point m_shown;
    qint64 m_documents = 0;
    qsizetype m_shownLength = 0;
    QByteArray m_buffer;
    QString m_error;
};

BatchSettings SettingsFor(const CommandLine& line)
{
    BatchSettings settings;
    settings.reading = line;
    settings.strict = line.strict;
    settings.options = AnalysisOptionsOf(line);
    // The workers take the cores (and memory goes by the documents in
    // flight): a document's findings are read on its own worker's thread.
    settings.options.concurrent = false;
    if (!line.legendFile.isEmpty()) {
        settings.legend = BatchSettings::Legend::Given;
        settings.legendRows = ReadGivenLegend(ReadInputFile(line.legendFile, line), line.strict);
    } else if (line.legendFromText || line.batchFiles || !line.filesFrom.isEmpty()) {
        settings.legend = BatchSettings::Legend::FromText;
    }
    return settings;
}

// Feeds the lines of `fd` to `pipeline`; returns the read error, if any.
QString FeedLines(int fd, qint64 maxLineSize, OrderedPipeline& pipeline)
{
    LineReader reader(fd, maxLineSize);
    for (;;) {
        LineReader::Result next = reader.next();
        bool accepted = true;
        switch (next.status) {
        case LineReader::Status::Line: accepted = pipeline.submit(std::move(next.line)); break;
        case LineReader::Status::TooLong: accepted = pipeline.submitResult(TooLongLineResult(maxLineSize)); break;
        case LineReader::Status::Failed: return next.error;
        case LineReader::Status::End: return {};
        }
        if (!accepted)
            return {};
    }
}

// Feeds the paths listed in `fd`, one a line, blank lines skipped.
QString FeedListedPaths(int fd, OrderedPipeline& pipeline)
{
    LineReader reader(fd, MaxPathLine);
    for (;;) {
        LineReader::Result next = reader.next();
        bool accepted = true;
        switch (next.status) {
        case LineReader::Status::Line:
            if (!next.line.trimmed().isEmpty())
                accepted = pipeline.submit(std::move(next.line), false);
            break;
        case LineReader::Status::TooLong: accepted = pipeline.submitResult(TooLongLineResult(MaxPathLine)); break;
        case LineReader::Status::Failed: return next.error;
        case LineReader::Status::End: return {};
        }
        if (!accepted)
            return {};
    }
}

}  // namespace

int DefaultBatchThreads()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

CliOutcome RunBatch(const CommandLine& line)
{
    const bool listFromStandardInput = line.filesFrom == u"-";
    const bool filesMode = line.batchFiles || !line.filesFrom.isEmpty();
    if (line.legendFile == u"-" && (!filesMode || listFromStandardInput))
        throw CliError(QStringLiteral("batch: standard input holds the %1; give the legend as a file")
                           .arg(filesMode ? QStringLiteral("list of files") : QStringLiteral("documents")));
    const BatchSettings settings = SettingsFor(line);

    // The list is opened before anything is written, so that a wrong name is
    // an error of the run and not of a document.
    int listFd = STDIN_FILENO;
    if (!line.filesFrom.isEmpty() && !listFromStandardInput) {
        listFd = ::open(QFile::encodeName(line.filesFrom).constData(), O_RDONLY | O_CLOEXEC);
        if (listFd < 0)
            throw CliError(QStringLiteral("cannot read \"%1\": %2")
                               .arg(line.filesFrom, QString::fromLocal8Bit(std::strerror(errno))));
    }

    // A reader that goes away is an ordinary end of a pipeline: write(2)
    // reports EPIPE instead of the signal killing the process.
    std::signal(SIGPIPE, SIG_IGN);

    // Every document allocates and frees buffers of about its own size. By
    // default the allocator hands freed memory at the top of the heap back
    // to the system each time and takes it again for the next document,
    // page faults included; a threshold far above one document's buffers
    // keeps it. Memory stays bounded by the documents in flight.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);

    const int threads = line.jobs > 0 ? line.jobs : DefaultBatchThreads();
    BatchOutput output;
    OrderedPipeline::Work work;
    if (filesMode)
        work = [&settings](qint64, QByteArray path, const OrderedPipeline::Admit& admit) {
            return CheckDocumentFile(QFile::decodeName(path), settings, admit);
        };
    else
        work = [&settings](qint64, QByteArray input, const OrderedPipeline::Admit&) {
            return CheckJsonLine(input, settings);
        };
    OrderedPipeline pipeline(threads, std::max(MinimumWindow, WindowPerThread * threads), BytesInFlight, work,
                             [&output](const QByteArray& result, bool more) { return output.write(result, more); });

    QString readError;
    if (line.batchFiles) {
        for (const QString& path : line.files) {
            if (!pipeline.submit(QFile::encodeName(path), false))
                break;
        }
    }
    if (!line.filesFrom.isEmpty())
        readError = FeedListedPaths(listFd, pipeline);
    else if (!filesMode)
        readError = FeedLines(STDIN_FILENO, line.limits.maxInputSize, pipeline);
    pipeline.finish();
    output.flush();
    output.end();
    if (listFd != STDIN_FILENO)
        ::close(listFd);

    if (!output.error().isEmpty())
        return CliOutcome{ExitError, {}, QStringLiteral("cannot write to standard output: %1").arg(output.error())};
    if (!readError.isEmpty()) {
        const QString input = listFromStandardInput || !filesMode ? QStringLiteral("standard input")
                                                                  : QStringLiteral("\"%1\"").arg(line.filesFrom);
        return CliOutcome{ExitError, {}, QStringLiteral("cannot read %1: %2").arg(input, readError)};
    }
    return CliOutcome{ExitSuccess, {}, {}};
}

}  // namespace vorlane
