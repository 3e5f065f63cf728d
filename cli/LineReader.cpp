#include "cli/LineReader.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace vorlane {

namespace {

constexpr qsizetype Chunk = qsizetype{1} << 18;

// Room after each line, for parsers that read a few bytes past the end
// (simdjson needs 64) and would otherwise copy the line.
constexpr qsizetype Padding = 64;

}  // namespace

LineReader::LineReader(int fd, qint64 maxLineSize) : m_fd(fd), m_maxLineSize(maxLineSize) {}

bool LineReader::fill()
{
    if (m_atEnd || !m_error.isEmpty())
        return false;
    // Drop what was read once it is most of the buffer.
    if (m_start > 0 && m_start >= m_buffer.size() / 2) {
        m_buffer.remove(0, m_start);
        m_start = 0;
    }
    const qsizetype before = m_buffer.size();
    m_buffer.resize(before + Chunk);
    ssize_t got = 0;
    do {
        got = ::read(m_fd, m_buffer.data() + before, static_cast<size_t>(Chunk));
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        m_buffer.resize(before);
        return false;
    }
    m_buffer.resize(before + static_cast<qsizetype>(got));
    if (got == 0) {
        m_atEnd = true;
        return false;
    }
    return true;
}

void LineReader::start()
{
    m_started = true;
    // Reads only while what came so far could be the start of a mark, so
    // that a first line of two bytes is not kept waiting for a third.
    const QByteArrayView mark("\xEF\xBB\xBF");
    for (;;) {
        const QByteArrayView head = QByteArrayView(m_buffer).sliced(m_start);
        if (head.startsWith(mark)) {
            m_start += mark.size();
            return;
        }
        if (head.size() >= mark.size() || !mark.startsWith(head) || !fill())
            return;
    }
}

QByteArray LineReader::takeLine(qsizetype lf)
{
    const qsizetype end = lf < 0 ? m_buffer.size() : lf;
    qsizetype length = end - m_start;
    if (length > 0 && m_buffer[end - 1] == '\r')
        --length;
    QByteArray line;
    if (length < Chunk) {
        line.reserve(length + Padding);
        line.append(m_buffer.constData() + m_start, length);
        m_start = lf < 0 ? m_buffer.size() : lf + 1;
        return line;
    }
    // A long line keeps the buffer it was read into; what follows it moves.
    const qsizetype from = m_start;
    line = std::move(m_buffer);
    m_buffer = lf < 0 ? QByteArray() : line.sliced(lf + 1);
    m_start = 0;
    line.truncate(from + length);
    line.remove(0, from);
    if (line.capacity() < line.size() + Padding)
        line.reserve(line.size() + Padding);
    return line;
}

LineReader::Result LineReader::next()
{
    if (!m_started)
        start();
    bool skipping = false;   // inside a line already known to be too long
    qsizetype searched = 0;  // bytes after m_start known to hold no LF
    for (;;) {
        const qsizetype lf = m_buffer.indexOf('\n', m_start + searched);
        if (lf >= 0) {
            if (skipping || lf - m_start > m_maxLineSize + 1) {
                m_start = lf + 1;
                return {Status::TooLong, {}, {}};
            }
            QByteArray line = takeLine(lf);
            if (line.size() > m_maxLineSize)
                return {Status::TooLong, {}, {}};
            return {Status::Line, std::move(line), {}};
        }
        // No LF yet: a line that cannot fit is dropped as it streams past.
        if (skipping || m_buffer.size() - m_start > m_maxLineSize + 1) {
            skipping = true;
            m_buffer.clear();
            m_start = 0;
        }
        searched = m_buffer.size() - m_start;
        if (!fill()) {
            if (!m_error.isEmpty())
                return {Status::Failed, {}, m_error};
            if (skipping) {
                m_buffer.clear();
                m_start = 0;
                return {Status::TooLong, {}, {}};
            }
            if (m_start < m_buffer.size()) {
                QByteArray line = takeLine(-1);
                m_buffer.clear();
                m_start = 0;
                if (line.size() > m_maxLineSize)
                    return {Status::TooLong, {}, {}};
                return {Status::Line, std::move(line), {}};
            }
            return {Status::End, {}, {}};
        }
    }
}

}  // namespace vorlane
