#pragma once

#include "core/legend/Tables.h"

#include <QString>

#include <cstdint>

namespace vorlane::bench {

// Seeded generators of realistic documents, so that runs compare.

// A legend of `rows` rows: numerals 1..rows, names of two to six Chinese characters.
LegendTable MakeLegend(int rows, std::uint32_t seed = 7);

// Claims of about `characters` code units: numbered claims, each with
// numerals of the legend in full-width brackets, CR LF between claims.
QString MakeClaims(qsizetype characters, const LegendTable& legend, std::uint32_t seed = 11);

// A description of about `characters` code units: 「底座1」 style numerals,
// 「如图3所示」 figure references, CR LF paragraphs.
QString MakeDescription(qsizetype characters, const LegendTable& legend, std::uint32_t seed = 13);

// A description as above in which the legend row `hotRow` is mentioned
// (name and numeral) exactly `occurrences` times, spread evenly over the
// text, and every other numeral belongs to another row. The text grows past
// `characters` when that many mentions need more room.
QString MakeHotDescription(qsizetype characters, const LegendTable& legend, int hotRow, int occurrences,
                           std::uint32_t seed = 17);

// A legend as MakeLegend's with the compound labels real legends hold: the
// numeral of every fourth row is 「k-1」 and of every tenth from the fifth on
// 「ka」 (k its row number).
LegendTable MakeRealLegend(int rows, std::uint32_t seed = 7);

// A description as a published one reads: MakeDescription's paragraphs, each
// numbered 「[0001] 」, with the heading line 「# 具体实施方式」 after the first
// third of them.
QString MakeRealDescription(qsizetype characters, const LegendTable& legend, std::uint32_t seed = 13);

}  // namespace vorlane::bench
