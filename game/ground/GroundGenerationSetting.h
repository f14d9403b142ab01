#pragma once
// The hill parameters of one ground layer: ranges that every new piece draws from. Biomes
// blend several of these into the live setting of a layer: ResetSetting, then AddSetting for
// each contributor with its blend, then DivideSetting by the sum of the blends.

#include "engine/reflect/Reflector.h"
#include "modules/dynamicvariables/RandomValues.h"
#include "modules/dynamicvariables/ValueReference.h"

class GroundGenerationSetting {
public:
    using RandomFloat = WispModules::DynamicVariables::RandomFloat;
    using FloatReference = WispModules::DynamicVariables::FloatReference;

    /// Horizontal length of one piece, world units.
    RandomFloat width;
    /// Height of the hilltop above the piece's start (before inversion).
    RandomFloat height;
    /// Handle lengths in halves of their flank's width: rising flank at its start and at the
    /// hilltop, falling flank at the hilltop and at its end.
    RandomFloat sharpnessLeftLow;
    RandomFloat sharpnessLeftHigh;
    RandomFloat sharpnessRightHigh;
    RandomFloat sharpnessRightLow;
    /// Share of the width taken by the rising flank, 0..1.
    RandomFloat leftRightRatio;
    /// Height of the piece's end above its start (negative: downhill).
    RandomFloat deltaHeight;
    /// Probability 0..1 that a piece is a valley.
    FloatReference invertedChance;

    /// Every range to 0..0 (written through the references) and no inversion.
    void ResetSetting();
    void AddSetting(const GroundGenerationSetting& other, float blend);
    void DivideSetting(float total);

    static void NullifyRandomFloat(RandomFloat& a);
    static void AddRandomFloat(RandomFloat& a, const RandomFloat& b, float blend);
    static void DivideRandomFloat(RandomFloat& a, float total);

    void Reflect(engine::Reflector& r);

private:
    template <class F>
    void ForEachRange(const GroundGenerationSetting* other, F&& f);
};
