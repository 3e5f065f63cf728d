#pragma once

#include "news/LinkEntry.h"

#include <cstdint>
#include <optional>

namespace vorlane {

// A seed for the slot draw from the high-resolution clock; the rotation
// re-seeds at every tick.
std::uint64_t ClockSeed();

// A slot drawn uniformly among the filled slots, from a generator seeded with
// `seed`. No slot when all are empty: the label then keeps its caption.
std::optional<std::size_t> DrawFilledSlot(const LinkSlots& entries, std::uint64_t seed);

}  // namespace vorlane
