#pragma once
// One kind of pickup row, chosen by weight by the PickupSpawnController. Authored as a data
// asset; the kinds below lay their rows along a path of their own.

#include "engine/math/Types.h"
#include "engine/reflect/DataAsset.h"
#include "modules/dynamicvariables/RandomValues.h"
#include "modules/weightedoptions/WeightedOption.h"

namespace engine {
class Prefab;
class Transform;
}  // namespace engine
class PickupController;
class GroundSegmentController;

class PickupSpawnGroup : public engine::DataAsset, public WispModules::WeightedOptions::IWeightedOption {
public:
    /// Weight in the random choice.
    float chance = 1.0f;

    bool IsAnOption(const void*) const override { return true; }
    float GetWeight() const override { return chance; }

    /// Lays the row that belongs at world x under `parent` (an object of the scene ridden, so
    /// the pickups live and are recentered with it; it must not be rotated or scaled); false
    /// when the ground there is not generated yet (the caller tries again later).
    virtual bool SpawnAt(float x, engine::Transform* parent);

    void Reflect(engine::Reflector& r) override;

protected:
    /// The hill of the main ground layer at or past x, or nullptr.
    static GroundSegmentController* HillPast(float x);
};

/// What every path kind shares: the pickups, their height over the ground and their spacing.
class PickupSpawnGroupPath : public PickupSpawnGroup {
public:
    /// Pooled pickup templates: the row's pickups and its last one.
    engine::Prefab* spawnPickup = nullptr;
    engine::Prefab* spawnPickupLast = nullptr;
    /// Height above the ground surface, world units.
    float groundOffset = 1.0f;
    WispModules::DynamicVariables::RandomInt pickupCount;
    /// World units along the path between two pickups.
    float pickupDistanceInterval = 2.0f;

    void Reflect(engine::Reflector& r) override;

protected:
    /// The pooled sources of the row's pickups (either may be nullptr), looked up once a row.
    struct RowSources {
        PickupController* plain = nullptr;
        PickupController* last = nullptr;
    };
    RowSources Sources() const;
    /// One pickup of the row at world `point` (z 0) under `parent`, appearing; nullptr when the
    /// pool gives none.
    static PickupController* Place(const RowSources& sources, engine::Vector2 point, bool last,
                                   engine::Transform* parent);
};

/// Along the throw of a rider launched off the rising flank of a hill.
class PickupSpawnGroupLaunchPath final : public PickupSpawnGroupPath {
public:
    /// Speed of the simulated throw, world units per second.
    float launchSpeed = 20.0f;
    /// Its downward acceleration, world units per second squared.
    float launchGravity = 20.0f;
    /// Path length before the first pickup.
    float firstSpawnOffset = 2.0f;

    bool SpawnAt(float x, engine::Transform* parent) override;
    void Reflect(engine::Reflector& r) override;
    void OnLoaded() override;

    /// The launch index of a hill outline: the first point past the start where the curve
    /// still rises but less steeply than before; 0 when there is none.
    static int LaunchIndex(const std::vector<engine::Vector2>& curve);
};

/// Along the ground from a hilltop down through the valley and up to the next hilltop.
class PickupSpawnGroupValleyPath final : public PickupSpawnGroupPath {
public:
    bool SpawnAt(float x, engine::Transform* parent) override;
};
