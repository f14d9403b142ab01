#pragma once
// Random-looking numbers for choices that only change how things look (a picture, a phase, a
// mirror, a starting angle). They are hashed from where an object stands and how often it has
// been used instead of drawn from the shared generator, so how many pooled objects were made
// before (by an earlier ride in the same process, say) never shifts the hills a seed gives.

#include "engine/math/Types.h"

#include <cstdint>

/// A well-mixed 32-bit hash of a position and a use count.
std::uint32_t LooksHash(const engine::Vector3& position, std::uint32_t use);
/// The same hash as a number in [0, 1).
float LooksRandom(const engine::Vector3& position, std::uint32_t use);
