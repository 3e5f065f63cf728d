/*
 * Builds a random string by drawing a length from 0 to maxLength inclusive, then drawing that many
 * code units uniformly from the alphabet.
 */
#include "core/support/RandomText.h"

namespace vorlane::test {

QString RandomText(std::mt19937& random, const QString& alphabet, int maxLength)
{
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
    QString text;
    const int n = length(random);
    for (int i = 0; i < n; ++i)
        text.append(alphabet[pick(random)]);
    return text;
}

}  // namespace vorlane::test
