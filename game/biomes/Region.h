#pragma once
// A run of biomes drawn from one list, lasting a random number of them, with its own colours
// of the air. Authored as a document under assets/data/regions.

#include "engine/math/Types.h"
#include "engine/reflect/DataAsset.h"
#include "modules/dynamicvariables/RandomValues.h"
#include "modules/weightedoptions/WeightedOption.h"

#include <vector>

class Biome;

class Region final : public engine::DataAsset, public WispModules::WeightedOptions::IWeightedOption {
public:
    float chance = 1.0f;
    std::vector<Biome*> biomes;
    /// How many biomes the region lasts (at least one is always laid out).
    WispModules::DynamicVariables::RandomInt biomeCount{3};
    /// The sky's colours at its top and at the horizon while the rider is in this region.
    engine::Color skyTopColor{0.45f, 0.64f, 0.93f, 1.0f};
    engine::Color skyBottomColor{0.99f, 0.84f, 0.76f, 1.0f};

    float GetWeight() const override { return chance; }
    /// Never the region in force (`caller`, the region controller's active region).
    bool IsAnOption(const void* caller) const override { return caller != this && chance > 0.0f; }

    void Reflect(engine::Reflector& r) override;
    void OnLoaded() override;
};
