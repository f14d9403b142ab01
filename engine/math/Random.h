#pragma once
// The one global uniform random generator of the game. Deterministic for a seed (InitState);
// until seeded it starts from the clock. Main thread only.

#include "engine/math/Types.h"

#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
    /// The generator's whole state, to save and restore a sequence.
    using State = std::array<std::uint64_t, 4>;

    static void InitState(std::uint32_t seed);
    /// Back to the start of the last seed's sequence, so every runtime started after
    /// InitState(seed) draws the same numbers; nothing changes when never seeded. A new
    /// runtime calls this.
    static void Restart();
    static State state();
    static void SetState(const State& state);

    /// Uniform in [0, 1], both ends included.
    static float value();
    /// Uniform between min and max, both ends included (either order).
    static float Range(float min, float max);
    /// Uniform in [min, max): the upper end is excluded. Returns min when max <= min.
    static int Range(int min, int max);
    /// Uniform inside (or on) the unit circle.
    static Vector2 insideUnitCircle();
    /// 64 uniform random bits.
    static std::uint64_t NextBits();
};

}  // namespace engine
