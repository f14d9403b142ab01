#pragma once
// The ride's figures, gathered every physics step and reported under --stats-json: distance
// ridden to the right (recentering included), recenters, jumps, landings, steps in which the
// rider's centre was under the ground outline by more than its radius, speeds, ground pieces,
// weather and non-finite positions or speeds.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <cstdint>
#include <vector>

class PlayerCharacterController;

/// The ride's figures so far.
struct RideTotals {
    double distance = 0.0;
    int recenters = 0;
    int jumps = 0;
    int landings = 0;
    std::int64_t belowGroundSteps = 0;
    std::int64_t nonFiniteValues = 0;
    float maxSpeed = 0.0f;
    /// The rider's greatest height above the main ground layer's level.
    float maxHeight = 0.0f;
    double speedSum = 0.0;
    std::int64_t steps = 0;
    /// A hash of the rider's path (its position every step), for determinism checks.
    std::uint64_t pathHash = 1469598103934665603ull;

    double meanSpeed() const { return steps > 0 ? speedSum / static_cast<double>(steps) : 0.0; }
};

class RideStatistics final : public engine::Component {
public:
    RideTotals totals;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    std::vector<engine::Subscription> subscriptions_;  // ended when this goes
    void Hook();
    void OnWorldRecenter(engine::Vector2 move);

    engine::Ref<PlayerCharacterController> rider_;
    engine::Vector3 last_{0.0f};
    bool hasLast_ = false;
};
