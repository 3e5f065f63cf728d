// Input is read with a bound: never more than one byte past the limit.
#include "documents/BoundedRead.h"
#include "documents/DocumentReader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;
using namespace vorlane;

// ReadBounded reads at most limit + 1 bytes. For the 1000-byte buffer, limit 999 reads 1000 bytes,
// which is limit + 1, so the result is TooLarge, with no bytes and the position at 1000. A limit
// equal to the size or above it, even 2^40, returns everything.
TEST(ReadBounded, StopsOneBytePastTheLimit)
{
    QByteArray data(1000, 'x');
    for (const qint64 limit : {qint64(999), qint64(1000), qint64(1001), qint64(1) << 40}) {
        QBuffer buffer(&data);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        const BoundedBytes read = ReadBounded(buffer, limit);
        if (limit < 1000) {
            EXPECT_EQ(read.status, ReadStatus::TooLarge) << limit;
            EXPECT_TRUE(read.bytes.isEmpty());
            EXPECT_EQ(buffer.pos(), limit + 1) << "read past the bound";
        } else {
            EXPECT_EQ(read.status, ReadStatus::Ok) << limit;
            EXPECT_EQ(read.bytes, data);
        }
    }
}

TEST(ReadBounded, EndlessDeviceIsRefused)
{
    // /dev/zero never reaches an end, so only the bound stops the read.
    QFile zero(u"/dev/zero"_s);
    ASSERT_TRUE(zero.open(QIODevice::ReadOnly));
    const BoundedBytes read = ReadBounded(zero, 3 * 1024);
    EXPECT_EQ(read.status, ReadStatus::TooLarge);
    // The limit is shown in whole units where it divides evenly: 3 × 1024 is shown as "3 KiB", and
    // 5000 below as "5000 bytes".
    EXPECT_EQ(read.message, u"larger than the limit of 3 KiB"_s);

    ReadOptions options;
    options.limits = InputLimits::AllAt(5000);
    // Streams must be let in explicitly, or the device would be refused before it is read.
    options.files = FileKinds::AlsoStreams;
    const DocumentRead document = ReadDocumentFile(u"/dev/zero"_s, options);
    EXPECT_EQ(document.status, ReadStatus::TooLarge);
    EXPECT_EQ(document.message, u"larger than the limit of 5000 bytes"_s);
}

// A file of `size` bytes in `dir`.
QString FileOf(const QTemporaryDir& dir, const QString& name, qsizetype size)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The QFile is closed when it goes out of scope, so the bytes are on disk before the caller
    // uses the path.
    file.write(QByteArray(size, 'a'));
    return path;
}

TEST(ReadFileBounded, LargeFilesAndUnreadablePaths)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = FileOf(dir, u"big.txt"_s, 64 * 1024);
    // A limit equal to the file size is accepted. A limit below it is refused.
    EXPECT_EQ(ReadFileBounded(path, 4 * 1024).status, ReadStatus::TooLarge);
    EXPECT_EQ(ReadFileBounded(path, 64 * 1024).bytes.size(), 64 * 1024);

    const BoundedBytes directory = ReadFileBounded(dir.path(), 100);
    EXPECT_EQ(directory.status, ReadStatus::CannotOpen);
    EXPECT_EQ(directory.message, u"it is a directory"_s);
    const BoundedBytes missing = ReadFileBounded(dir.filePath(u"missing"_s), 100);
    EXPECT_EQ(missing.status, ReadStatus::CannotOpen);
    // A missing path reports the system's error text.
    EXPECT_EQ(missing.message, u"No such file or directory"_s);
}

// Reads `path` on another thread; a read that would hang is released by
// opening the pipe for writing, and fails the test.
BoundedBytes ReadPromptly(const QString& path, FileKinds kinds)
{
    // The lambda holds `path` by reference, which is sound because get() below waits for the
    // thread to end.
    std::future<BoundedBytes> read = std::async(std::launch::async, [&] { return ReadFileBounded(path, 1000, kinds); });
    if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "opening " << path.toStdString() << " waits for a writer";
        // Opening a FIFO for reading blocks until a writer opens it. This non-blocking open for
        // writing releases the reader, and the close then gives it end of file.
        const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    // get() waits for the read, so a released read still returns its result.
    return read.get();
}

