/*
 * Turns fuzzer bytes into QString text for the harnesses, and aborts the run when a checked
 * property fails.
 */
#include "fuzz/FuzzInput.h"

#include <cstdio>
#include <cstdlib>

namespace vorlane::fuzz {

QString Utf16Text(const std::uint8_t* data, std::size_t size)
{
    // size / 2 drops an odd last byte; each pair is little-endian, so 0x41 0x00 gives U+0041.
    QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
    return text;
}

QString FuzzText(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    // Only the low bit of the first byte chooses the reading; that byte is not part of the text.
    if (data[0] % 2 != 0)
        return Utf16Text(data + 1, size - 1);
    return QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
}

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "fuzz: does not hold: %s\n", what);
        // Aborting makes the fuzzer record the input as a crash.
        std::abort();
    }
}

}  // namespace vorlane::fuzz
