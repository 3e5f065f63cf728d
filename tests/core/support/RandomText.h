#pragma once

#include <QString>

#include <random>

namespace vorlane::test {

// A random text of 0 to `maxLength` code units drawn from `alphabet`. A small
// alphabet makes names occur often, overlap and share prefixes and suffixes.
QString RandomText(std::mt19937& random, const QString& alphabet, int maxLength);

}  // namespace vorlane::test