TEST(ReadFileBounded, NamedPipesAndDevicesNeverHoldTheCaller)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The pipe gets a ".json" name so that the check depends on the file's kind, not on its name.
    const QString fifo = dir.filePath(u"state.json"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // Regular files only: refused at once.
    for (const QString& path : {fifo, u"/dev/zero"_s}) {
        const BoundedBytes read = ReadPromptly(path, FileKinds::Regular);
        EXPECT_EQ(read.status, ReadStatus::CannotOpen) << path.toStdString();
        EXPECT_EQ(read.message, u"not a regular file (a named pipe, a device or a socket)"_s);
    }
    // Streams too: a pipe no one writes to is empty, a device is read.
    const BoundedBytes empty = ReadPromptly(fifo, FileKinds::AlsoStreams);
    EXPECT_EQ(empty.status, ReadStatus::Ok);
    EXPECT_TRUE(empty.bytes.isEmpty());
    EXPECT_EQ(ReadPromptly(u"/dev/zero"_s, FileKinds::AlsoStreams).status, ReadStatus::TooLarge);
    // A document opens the same way.
    EXPECT_EQ(ReadDocumentFile(fifo).status, ReadStatus::CannotOpen);
}

TEST(ReadFileBounded, AdmitsTheBytesItHolds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = FileOf(dir, u"text.txt"_s, 300'000);
    QList<qint64> admitted;
    const BoundedBytes read =
        ReadFileBounded(path, 1 << 20, FileKinds::Regular, [&](qint64 bytes) { admitted.append(bytes); });
    ASSERT_EQ(read.bytes.size(), 300'000);
    // A regular file is admitted whole before it is read, and no more.
    EXPECT_EQ(admitted, QList<qint64>{300'000});

    // A stream as it comes, never a piece more than is held.
    qint64 total = 0;
    const BoundedBytes zero = ReadFileBounded(u"/dev/zero"_s, 200'000, FileKinds::AlsoStreams, [&](qint64 bytes) {
        EXPECT_GT(bytes, 0);
        total += bytes;
    });
    EXPECT_EQ(zero.status, ReadStatus::TooLarge);
    // Over a stream, the pieces add up to exactly limit + 1: here 200,000 + 1.
    EXPECT_EQ(total, 200'001);

    // A Word document: its file, then its text part as it unpacks.
    const QString docx = QStringLiteral(VORLANE_TEST_DATA "/documents/table-and-changes.docx");
    ReadOptions options;
    qint64 taken = 0;
    options.admit = [&](qint64 bytes) { taken += bytes; };
    ASSERT_TRUE(ReadDocumentFile(docx, options).ok());
    // More is admitted than the file's size because the unpacked text part is counted as well as
    // the file.
    EXPECT_GT(taken, QFileInfo(docx).size());
}

// Decimal digits with an optional K, M or G, upper or lower case, optionally followed by "B" or
// "iB". Each step is a factor of 1024. 8589934591G is (2^33 − 1) × 2^30, which is 2^63 − 2^30 and
// fits. One more overflows. Zero, an empty text, a bare suffix, a sign, a fraction, T, a leading
// space and full-width digits are all rejected.
TEST(ParseByteSize, PlainBytesAndBinarySuffixes)
{
    struct Case {
        QString text;
        std::optional<qint64> bytes;
    };
    const Case cases[] = {
        {u"1"_s, 1},
        {u"4096"_s, 4096},
        {u"3K"_s, 3 * 1024},
        {u"3kib"_s, 3 * 1024},
        {u"256M"_s, qint64(256) << 20},
        {u"256MB"_s, qint64(256) << 20},
        {u"2G"_s, qint64(2) << 30},
        {u"8589934591G"_s, qint64(8589934591) << 30},
        {u"8589934592G"_s, std::nullopt},  // past 2^63 - 1
        {u"0"_s, std::nullopt},
        {u""_s, std::nullopt},
        {u"M"_s, std::nullopt},
        {u"-1"_s, std::nullopt},
        {u"1.5M"_s, std::nullopt},
        {u"12T"_s, std::nullopt},
        {u" 12"_s, std::nullopt},
        {u"１２"_s, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseByteSize(c.text), c.bytes) << c.text.toStdString();
}

// 1500 is not a multiple of 1024, so it is shown in bytes.
TEST(ByteSizeText, LargestWholeUnit)
{
    EXPECT_EQ(ByteSizeText(DefaultMaxInputSize), u"256 MiB"_s);
    EXPECT_EQ(ByteSizeText(3 * 1024), u"3 KiB"_s);
    EXPECT_EQ(ByteSizeText(qint64(2) << 30), u"2 GiB"_s);
    EXPECT_EQ(ByteSizeText(1500), u"1500 bytes"_s);
}

}  // namespace
