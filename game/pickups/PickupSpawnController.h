#pragma once
// Lays rows of pickups ahead of the view: every `spawnInterval` units of newly generated ground
// it picks a group by weight and has it lay its row there. A row whose hill is not generated
// yet waits in `spawnQueue` and is tried again each time generation advances, in order.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "modules/dynamicvariables/RandomValues.h"

#include <utility>
#include <vector>

class PickupSpawnGroup;

class PickupSpawnController final : public engine::Component {
public:
    std::vector<PickupSpawnGroup*> spawnGroups;
    /// World units of new ground between two rows, drawn anew for each row.
    WispModules::DynamicVariables::RandomFloat spawnInterval;
    /// How far beyond the view's right edge rows are laid.
    float generateDistance = 10.0f;
    /// Rows not laid yet: the world x where each belongs, and its group.
    std::vector<std::pair<float, PickupSpawnGroup*>> spawnQueue;
    /// How far (world x) generation has run.
    float lastGenerationX = 0.0f;

    /// World units still to go before the next row.
    float remainingDistance() const { return remainingDistance_; }

    /// Advances generation to `front` (world x): retries the queue, then lays a row when due.
    void AdvanceTo(float front);

    void Reflect(engine::Reflector& r) override;
    void Start() override;
    void LateUpdate() override;

private:
    engine::Subscription recenter_;
    bool FrontOfView(float& front) const;
    void OnWorldRecenter(engine::Vector2 move);

    float remainingDistance_ = 0.0f;
    bool started_ = false;
};
