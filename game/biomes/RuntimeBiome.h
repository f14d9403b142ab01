#pragma once
// One laid-out occurrence of a biome along the x axis: a rising blend zone, a full-strength
// stretch and a falling blend zone that the next occurrence's rising zone overlaps exactly.

#include <vector>

class Biome;
class Region;
class RuntimeDecoLayer;

class RuntimeBiome {
public:
    /// `lengthModifier` scales the drawn length (the game uses 1).
    RuntimeBiome(float x, float blendStart, const Biome& biome, float lengthModifier);

    const Biome* biome = nullptr;
    /// The region whose list it was drawn from (none outside regions).
    const Region* region = nullptr;
    /// World x where the rising zone begins.
    float start = 0.0f;
    /// The full-strength stretch, world units.
    float length = 0.0f;
    /// Rising zone length (0 for the very first biome).
    float blendStart = 0.0f;
    /// Falling zone length (0 until the next biome is laid out).
    float blendEnd = 0.0f;
    /// Weight at the generation edge, and at the rider.
    float activeBlend = 0.0f;
    float atmosphereBlend = 0.0f;
    /// Decoration layers this occurrence keeps alive; owned by the biome controller.
    std::vector<RuntimeDecoLayer*> connectedDecoLayers;

    /// Where the full stretch ends (the next occurrence starts here).
    float FullEnd() const { return start + blendStart + length; }
    float End() const { return FullEnd() + blendEnd; }

    /// The weight at world x: 0 outside, rising and falling linearly in the zones, 1 between.
    float CalculateBlend(float x) const;
    /// activeBlend at x, added to every connected decoration layer's opacity.
    void RecalculateBlend(float x);
    void RecalculateAtmosphereBlend(float x);
};
