// The example texts shipped in examples/ describe one device; they must stay
// consistent with each other and in the forms the program reads.
#include "core/text/DocumentText.h"
#include "core/text/Normalize.h"
#include "core/text/TextOps.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <map>
#include <set>

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace vorlane;

namespace {

// Builds the path from the VORLANE_EXAMPLES directory. If the file cannot be opened it records a
// non-fatal failure and returns an empty string, so the calling test still runs its own checks
// against empty text.
QString ReadExample(const char* name)
{
    QFile file(QStringLiteral(VORLANE_EXAMPLES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << name;
        return {};
    }
    const QByteArray bytes = file.readAll();
    const QString text = QString::fromUtf8(bytes);
    // Decoding replaces invalid UTF-8 sequences, so re-encoding gives back the same bytes only
    // when the file was valid UTF-8.
    EXPECT_EQ(text.toUtf8(), bytes) << name << " is not UTF-8";
    EXPECT_FALSE(text.startsWith(QChar(0xFEFF))) << name << " starts with a byte order mark";
    // Every line break is CR LF.
    EXPECT_EQ(text.count(u'\r'), text.count(QStringLiteral("\r\n"))) << name;
    // Together with the check above, every CR and every LF must belong to a CR LF pair. A lone CR
    // or a lone LF makes its count larger than the pair count.
    EXPECT_EQ(text.count(u'\n'), text.count(QStringLiteral("\r\n"))) << name;
    return text;
}

// Legend numeral → name, from 「1、底座；2、支架；…。」.
std::map<QString, QString> Legend()
{
    // The trailing 。 is checked and then chopped off before splitting on ；, so the last entry does
    // not keep it. For example, 「1、底座；2、支架。」 gives {"1": "底座", "2": "支架"}. A repeated numeral
    // keeps the later name.
    const QString text = Trim(ReadExample("legend.txt"));
    EXPECT_TRUE(text.endsWith(u'。'));
    std::map<QString, QString> out;
    for (const QString& entry : text.chopped(1).split(u'；')) {
        const qsizetype comma = entry.indexOf(u'、');
        EXPECT_GT(comma, 0) << entry.toStdString();
        out[entry.first(comma)] = entry.sliced(comma + 1);
    }
    return out;
}

// Collects the distinct numeral texts that ScanNumerals finds. With skipFigures set, matches for
// which IsFigureNumber reports a figure number at the match index are left out.
std::set<QString> Numerals(QStringView text, bool skipFigures)
{
    std::set<QString> out;
    for (const Match& m : ScanNumerals(text)) {
        if (!(skipFigures && IsFigureNumber(text, m.index)))
            out.insert(text.mid(m.offset(), m.length).toString());
    }
    return out;
}

std::set<QString> Keys(const std::map<QString, QString>& legend)
{
    std::set<QString> out;
    for (const auto& [numeral, name] : legend)
        out.insert(numeral);
    return out;
}

TEST(Examples, ClaimsAreNumberedClaimsUsingEveryLegendNumeral)
{
    const QString text = ReadExample("claims.txt");
    // Normalizing the file must give exactly its trimmed form, so pasting the file changes nothing
    // but outer whitespace.
    EXPECT_EQ(NormalizeText(text), Trim(text)) << "pasting would change the claims";
    EXPECT_EQ(DocumentModeOf(text), DocumentMode::Claims);
    const QStringList lines = SplitLines(Trim(text));
    ASSERT_GE(lines.size(), 3);
    // Three to six claims keep the example short while still giving dependent claims.
    ASSERT_LE(lines.size(), 6);
    std::set<QString> used;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QString& line = lines[k];
        // Line k must start with its claim number. For example, the second line, k = 1, must start
        // with "2.".
        EXPECT_TRUE(line.startsWith(QString::number(k + 1) + u'.')) << line.toStdString();
        EXPECT_TRUE(line.endsWith(u'。')) << line.toStdString();
        EXPECT_EQ(line.count(u'。'), 1) << line.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral("其特征在于，"))) << line.toStdString();
        if (k == 0) {
            EXPECT_TRUE(line.startsWith(QStringLiteral("1.一种"))) << line.toStdString();
        } else {
            EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("^\\d+\\.根据权利要求[0-9或和至]+所述的"))))
                << line.toStdString();
        }
        // In the body every numeral stands in full-width brackets.
        const QStringView body = ClaimLineBody(line);
        for (const Match& m : ScanNumerals(body)) {
            // The character just before each numeral and the character just after it must be the
            // full-width brackets. The offsets index into the body, not into the whole line.
            EXPECT_EQ(body.mid(m.offset() - 1, 1), u"（") << line.toStdString();
            EXPECT_EQ(body.mid(m.end(), 1), u"）") << line.toStdString();
        }
        used.merge(Numerals(body, false));
    }
    // The set of numerals used must equal the legend's numerals exactly. A numeral missing from
    // the legend fails, and so does a legend numeral no claim uses.
    EXPECT_EQ(used, Keys(Legend()));
}

TEST(Examples, DescriptionUsesEveryLegendNumeralAfterItsName)
{
    const QString text = ReadExample("description.txt");
    EXPECT_EQ(NormalizeText(text), Trim(text)) << "pasting would change the description";
    EXPECT_EQ(DocumentModeOf(text), DocumentMode::Description);
    EXPECT_TRUE(text.contains(QStringLiteral("如图1所示")));
    const std::map<QString, QString> legend = Legend();
    // Figure numbers are skipped here, so the "如图1所示" checked above does not count as a use of
    // legend numeral 1.
    EXPECT_EQ(Numerals(text, true), Keys(legend));
    for (const auto& [numeral, name] : legend) {
        // Each name occurs, and always with its numeral right after it.
        EXPECT_GT(text.count(name), 0) << name.toStdString();
        // The two counts are equal only when every occurrence of the name is immediately followed
        // by its numeral.
        EXPECT_EQ(text.count(name), text.count(name + numeral)) << name.toStdString();
    }
}

}  // namespace
