// Input is read with a bound: never more than one byte past the limit.
#include "documents/BoundedRead.h"
#include "documents/DocumentReader.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace vorlane;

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
    QFile zero(u"/dev/zero"_s);
    ASSERT_TRUE(zero.open(QIODevice::ReadOnly));
    const BoundedBytes read = ReadBounded(zero, 3 * 1024);
    EXPECT_EQ(read.status, ReadStatus::TooLarge);
    EXPECT_EQ(read.message, u"larger than the limit of 3 KiB"_s);

    const DocumentRead document = ReadDocumentFile(u"/dev/zero"_s, ReadOptions{5000, {}});
    EXPECT_EQ(document.status, ReadStatus::TooLarge);
    EXPECT_EQ(document.message, u"larger than the limit of 5000 bytes"_s);
}

TEST(ReadFileBounded, LargeFilesAndUnreadablePaths)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"big.txt"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(64 * 1024, 'a'));
    }
    EXPECT_EQ(ReadFileBounded(path, 4 * 1024).status, ReadStatus::TooLarge);
    EXPECT_EQ(ReadFileBounded(path, 64 * 1024).bytes.size(), 64 * 1024);

    const BoundedBytes directory = ReadFileBounded(dir.path(), 100);
    EXPECT_EQ(directory.status, ReadStatus::CannotOpen);
    EXPECT_EQ(directory.message, u"it is a directory"_s);
    const BoundedBytes missing = ReadFileBounded(dir.filePath(u"missing"_s), 100);
    EXPECT_EQ(missing.status, ReadStatus::CannotOpen);
    EXPECT_EQ(missing.message, u"No such file or directory"_s);
}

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

TEST(ByteSizeText, LargestWholeUnit)
{
    EXPECT_EQ(ByteSizeText(DefaultMaxInputSize), u"256 MiB"_s);
    EXPECT_EQ(ByteSizeText(3 * 1024), u"3 KiB"_s);
    EXPECT_EQ(ByteSizeText(qint64(2) << 30), u"2 GiB"_s);
    EXPECT_EQ(ByteSizeText(1500), u"1500 bytes"_s);
}

}  // namespace
