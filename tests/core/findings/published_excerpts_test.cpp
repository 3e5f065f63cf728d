// Short excerpts of published Chinese patent documents, conversion
// artefacts kept, with the findings a patent attorney expects of them.
#include "core/findings/FindingsTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace vorlane;

namespace {

QString ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

class PublishedExcerptTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PublishedExcerptTest, GivesTheExpectedFindings)
{
    const QString dir = QStringLiteral(VORLANE_TEST_DATA "/findings/") + QString::fromStdString(GetParam());
    ASSERT_TRUE(QFile::exists(dir + QStringLiteral("/text.txt"))) << GetParam();
    const QString text = ReadFile(dir + QStringLiteral("/text.txt"));
    const QString legend = ReadFile(dir + QStringLiteral("/legend.txt")).trimmed();
    std::vector<std::string> expected;
    for (const QString& line : ReadFile(dir + QStringLiteral("/expected.txt")).split(u'\n', Qt::SkipEmptyParts))
        expected.push_back(line.toStdString());
    EXPECT_EQ(test::Summaries(text, legend), expected);
}

// Every folder of tests/data/findings: text.txt, legend.txt when the
// document has one (the program's format), expected.txt with one Summary a
// line.
std::vector<std::string> Excerpts()
{
    std::vector<std::string> out;
    for (const QString& dir :
         QDir(QStringLiteral(VORLANE_TEST_DATA "/findings")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        out.push_back(dir.toStdString());
    return out;
}

INSTANTIATE_TEST_SUITE_P(Excerpts, PublishedExcerptTest, ::testing::ValuesIn(Excerpts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 c = c == '-' ? '_' : c;
                             return name;
                         });

}  // namespace
