/*
 * Builds seeded pseudo-random legends, claims and descriptions for the benchmarks. Each generator
 * seeds its own mt19937, so the same arguments always give the same text. Legend names come from
 * kCharacters. Claims and Describe join legend rows with filler drawn from kFiller.
 * MakeHotDescription steers Describe's choice of row, and the Real variants rewrite MakeLegend's
 * numerals and MakeDescription's paragraphs after they are made.
 */
#include "bench/DocumentGenerator.h"

#include <QStringList>

#include <random>

namespace vorlane::bench {

namespace {

const QString kCharacters = QStringLiteral(
    "底座支架螺栓垫片弹簧壳体盖板连接杆滑块导轨电机齿轮轴承密封圈固定板转轴卡扣传感器控制器线缆风扇散热片把手"
    "锁紧件定位销调节阀管道喷嘴过滤网托盘挡板侧壁顶盖底板立柱横梁");
const QString kFiller = QStringLiteral(
    "所述设置于上方并且通过与相连接固定在其中一端另一端内部外侧表面可拆卸地安装用于支撑实现稳定的结构位置");

QString RandomRun(std::mt19937& rng, const QString& pool, int length)
{
    // Every index of `pool` is equally likely, so each code unit of the pool is drawn uniformly.
    std::uniform_int_distribution<qsizetype> pick(0, pool.size() - 1);
    QString out;
    out.reserve(length);
    for (int i = 0; i < length; ++i)
        out.append(pool[pick(rng)]);
    return out;
}

}  // namespace

LegendTable MakeLegend(int rows, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> length(2, 6);
    LegendTable legend;
    for (int i = 1; i <= rows; ++i)
        legend.addRow(LegendEntry{QString::number(i), RandomRun(rng, kCharacters, length(rng))});
    return legend;
}

QString MakeClaims(qsizetype characters, const LegendTable& legend, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> row(0, qMax(0, legend.rowCount() - 1));
    std::uniform_int_distribution<int> filler(2, 8);
    std::uniform_int_distribution<int> parts(3, 8);
    QString text;
    text.reserve(characters + 512);
    int claim = 1;
    // Length is tested only between claims, so the text overshoots `characters` by up to one
    // claim; the extra 512 reserved code units cover that.
    while (text.size() < characters) {
        if (claim > 1)
            text.append(u"\r\n");
        // Claim 1 and every tenth claim open a new device; the others cite the claim just before,
        // so claim 7 cites claim 6.
        const bool independent = claim == 1 || claim % 10 == 0;
        text.append(QString::number(claim)).append(u'.');
        if (independent)
            text.append(u"一种").append(RandomRun(rng, kCharacters, 3)).append(u"，包括");
        else
            text.append(u"根据权利要求").append(QString::number(claim - 1)).append(u"所述的装置");
        text.append(u"，其特征在于，");
        const int n = parts(rng);
        for (int p = 0; p < n; ++p) {
            const LegendEntry& e = legend.row(row(rng));
            text.append(u"所述").append(e.name).append(u'（').append(e.numeral).append(u'）');
            text.append(RandomRun(rng, kFiller, filler(rng)));
            // Parts are joined by full-width commas, and the last part closes the claim with a
            // full stop.
            text.append(p + 1 < n ? u'，' : u'。');
        }
        ++claim;
    }
    return text;
}

namespace {

// The description generator; `pick` chooses the legend row of each mention,
// `more` says whether the text still needs to grow.
template <typename Pick, typename More>
QString Describe(qsizetype characters, const LegendTable& legend, std::mt19937& rng, Pick pick, More more)
{
    std::uniform_int_distribution<int> filler(4, 14);
    std::uniform_int_distribution<int> figure(1, 9);
    std::uniform_int_distribution<int> sentences(3, 9);
    QString text;
    text.reserve(characters + 512);
    // `more` is asked only before each paragraph, so a started paragraph always finishes.
    while (more(text)) {
        if (!text.isEmpty())
            text.append(u"\r\n");
        text.append(u"如图").append(QString::number(figure(rng))).append(u"所示，");
        const int n = sentences(rng);
        for (int s = 0; s < n; ++s) {
            // Each sentence calls `pick` twice, giving two mentions per sentence.
            const LegendEntry& a = legend.row(pick());
            text.append(a.name).append(a.numeral).append(RandomRun(rng, kFiller, filler(rng)));
            const LegendEntry& b = legend.row(pick());
            text.append(b.name).append(b.numeral).append(s + 1 < n ? u'，' : u'。');
        }
    }
    return text;
}

}  // namespace

QString MakeDescription(qsizetype characters, const LegendTable& legend, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> row(0, qMax(0, legend.rowCount() - 1));
    return Describe(
        characters, legend, rng, [&] { return row(rng); },
        [characters](const QString& text) { return text.size() < characters; });
}

QString MakeHotDescription(qsizetype characters, const LegendTable& legend, int hotRow, int occurrences,
                           std::uint32_t seed)
{
    std::mt19937 rng(seed);
    // Every other row, uniformly; the hot row on every `stride`-th mention.
    std::uniform_int_distribution<int> other(0, qMax(0, legend.rowCount() - 2));
    // A mention with its filler takes about 12 code units.
    const qsizetype mentions = characters / 12;
    // With 1 000 000 characters, mentions is 83 333 and 10 000 occurrences give a stride of 8.
    const qsizetype stride = qMax<qsizetype>(1, mentions / qMax(1, occurrences));
    qsizetype mention = 0;
    int placed = 0;
    return Describe(
        characters, legend, rng,
        [&] {
            // Every call advances `mention`, so the hot row lands on each stride-th mention until
            // `occurrences` are placed.
            if (mention++ % stride == 0 && placed < occurrences) {
                ++placed;
                return hotRow;
            }
            const int r = other(rng);
            return r >= hotRow ? r + 1 : r;
        },
        [&](const QString& text) { return text.size() < characters || placed < occurrences; });
}

LegendTable MakeRealLegend(int rows, std::uint32_t seed)
{
    LegendTable legend = MakeLegend(rows, seed);
    for (int i = 1; i <= rows; ++i) {
        QString& numeral = legend.row(i - 1).numeral;
        // Multiples of 4 are even and i % 10 == 5 needs an odd i, so no row matches both tests.
        // Row 8 becomes 8-1, row 15 becomes 15a, and row 25 becomes 25a.
        if (i % 4 == 0)
            numeral = QString::number(i) + QStringLiteral("-1");
        else if (i % 10 == 5)
            numeral = QString::number(i) + u'a';
    }
    return legend;
}

QString MakeRealDescription(qsizetype characters, const LegendTable& legend, std::uint32_t seed)
{
    const QString plain = MakeDescription(characters, legend, seed);
    // CR LF is the separator Describe puts between paragraphs.
    const QStringList paragraphs = plain.split(QStringLiteral("\r\n"));
    QString text;
    text.reserve(plain.size() + paragraphs.size() * 8 + 32);
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        if (p > 0)
            text.append(u"\r\n");
        // With 9 paragraphs the heading goes before index 3, the one numbered [0004].
        if (p == paragraphs.size() / 3)
            text.append(u"# 具体实施方式\r\n");
        // The width of 4 is a minimum: paragraph 1 gives [0001], and paragraph 12345 keeps all
        // five digits.
        text.append(QStringLiteral("[%1] ").arg(p + 1, 4, 10, QLatin1Char('0'))).append(paragraphs[p]);
    }
    return text;
}

}  // namespace vorlane::bench
