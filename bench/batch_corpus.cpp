// Writes a corpus for vorlane-cli batch to standard output: COUNT JSON Lines
// {"id", "legend", "text"}, each a generated description of about CHARS
// characters (default 20 000) with its own 30-row legend, seeded by its
// index so that runs compare.
//
//   vorlane_batch_corpus COUNT [CHARS]
#include "bench/DocumentGenerator.h"
#include "core/legend/LegendText.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>

using namespace vorlane;

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fputs("usage: vorlane_batch_corpus COUNT [CHARS]\n", stderr);
        return 2;
    }
    const long count = std::strtol(argv[1], nullptr, 10);
    const long characters = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 20'000;
    for (long i = 0; i < count; ++i) {
        const auto seed = static_cast<std::uint32_t>(i);
        const LegendTable legend = bench::MakeLegend(30, seed + 7);
        const QJsonObject document{{QStringLiteral("id"), QStringLiteral("doc-%1").arg(i)},
                                   {QStringLiteral("legend"), WriteLegendText(legend)},
                                   {QStringLiteral("text"), bench::MakeDescription(characters, legend, seed + 13)}};
        const QByteArray line = QJsonDocument(document).toJson(QJsonDocument::Compact) + '\n';
        if (std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout)
            != static_cast<size_t>(line.size()))
            return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
