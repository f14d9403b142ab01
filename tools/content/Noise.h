#pragma once
// Small deterministic noise for the content generator: a hash, periodic value noise and
// fractal sums of it, so textures tile and every run writes the same files.

#include <cmath>
#include <cstdint>

namespace content {

inline std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

inline float HashUnit(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    return static_cast<float>(Hash(x, y, seed) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

inline float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

/// Value noise in [0, 1] that repeats every `period` cells in both directions.
inline float PeriodicNoise(float x, float y, int period, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float tx = Smooth(x - static_cast<float>(x0)), ty = Smooth(y - static_cast<float>(y0));
    auto corner = [&](int cx, int cy) {
        const int px = ((cx % period) + period) % period, py = ((cy % period) + period) % period;
        return HashUnit(static_cast<std::uint32_t>(px), static_cast<std::uint32_t>(py), seed);
    };
    const float a = corner(x0, y0), b = corner(x0 + 1, y0), c = corner(x0, y0 + 1),
                d = corner(x0 + 1, y0 + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

/// Octaves of periodic noise over a unit square (u, v in [0, 1)); repeats at the edges.
inline float Fractal(float u, float v, int baseCells, int octaves, std::uint32_t seed) {
    float sum = 0.0f, amplitude = 0.5f, total = 0.0f;
    int cells = baseCells;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * PeriodicNoise(u * static_cast<float>(cells), v * static_cast<float>(cells), cells,
                                         seed + static_cast<std::uint32_t>(o) * 101u);
        total += amplitude;
        amplitude *= 0.5f;
        cells *= 2;
    }
    return sum / total;
}

}  // namespace content
