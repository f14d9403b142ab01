/*
 * Hashes a position's x and z with a use number, so the same inputs repeat the same value and no
 * random state is shared.
 */
#include "game/scenery/LooksRandom.h"

#include <bit>

std::uint32_t LooksHash(const engine::Vector3& position, std::uint32_t use) {
    std::uint32_t h = std::bit_cast<std::uint32_t>(position.x) * 0x9E3779B1u ^
                      std::bit_cast<std::uint32_t>(position.z) * 0x85EBCA77u ^ use * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

float LooksRandom(const engine::Vector3& position, std::uint32_t use) {
    // The 24 bits kept fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(LooksHash(position, use) >> 8) * (1.0f / 16777216.0f);
}
