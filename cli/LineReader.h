#pragma once

#include <QByteArray>
#include <QString>

namespace vorlane {

// Reads a byte stream (a file descriptor: a pipe, a file, a terminal) line by
// line with a bound on each line, so that a stream without line breaks costs
// no more memory than the bound. A line ends at LF; one CR before it is
// dropped. The last line needs no LF; an empty stream has no line.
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

    int m_fd;
    qint64 m_maxLineSize;
    QByteArray m_buffer;
    qsizetype m_start = 0;  // first unread byte of m_buffer
    bool m_atEnd = false;
    QString m_error;
};

}  // namespace vorlane
