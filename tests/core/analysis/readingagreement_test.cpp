// One reading of the text: on generated descriptions that write their
// labels with every dash and every blank of a conversion, names with
// letters, names inside longer names and names wrapped over a line, beside
// quantities and figure lists, the check's counts, the highlighted ranges
// and the findings' places agree on every label with what was written.
#include "core/analysis/Analysis.h"
#include "core/text/DocumentText.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

using namespace vorlane;
using namespace Qt::StringLiterals;

namespace {

// Names that hold each other, hold letters, and take a line-wrap blank.
const QString Names[] = {u"底座"_s,       u"底座板"_s, u"支架"_s,        u"横梁"_s,   u"传感部件"_s,
                         u"MEMS传感器"_s, u"LED灯"_s,  u"T形槽"_s,       u"加速计"_s, u"足基座"_s,
                         u"足基座总成"_s, u"侧门"_s,   u"主MEMS传感器"_s};
// Every dash a conversion may write inside a compound numeral; Generate puts one of these in place
// of the plain '-' of a row's numeral.
const QString Dashes[] = {"-",         u"\u2010"_s, u"\u2011"_s, u"\u2012"_s, u"\u2013"_s,
                          u"\u2014"_s, u"\u2212"_s, u"\uFE63"_s, u"\uFF0D"_s};
// After that dash the generated label has nothing, an ASCII space or an ideographic space, so
// "12-3" may be written as "12", a dash, a blank and "3".
const QString BlanksAfterDash[] = {QString(), " ", u"\u3000"_s};
const QString LineWraps[] = {" ", u"\u3000"_s};
// Between mentions; none holds a name or a sign, and each ends where a
// name may start.
const QString Fillers[] = {u"上设有"_s,     u"固定在"_s,           u"，"_s,
                           u"与"_s,         u"。如图5和6所示，"_s, u"中加入0.5L水的"_s,
                           u"转动30度，"_s, u"的厚0.25mm的"_s,     u"。[0012] 参见图2，"_s,
                           u"采用M8的"_s,   u"，共计3个的"_s};

// One legend row. The numeral keeps the plain '-', whatever dash the text writes.
struct Row {
    QString numeral;  // canonical
    QString name;
};

// One written mention. All offsets index doc.text, and the label follows the name with nothing
// between them, so nameEnd is also where the label starts. labelRow and nameRow differ only when a
// slip was written.
struct Written {
    qsizetype nameBegin = 0;
    qsizetype nameEnd = 0;  // the label starts here
    qsizetype labelEnd = 0;
    int labelRow = 0;  // the row whose label is written
    int nameRow = 0;   // the row whose name is written
};

// rows become the legend, text is what is analysed, and mentions is the expected answer that the
// counts, ranges and findings are checked against.
struct Document {
    std::vector<Row> rows;
    QString text;
    std::vector<Written> mentions;
};

// True when either string contains the other, as with 底座 and 底座板. Generate uses it to skip a slip
// whose name could also be read as the label row's own name.
bool Holds(const QString& a, const QString& b)
{
    return a.contains(b) || b.contains(a);
}

Document Generate(std::mt19937& random)
{
    Document doc;
    std::vector<QString> names(std::begin(Names), std::end(Names));
    std::shuffle(names.begin(), names.end(), random);
    // Between 3 and all of the names are kept. Each one gets a distinct number from 1 to 40 from
    // the shuffled digits, so no two rows share a numeral.
    names.resize(std::uniform_int_distribution<size_t>(3, names.size())(random));
    std::vector<int> digits(40);
    for (int k = 0; k < 40; ++k)
        digits[static_cast<size_t>(k)] = k + 1;
    std::shuffle(digits.begin(), digits.end(), random);
    for (size_t k = 0; k < names.size(); ++k) {
        QString numeral = QString::number(digits[k]);
        // One row in three gets a "-k" suffix, making a compound numeral such as "17-4".
        if (std::uniform_int_distribution<int>(0, 2)(random) == 0)
            numeral += u'-' + QString::number(std::uniform_int_distribution<int>(1, 9)(random));
        doc.rows.push_back({numeral, names[k]});
    }
    const auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    const int mentions = std::uniform_int_distribution<int>(5, 40)(random);
    doc.text = u"具体实施方式\r\n"_s;
    for (int m = 0; m < mentions; ++m) {
        Written w;
        w.labelRow = static_cast<int>(pick(doc.rows.size()));
        w.nameRow = w.labelRow;
        // Now and then another row's name: a slip the findings must report.
        if (std::uniform_int_distribution<int>(0, 5)(random) == 0) {
            const int other = static_cast<int>(pick(doc.rows.size()));
            if (!Holds(doc.rows[static_cast<size_t>(other)].name, doc.rows[static_cast<size_t>(w.labelRow)].name))
                w.nameRow = other;
        }
        QString name = doc.rows[static_cast<size_t>(w.nameRow)].name;
        // A line-wrap blank between two ideographs of the name.
        if (std::uniform_int_distribution<int>(0, 3)(random) == 0) {
            for (qsizetype i = 1; i < name.size(); ++i) {
                if (name[i - 1].unicode() > 0x2E80 && name[i].unicode() > 0x2E80) {
                    name.insert(i, LineWraps[pick(std::size(LineWraps))]);
                    break;
                }
            }
        }
        QString label = doc.rows[static_cast<size_t>(w.labelRow)].numeral;
        if (const qsizetype dash = label.indexOf(u'-'); dash >= 0)
            label = label.first(dash) + Dashes[pick(std::size(Dashes))]
                    + BlanksAfterDash[pick(std::size(BlanksAfterDash))] + label.sliced(dash + 1);
        // The offsets are taken before and after each append. Because the filler comes after the
        // label, the next name starts where the filler ends.
        w.nameBegin = doc.text.size();
        doc.text += name;
        w.nameEnd = doc.text.size();
        doc.text += label;
        w.labelEnd = doc.text.size();
        doc.text += Fillers[pick(std::size(Fillers))];
        doc.mentions.push_back(w);
    }
    return doc;
}

// Keeps the ranges of one colour as sorted half-open pairs. ToTextIndex's result minus one is used
// as the offset, the same shift the findings' places get below.
std::vector<std::pair<qsizetype, qsizetype>> Ranges(QStringView text, const std::vector<HLColorRange>& ranges,
                                                    HighlightColor color)
{
    std::vector<std::pair<qsizetype, qsizetype>> out;
    for (const HLColorRange& r : ranges) {
        if (r.color == color) {
            const TextIndex begin = ToTextIndex(text, r.position);
            out.emplace_back(begin - 1, begin - 1 + r.length);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ReadingAgreement, CountsRangesAndFindingsAgreeOnEveryLabel)
{
    // Each seed regenerates the same document, and the trace prints the seed and the text when an
    // expectation fails.
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::mt19937 random(seed);
        const Document doc = Generate(random);
        SCOPED_TRACE(testing::Message() << "seed " << seed << " text " << doc.text.toStdString());
        LegendTable legend;
        for (const Row& row : doc.rows)
            legend.addRow(LegendEntry{row.numeral, row.name});
        const Analysis analysis = Analyse(doc.text, legend, AnalysisOptions{});
        ASSERT_TRUE(analysis.checked());
        // Every written label is some row's numeral, so nothing is left over as a suspect.
        EXPECT_TRUE(analysis.suspects.isEmpty());

        std::set<std::pair<qsizetype, qsizetype>> wrongPlaces;
        for (int r = 0; r < legend.rowCount(); ++r) {
            std::vector<std::pair<qsizetype, qsizetype>> labels;
            std::vector<std::pair<qsizetype, qsizetype>> names;
            // Mentions are pushed in text order, so labels and names are already sorted as Ranges
            // returns them. A slip's span runs from the start of its name to the end of its label.
            for (const Written& w : doc.mentions) {
                if (w.labelRow == r)
                    labels.emplace_back(w.nameEnd, w.labelEnd);
                if (w.nameRow == r)
                    names.emplace_back(w.nameBegin, w.nameEnd);
                if (w.labelRow == r && w.nameRow != r)
                    wrongPlaces.emplace(w.nameBegin, w.labelEnd);
            }
            const LegendEntry& row = analysis.legend.row(r);
            EXPECT_EQ(row.numeralCount, static_cast<int>(labels.size())) << "row " << r;
            EXPECT_EQ(row.nameCount, static_cast<int>(names.size())) << "row " << r;
            const std::vector<HLColorRange> ranges = AnalysisLegendHighlight(doc.text, analysis, r);
            EXPECT_EQ(Ranges(doc.text, ranges, HighlightColor::LegendNumeral), labels) << "row " << r;
            EXPECT_EQ(Ranges(doc.text, ranges, HighlightColor::LegendName), names) << "row " << r;
        }

        std::set<std::pair<qsizetype, qsizetype>> found;
        for (const Finding& f : analysis.findings.findings) {
            // Slips are the only fault written, so every finding must be a wrong name, and its
            // places must be exactly the slip spans.
            EXPECT_EQ(f.kind, FindingKind::WrongName) << f.message.toStdString();
            for (const FindingPlace& p : f.places)
                found.emplace(p.index - 1, p.index - 1 + p.length);
        }
        EXPECT_EQ(found, wrongPlaces);
    }
}

}  // namespace
