#include "documents/BoundedRead.h"

#include <QFile>
#include <QFileInfo>

#include <limits>
#include <new>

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

BoundedBytes ReadBounded(QIODevice& device, qint64 limit)
{
    BoundedBytes read;
    constexpr qint64 Chunk = 1 << 16;
    const qint64 cap = limit < std::numeric_limits<qint64>::max() ? limit + 1 : limit;
    try {
        for (;;) {
            const qint64 wanted = std::min(Chunk, cap - read.bytes.size());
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
            read.bytes.truncate(before + got);
            if (got == 0 && (device.atEnd() || !device.waitForReadyRead(-1)))
                break;
        }
        read.bytes.squeeze();
    } catch (const std::bad_alloc&) {
        const qint64 got = read.bytes.size();
        read = {};
        return Failure(ReadStatus::TooLarge, QStringLiteral("not enough memory to read it (%1 read, limit %2)")
                                                 .arg(ByteSizeText(got), ByteSizeText(limit)));
    }
    return read;
}

BoundedBytes ReadFileBounded(const QString& path, qint64 limit)
{
    const QFileInfo info(path);
    if (info.isDir())
        return Failure(ReadStatus::CannotOpen, QStringLiteral("it is a directory"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Failure(ReadStatus::CannotOpen, file.errorString());
    // Devices and pipes report no size; only a regular file's size counts.
    if (!file.isSequential() && file.size() > limit)
        return TooLarge(limit);
    return ReadBounded(file, limit);
}

QString ByteSizeText(qint64 bytes)
{
    constexpr struct {
        qint64 factor;
        const char* unit;
    } units[] = {{qint64(1) << 30, "GiB"}, {qint64(1) << 20, "MiB"}, {qint64(1) << 10, "KiB"}};
    for (const auto& u : units) {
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
    if (number > (std::numeric_limits<qint64>::max() >> shift))
        return std::nullopt;
    return number << shift;
}

}  // namespace vorlane
