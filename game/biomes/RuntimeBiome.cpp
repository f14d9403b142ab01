/*
 * Works out how strongly one biome occurrence counts at a given x and passes that weight to its
 * decoration layers.
 */
#include "game/biomes/RuntimeBiome.h"

#include "game/biomes/Biome.h"
#include "game/decoration/RuntimeDecoLayer.h"

RuntimeBiome::RuntimeBiome(float x, float blendStartLength, const Biome& source, float lengthModifier)
    : biome(&source), start(x), length(source.DrawLength() * lengthModifier), blendStart(blendStartLength) {}

// With start 100, blendStart 10, length 50 and blendEnd 20, x 105 gives 0.5, x 130 gives 1 and x
// 170 gives 0.5.
float RuntimeBiome::CalculateBlend(float x) const {
    const float d = x - start;
    // A zone of length 0 is never divided by, because this test and the next ones leave it no x.
    if (d <= 0.0f || d >= blendStart + length + blendEnd) return 0.0f;
    if (d < blendStart) return d / blendStart;
    if (d < blendStart + length) return 1.0f;
    return 1.0f - (d - blendStart - length) / blendEnd;
}

// Adds to the opacity, so a layer shared by overlapping occurrences gets their sum, and a repeated
// call counts twice.
void RuntimeBiome::RecalculateBlend(float x) {
    activeBlend = CalculateBlend(x);
    for (RuntimeDecoLayer* layer : connectedDecoLayers) layer->opacity += activeBlend;
}

void RuntimeBiome::RecalculateAtmosphereBlend(float x) {
    atmosphereBlend = CalculateBlend(x);
}
