#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace vorlane::fuzz {

// Bytes taken as UTF-16 code units, two by two (a last odd byte is dropped):
// every code unit can be reached, lone surrogates included.
QString Utf16Text(const std::uint8_t* data, std::size_t size);

// Stops the run as a crash when `holds` is false, naming what failed.
void Require(bool holds, const char* what);

}  // namespace vorlane::fuzz
