#pragma once

#include <QByteArray>
#include <QString>

namespace vorlane {

// Reads a byte stream (a file descriptor: a pipe, a file, a terminal) line by
// line with a bound on each line, so that a stream without line breaks costs
// no more memory than the bound. A line ends at LF; one CR before it is
// dropped. The last line needs no LF; an empty stream has no line. A UTF-8
// byte-order mark at the start of the stream is skipped (Windows editors
// save JSON Lines and lists of files with one). A long line is handed over
// in the buffer it was read into, not copied, and leaves no large buffer
// behind.
class LineReader final {
public:
    enum class Status {
        Line,     // `line` holds the next line, without its break
        TooLong,  // the next line was longer than the bound; it was skipped up to its end
        End,      // no more lines
        Failed,   // the stream could not be read; `error` says why
    };
    struct Result {
        Status status = Status::End;
        QByteArray line;
        QString error;
    };

    // Reads from `fd`, which stays open and owned by the caller. Lines longer
    // than `maxLineSize` bytes (the break not counted) are reported TooLong.
    LineReader(int fd, qint64 maxLineSize);

    // Blocks until the next line, the end or an error. Failed and End repeat.
    Result next();

private:
    // Reads more bytes into m_buffer. False at the end of the stream or on an error.
    bool fill();
    // Skips a byte-order mark at the start of the stream.
    void start();
    // The line of m_buffer from m_start to `lf` (or the end), and m_start past it.
    QByteArray takeLine(qsizetype lf);

    int m_fd;
    qint64 m_maxLineSize;
    QByteArray m_buffer;
    qsizetype m_start = 0;  // first unread byte of m_buffer
    bool m_atEnd = false;
    bool m_started = false;  // the start of the stream, and its mark, is behind
    QString m_error;
};

}  // namespace vorlane
