#pragma once
// Lays out biomes along the x axis ahead of the view and drops them behind it, blends every
// ground layer's hill settings from the biomes present at the generation edge and keeps their
// decoration layers spawning. One per scene; runs after all updates each frame.

#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "game/biomes/RuntimeBiome.h"
#include "game/decoration/RuntimeDecoLayer.h"
#include "modules/singletons/SceneSingleton.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {
class Material;
}
class Biome;
class GroundGenerationSetting;
class Region;

class BiomeController final : public WispModules::Singletons::SceneSingleton<BiomeController> {
public:
    /// After each biome is laid out.
    engine::Event<> onBiomeAdded;

    /// The candidates; the region controller replaces them with its region's list.
    std::vector<Biome*> biomes;
    /// The region those candidates come from (none without regions).
    const Region* activeRegion = nullptr;
    /// Every overlay material any biome uses (authored), hidden until a biome shows it.
    std::vector<engine::Material*> biomeOverlayMaterials;
    float biomeStartX = 0.0f;
    /// Margins beyond the view's right and left edges.
    float generateDistance = 40.0f;
    float removeDistance = 40.0f;

    /// Ground layer number to that layer's live settings (the generators' own objects), in
    /// registration order.
    std::vector<std::pair<int, GroundGenerationSetting*>> groundSettings;
    /// Left to right.
    std::vector<std::unique_ptr<RuntimeBiome>> activeBiomes;
    std::vector<std::unique_ptr<RuntimeDecoLayer>> decoLayers;
    float lastGenerationX = 0.0f;
    /// Every biome laid out so far, in order (for the ride's figures).
    std::vector<const Biome*> biomesLaidOut;

    /// Registers the ground layers, lays out the first biome (a uniform pick), blends, then
    /// lets the ground layers build their first pieces. Runs once, when the scene wakes, so
    /// the ground covers the view before the first frame.
    void AddFirstBiome();
    void AddBiome(Biome& biome);
    void RemoveBiome(RuntimeBiome& biome);
    /// Adds and removes biomes around the view and, when the generation edge advanced,
    /// re-blends and spawns decoration.
    void RecalculateBiomes();
    void UpdateGroundSetting(int layer, GroundGenerationSetting& setting);
    void Recenter(engine::Vector2 move);

    /// The biome strongest at the rider, or nullptr.
    const RuntimeBiome* CurrentBiome() const;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    void Setup() override;

private:
    engine::Subscription recenter_;
    void SetOverlay(engine::Material& material, float startX, float endX);
    /// The weighted pick after the same-biome multiplier; a uniform pick when no candidate has
    /// a positive weight (logged once), nullptr only without candidates.
    Biome* ChooseNextBiome(const Biome* last);
    float ViewEdge(bool right) const;
    float RiderX() const;
    bool firstBiomeAdded_ = false;
    bool warnedNoWeight_ = false;
    bool warnedLongZone_ = false;
    /// Whether the biomes' blend at the edge differs from the one the ground settings were last
    /// blended from (and records it): the blend stands still outside the blend zones, while
    /// the edge moves on every frame.
    bool GroundBlendChanged();
    // Each biome present at the edge (in order) with its weight, as last blended into the
    // ground settings; invalid until the first blend.
    std::vector<std::pair<const Biome*, float>> groundBlend_;
    bool groundBlendValid_ = false;
};
