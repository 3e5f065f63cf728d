// The whole check's colours at once, against the highlights of the rows one
// at a time: random texts of pieces that touch every rule, both modes, the
// options on and off. Line breaks are CR LF, as the editor gives them.
#include "core/highlight/Highlight.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <vector>

namespace vorlane {

void PrintTo(const HLColorRange& r, std::ostream* os)
{
    *os << "{position " << r.position << ", length " << r.length << ", color " << static_cast<int>(r.color) << "}";
}

namespace {

using namespace Qt::StringLiterals;

// The suspects' ranges, then every row's numeral ranges, then every row's
// name ranges, each group in text order with every range once.
std::vector<HLColorRange> RowByRow(QStringView text, const LegendTable& legend, const SuspectTable& suspects,
                                   const CheckOptions& options)
{
    std::vector<HLColorRange> groups[3];
    for (const SuspectEntry& suspect : suspects) {
        for (const HLColorRange& r : SuspectHighlight(text, suspect.numeral, legend, options))
            groups[0].push_back(r);
    }
    for (int row = 0; row < legend.rowCount(); ++row) {
        for (const HLColorRange& r : LegendHighlight(text, legend, row, options))
            groups[r.color == HighlightColor::LegendNumeral ? 1 : 2].push_back(r);
    }
    std::vector<HLColorRange> out;
    for (std::vector<HLColorRange>& group : groups) {
        std::sort(group.begin(), group.end(), [](const HLColorRange& a, const HLColorRange& b) {
            return std::pair(a.position, a.length) < std::pair(b.position, b.length);
        });
        group.erase(std::unique(group.begin(), group.end()), group.end());
        out.insert(out.end(), group.begin(), group.end());
    }
    return out;
}

TEST(CheckHighlight, EqualsTheRowsOneAtATime)
{
    // The claims keyword last.
    static const QString pieces[] = {"1",
                                     "2",
                                     "12",
                                     "5",
                                     "2-1",
                                     "2- 1",
                                     "A",
                                     "[0001]",
                                     u"【1】"_s,
                                     u"图"_s,
                                     u"，"_s,
                                     "\r\n",
                                     u"具体实施方式\r\n"_s,
                                     u"机座"_s,
                                     u"横梁"_s,
                                     u"原始位置"_s,
                                     u"托架"_s,
                                     u"托"_s,
                                     u"架"_s,
                                     u"1."_s,
                                     u"𠀋"_s,
                                     ClaimsKeyword};
    LegendTable legend;
    legend.addRow({u"1"_s, u"机座"_s});
    legend.addRow({u"2"_s, u"托架"_s});
    legend.addRow({u"2-1"_s, u"横梁"_s});
    legend.addRow({u"A"_s, u"原始位置"_s});
    legend.addRow({u"12"_s, u"托."_s});       // a pattern
    legend.addRow({u"3"_s, u"机座"_s});       // the same name twice
    legend.addRow({u"4"_s, u"托架|横梁"_s});  // a pattern overlapping two literals
    legend.addRow({u"6"_s, u"底("_s});        // no valid pattern
    legend.addRow({u"2"_s, u" "_s});          // the same numeral twice, a blank name
    legend.addRow({u"B"_s, u"底("_s});        // a letter label after no valid pattern
    legend.addRow({u"7"_s, u"托"_s});         // one code unit, inside other names
    legend.addRow({u"8"_s, u"架托架"_s});     // overlaps itself in 「架托架托架」
    SuspectTable suspects;
    for (const char* numeral : {"5", "12", "0001"})
        suspects.addRow({QString::fromUtf8(numeral), 1, StatusIcon::Warning});

    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        // Odd seeds leave the claims keyword out: descriptions.
        std::uniform_int_distribution<int> piece(0,
                                                 static_cast<int>(std::size(pieces)) - 1 - static_cast<int>(seed % 2));
        QString text;
        for (int k = 0; k < 50; ++k)
            text.append(pieces[piece(random)]);
        for (const CheckOptions& options : {CheckOptions{}, CheckOptions::Strict()}) {
            SCOPED_TRACE(testing::Message()
                         << "seed " << seed << (options.isStrict() ? ", strict" : "") << ": " << text.toStdString());
            EXPECT_EQ(CheckHighlight(text, legend, suspects, options), RowByRow(text, legend, suspects, options));
        }
    }
}

TEST(CheckHighlight, NothingToColour)
{
    EXPECT_TRUE(CheckHighlight(u"", LegendTable(), SuspectTable(), CheckOptions{}).empty());
    LegendTable legend;
    legend.addRow({u"1"_s, u"机座"_s});
    EXPECT_TRUE(CheckHighlight(u"托架2", legend, SuspectTable(), CheckOptions{}).empty());
}

}  // namespace
}  // namespace vorlane
