#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace vorlane::fuzz {

// Bytes taken as UTF-16 code units, two by two (a last odd byte is dropped):
// every code unit can be reached, lone surrogates included.
QString Utf16Text(const std::uint8_t* data, std::size_t size);

// The text of an input whose first byte says how the rest is read: odd, as
// UTF-16 code units (Utf16Text); even, as UTF-8 (a bad sequence gives
// U+FFFD), so that a dictionary of UTF-8 words splices in whole words.
QString FuzzText(const std::uint8_t* data, std::size_t size);

// Stops the run as a crash when `holds` is false, naming what failed.
void Require(bool holds, const char* what);

}  // namespace vorlane::fuzz
