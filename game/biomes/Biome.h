#pragma once
// One kind of landscape: how long it lasts, how its hills are shaped on every ground layer,
// what stands on them and which ground overlays show while it is present. Authored as a
// document under assets/data/biomes; a weighted option among a region's biomes.

#include "engine/reflect/DataAsset.h"
#include "game/ground/GroundGenerationSetting.h"
#include "modules/dynamicvariables/RandomValues.h"
#include "modules/dynamicvariables/ValueReference.h"
#include "modules/weightedoptions/WeightedOption.h"

#include <vector>

namespace engine {
class AudioClip;
class Material;
}  // namespace engine
class GroundDecoLayer;

/// What a biome does to one ground layer.
struct BiomeGroundLayer {
    /// The ground layer number this entry applies to.
    WispModules::DynamicVariables::IntReference groundLayer;
    GroundGenerationSetting groundSettings;
    std::vector<GroundDecoLayer*> decoLayers;

    void Reflect(engine::Reflector& r);
};

class Biome final : public engine::DataAsset, public WispModules::WeightedOptions::IWeightedOption {
public:
    float chance = 1.0f;
    /// Weight multiplier when this biome is the one just laid out (0 forbids a repeat).
    float sameBiomeChance = 0.0f;
    /// World units at full strength, drawn once per occurrence.
    WispModules::DynamicVariables::RandomFloat length{200.0f};
    /// The preferred blend zone length; a zone takes the mean of its two biomes' values.
    float blendLength = 40.0f;
    std::vector<BiomeGroundLayer> groundLayers;
    std::vector<engine::Material*> groundOverlayMaterials;
    /// The biome's own ambience loop (none: silent) and its level at full blend, heard under
    /// whatever the weather's sounds leave of full volume.
    engine::AudioClip* ambience = nullptr;
    float ambienceVolume = 1.0f;
    /// Set by the biome controller before each draw.
    float chanceMultiplier = 1.0f;

    float GetWeight() const override { return chance * chanceMultiplier; }
    bool IsAnOption(const void*) const override { return true; }
    /// The first entry for ground layer `layer`, or nullptr.
    const BiomeGroundLayer* GetGroundLayer(int layer) const;
    /// A length that can be laid out: at least one world unit, whatever was authored.
    float DrawLength() const;

    void Reflect(engine::Reflector& r) override;
    void OnLoaded() override;
};
