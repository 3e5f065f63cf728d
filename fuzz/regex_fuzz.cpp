// The scanner over any pattern and subject, with a deadline: each scan ends
// with its matches, a RegexError or a RegexMatchError, never a crash or a
// hang. The first byte gives the pattern's length in code units; the rest
// is the pattern, then the subject, as UTF-16.
#include "core/text/Regex.h"
#include "fuzz/FuzzInput.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>

using namespace vorlane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QString input = fuzz::Utf16Text(data + 1, size - 1);
    const QString pattern = input.first(std::min<qsizetype>(data[0], input.size()));
    const QString subject = input.sliced(pattern.size());
    try {
        const Regex regex(pattern);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        qsizetype end = 0;
        regex.scan(
            subject,
            [&](const Match& m) {
                // Matches are not empty, lie in the subject, in order, without overlap.
                fuzz::Require(m.length > 0, "a match is not empty");
                fuzz::Require(m.offset() >= end && m.end() <= subject.size(), "matches in order inside the subject");
                end = m.end();
                return true;
            },
            deadline);
    } catch (const RegexError&) {
    } catch (const RegexMatchError&) {
    }
    return 0;
}
