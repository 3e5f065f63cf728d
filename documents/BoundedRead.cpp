/*
 * Reads a file or stream into memory under a hard byte limit, and formats and parses the byte
 * sizes that messages and options use. ReadFileBounded opens the path without blocking and refuses
 * directories and, unless allowed, anything but a regular file. It checks a regular file's size
 * first, then hands a QFile on the descriptor to ReadBounded, which reads 64 KiB pieces until the
 * input ends or one byte past the limit is held. Failures come back as a status and message;
 * running out of memory is reported as TooLarge.
 */
#include "documents/BoundedRead.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorlane {

namespace {

BoundedBytes Failure(ReadStatus status, const QString& message)
{
    BoundedBytes read;
    read.status = status;
    read.message = message;
    return read;
}

BoundedBytes TooLarge(qint64 limit)
{
    return Failure(ReadStatus::TooLarge, QStringLiteral("larger than the limit of %1").arg(ByteSizeText(limit)));
}

}  // namespace

BoundedBytes ReadBounded(QIODevice& device, qint64 limit, const InputAdmission& admit, qint64 expectedSize)
{
    BoundedBytes read;
    constexpr qint64 Chunk = 1 << 16;
    // One byte more than the limit is read, to tell an input of exactly the limit from a larger
    // one. At the largest qint64 the +1 would overflow, so the cap stays. Example: limit 100 gives
    // cap 101.
    const qint64 cap = limit < std::numeric_limits<qint64>::max() ? limit + 1 : limit;
    try {
        qint64 admitted = 0;
        if (expectedSize >= 0) {
            // Room for the file and the read that finds its end, taken once.
            read.bytes.reserve(std::min(expectedSize + Chunk, cap));
            // What the file later yields up to this count is not reported again; only growth past
            // it goes to admit.
            admitted = std::min(expectedSize, cap);
            if (admit)
                admit(admitted);
        }
        for (;;) {
            const qint64 wanted = std::min(Chunk, cap - read.bytes.size());
            // Reached only once cap bytes are held. With limit 100, a 100-byte file reads 100
            // bytes and then an empty read. A 101-byte input fills the cap and lands here.
            if (wanted <= 0)
                return TooLarge(limit);
            const qsizetype before = read.bytes.size();
            // Doubling keeps the copies linear in the size read.
            if (read.bytes.capacity() < before + wanted)
                read.bytes.reserve(std::max<qsizetype>(before + wanted, 2 * read.bytes.capacity()));
            read.bytes.resize(before + wanted);
            const qint64 got = device.read(read.bytes.data() + before, wanted);
            if (got < 0)
                return Failure(ReadStatus::CannotOpen, device.errorString());
            // Drops the part of the resized buffer that the read did not fill.
            read.bytes.truncate(before + got);
            if (before + got > admitted) {
                if (admit)
                    admit(before + got - admitted);
                admitted = before + got;
            }
            // An empty read ends the input when the device is at its end or no more data can be
            // awaited; otherwise it waits without a timeout and reads again.
            if (got == 0 && (device.atEnd() || !device.waitForReadyRead(-1)))
                break;
        }
        read.bytes.squeeze();
    } catch (const std::bad_alloc&) {
        const qint64 got = read.bytes.size();
        // The partial buffer is released before the message is built.
        read = {};
        return Failure(ReadStatus::TooLarge, QStringLiteral("not enough memory to read it (%1 read, limit %2)")
                                                 .arg(ByteSizeText(got), ByteSizeText(limit)));
    }
    return read;
}

BoundedBytes ReadFileBounded(const QString& path, qint64 limit, FileKinds kinds, const InputAdmission& admit)
{
    // Without O_NONBLOCK, opening a named pipe waits for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return Failure(ReadStatus::CannotOpen, QString::fromLocal8Bit(std::strerror(errno)));
    QFile file;
    // With AutoCloseHandle the QFile owns the descriptor once open succeeds; before that it has to
    // be closed here.
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Failure(ReadStatus::CannotOpen, file.errorString());
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return Failure(ReadStatus::CannotOpen, QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISDIR(status.st_mode))
        return Failure(ReadStatus::CannotOpen, QStringLiteral("it is a directory"));
    const bool regular = S_ISREG(status.st_mode);
    if (!regular && kinds == FileKinds::Regular)
        return Failure(ReadStatus::CannotOpen,
                       QStringLiteral("not a regular file (a named pipe, a device or a socket)"));
    // Reading a stream waits for its data.
    if (const int flags = ::fcntl(fd, F_GETFL); flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1)
        return Failure(ReadStatus::CannotOpen, QString::fromLocal8Bit(std::strerror(errno)));
    // Devices and pipes report no size; only a regular file's size counts.
    if (regular && status.st_size > limit)
        return TooLarge(limit);
    return ReadBounded(file, limit, admit, regular ? qint64(status.st_size) : -1);
}

QString ByteSizeText(qint64 bytes)
{
    constexpr struct {
        qint64 factor;
        const char* unit;
    } Units[] = {{qint64(1) << 30, "GiB"}, {qint64(1) << 20, "MiB"}, {qint64(1) << 10, "KiB"}};
    for (const auto& u : Units) {
        // Takes the largest unit that divides the size exactly: 268435456 gives "256 MiB", but
        // 1536 is not a whole KiB and stays "1536 bytes".
        if (bytes >= u.factor && bytes % u.factor == 0)
            return QStringLiteral("%1 %2").arg(bytes / u.factor).arg(QLatin1StringView(u.unit));
    }
    return QStringLiteral("%1 bytes").arg(bytes);
}

std::optional<qint64> ParseByteSize(const QString& text)
{
    qsizetype digits = 0;
    while (digits < text.size() && text[digits] >= u'0' && text[digits] <= u'9')
        ++digits;
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    // Only leading ASCII digits are taken, so a sign or leading space is refused; a digit string
    // too long for qint64 fails toLongLong.
    const qint64 number = text.first(digits).toLongLong(&ok);
    if (!ok || number == 0)
        return std::nullopt;
    const QString suffix = text.sliced(digits).toUpper();
    int shift = 0;
    if (suffix.isEmpty() || suffix == u"B")
        shift = 0;
    else if (suffix == u"K" || suffix == u"KB" || suffix == u"KIB")
        shift = 10;
    else if (suffix == u"M" || suffix == u"MB" || suffix == u"MIB")
        shift = 20;
    else if (suffix == u"G" || suffix == u"GB" || suffix == u"GIB")
        shift = 30;
    else
        return std::nullopt;
    // Shifting a larger number would overflow. Example: "512K" has 3 digits and shift 10, giving
    // 524288.
    if (number > (std::numeric_limits<qint64>::max() >> shift))
        return std::nullopt;
    return number << shift;
}

}  // namespace vorlane
