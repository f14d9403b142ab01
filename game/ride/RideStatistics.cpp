/*
 * Adds up the ride's figures in totals, one physics step at a time, and offers them to RunStats
 * through named providers. Jumps, landings and recenters are counted by event callbacks; the rest
 * comes from the rider's position and velocity in FixedUpdate. The rider may not exist yet at
 * Start, so Hook is tried again on later steps. last_ links the steps: distance is the sum of
 * differences from it, so a recenter has to shift it too.
 */
#include "game/ride/RideStatistics.h"

#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/reflect/RunStats.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/world/WorldProgressionController.h"

#include <cmath>
#include <cstring>

MOODSLOPE_COMPONENT(RideStatistics)

namespace {

void HashFloat(std::uint64_t& hash, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        // Bytes are taken by shifting, lowest first, so the result does not depend on the
        // machine's byte order. The multiplication after each one makes their order count;
        // unsigned overflow simply wraps.
        hash ^= (bits >> (8 * i)) & 0xffu;
        hash *= 1099511628211ull;
    }
}

}  // namespace

void RideStatistics::Start() {
    subscriptions_.push_back(
        WorldProgressionController::onWorldRecenter.Listen(this, &RideStatistics::OnWorldRecenter));
    Hook();
    engine::Ref<RideStatistics> self(this);
    engine::RunStats::SetProvider("distance", [self] { return self ? self->totals.distance : 0.0; });
    engine::RunStats::SetProvider("recenters", [self] { return self ? self->totals.recenters : 0; });
    engine::RunStats::SetProvider("jumps", [self] { return self ? self->totals.jumps : 0; });
    engine::RunStats::SetProvider("landings", [self] { return self ? self->totals.landings : 0; });
    engine::RunStats::SetProvider("belowGroundSteps",
                                  [self] { return self ? self->totals.belowGroundSteps : std::int64_t{0}; });
    engine::RunStats::SetProvider("maxSpeed", [self] { return self ? self->totals.maxSpeed : 0.0f; });
    engine::RunStats::SetProvider("maxHeight", [self] { return self ? self->totals.maxHeight : 0.0f; });
    engine::RunStats::SetProvider("meanSpeed", [self] { return self ? self->totals.meanSpeed() : 0.0; });
    engine::RunStats::SetProvider("groundPieces", [] {
        const GroundGeneratorController* main = GroundController::MainGroundLayer();
        return nlohmann::ordered_json{{"active", main ? main->activePieces() : 0},
                                      {"pooled", main ? main->pooledPieces() : 0}};
    });
    engine::RunStats::SetProvider("timeScale", [] { return engine::Time::timeScale(); });
    engine::RunStats::SetProvider("nonFiniteValues",
                                  [self] { return self ? self->totals.nonFiniteValues : std::int64_t{0}; });
    engine::RunStats::SetProvider("pathHash",
                                  [self] { return self ? self->totals.pathHash : std::uint64_t{0}; });
}

void RideStatistics::OnDestroy() {
    // The callbacks hold `this`; ending the subscriptions here keeps the events from calling a
    // component that is gone.
    subscriptions_.clear();
}

void RideStatistics::Hook() {
    // With a rider already hooked there is nothing to do: subscribing again would count its jumps
    // and landings twice.
    if (rider_ || !WorldProgressionController::exists()) return;
    PlayerCharacterController* rider = WorldProgressionController::instance()->player();
    if (!rider) return;
    rider_ = rider;
    subscriptions_.push_back(rider->onRailEnd.Listen([this] { ++totals.jumps; }));
    subscriptions_.push_back(rider->onLanding.Listen([this](float) { ++totals.landings; }));
}

void RideStatistics::OnWorldRecenter(engine::Vector2 move) {
    ++totals.recenters;
    // With last_.x at 1000 and a move of -1000, last_.x becomes 0; a rider next seen at 0.2 then
    // adds 0.2 instead of -999.8.
    last_ += engine::Vector3(move, 0.0f);  // the shift is no travel
}

void RideStatistics::FixedUpdate() {
    Hook();
    PlayerCharacterController* rider = rider_.Get();
    if (!rider) return;
    const engine::Vector3 p = rider->transform().position();
    const engine::Vector2 v = rider->velocity();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(v.x) || !std::isfinite(v.y)) {
        // Leaves before anything is summed, as one NaN would stay in distance and speedSum for
        // good. last_ keeps the last finite position, so the next finite step covers the gap.
        ++totals.nonFiniteValues;
        return;
    }
    // Signed, so riding back to the left takes distance away. The first step has no earlier
    // position and adds nothing.
    if (hasLast_) totals.distance += p.x - last_.x;
    last_ = p;
    hasLast_ = true;
    const float speed = glm::length(v);
    totals.maxSpeed = std::max(totals.maxSpeed, speed);
    totals.speedSum += speed;
    ++totals.steps;
    HashFloat(totals.pathHash, p.x);
    HashFloat(totals.pathHash, p.y);

    const engine::CircleCollider2D* circle = rider->circleCollider.Get();
    const float radius = circle ? circle->radius() : 0.5f;
    float ground = 0.0f;
    const GroundGeneratorController* main = GroundController::MainGroundLayer();
    // With the outline at 10 and a radius of 0.5, a centre at 9.6 is not counted and one at 9.4
    // is.
    if (main && main->GetGroundHeight(p.x, ground) && p.y < ground - radius) ++totals.belowGroundSteps;
    if (main) totals.maxHeight = std::max(totals.maxHeight, p.y - main->groundLevel);
}
