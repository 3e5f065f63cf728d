/*
 * Chooses one filled link slot at random for display, seeded by the caller or by the clock.
 */
#include "news/LinkRotation.h"

#include <chrono>
#include <random>

namespace vorlane {

std::uint64_t ClockSeed()
{
    // Uses the raw tick count, whose unit depends on the clock.
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

std::optional<std::size_t> DrawFilledSlot(const LinkSlots& entries, std::uint64_t seed)
{
    // Holds the indices of non-empty slots, packed at the front.
    std::array<std::size_t, LinkSlotCount> filled{};
    std::size_t count = 0;
    for (std::size_t slot = 0; slot < entries.size(); ++slot) {
        if (!entries[slot].isEmpty())
            filled[count++] = slot;
    }
    // All slots empty gives no slot.
    if (count == 0)
        return std::nullopt;
    // Both 32-bit halves seed the generator, so the whole seed counts; the same seed and slots
    // always give the same pick.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    std::mt19937 generator(sequence);
    std::uniform_int_distribution<std::size_t> draw(0, count - 1);
    // With only slots 2 and 7 filled, draw returns 0 or 1, giving slot 2 or 7.
    return filled[draw(generator)];
}

}  // namespace vorlane
