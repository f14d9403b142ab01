/*
 * Turns the rider's motion into two looping beds and two kinds of one-shot sound. Update looks for
 * the rider until it is found, then eases the rolling and wind levels towards targets taken from
 * speed and rail state. Launches and landings arrive through the rider's events instead, and the
 * timers Update advances keep them from repeating too quickly.
 */
#include "game/sound/RideSoundController.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/player/PlayerCharacterController.h"
#include "game/world/WorldProgressionController.h"
#include "modules/soundcontrol/Sound.h"
#include "modules/utilitycollection/WispUtility.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(RideSoundController)

namespace {
// Moves by at most step and lands exactly on the target, without overshooting: from 0.2 towards 1
// with step 0.1 gives 0.3, and from 0.95 gives 1.
float Approach(float value, float target, float step) {
    return std::abs(target - value) <= step ? target : value + (target > value ? step : -step);
}
}  // namespace

void RideSoundController::Reflect(engine::Reflector& r) {
    r.Field("rollingSound", rollingSound);
    r.Field("airSound", airSound);
    r.Field("launchSound", launchSound);
    r.Field("landingSound", landingSound);
    r.Field("heavyLandingSound", heavyLandingSound);
    r.Field("fullSpeed", fullSpeed);
    r.Field("rollingPitchSlow", rollingPitchSlow);
    r.Field("rollingPitchFast", rollingPitchFast);
    r.Field("levelSpeed", levelSpeed);
    r.Field("launchMinimumSpeed", launchMinimumSpeed);
    r.Field("minimumInterval", minimumInterval);
    r.Field("landingFullImpact", landingFullImpact);
    r.Field("landingMinimum", landingMinimum);
    r.Field("heavyLandingImpact", heavyLandingImpact);
}

void RideSoundController::Hook() {
    // Called every frame because the world or its player may not exist yet; once a rider is held
    // it returns at once, so the events are not subscribed twice.
    if (rider_ || !WorldProgressionController::exists()) return;
    PlayerCharacterController* rider = WorldProgressionController::instance()->player();
    if (!rider) return;
    rider_ = rider;
    subscriptions_.push_back(
        rider->onImpact.Listen([this](engine::Vector2, float, float speedLost) { OnImpact(speedLost); }));
    subscriptions_.push_back(rider->onRailEnd.Listen([this] { OnLaunch(); }));
}

void RideSoundController::OnImpact(float speedLost) {
    // NaN would pass both comparisons with the limits, so it is refused first.
    if (!std::isfinite(speedLost) || speedLost < landingMinimum || sinceLanding_ < minimumInterval) return;
    sinceLanding_ = 0.0f;
    // The floor of 0.001 avoids dividing by zero. Losing 6 of a full 12 gives strength 0.5: volume
    // 0.675, pitch 0.975.
    const float strength = std::clamp(speedLost / std::max(landingFullImpact, 0.001f), 0.0f, 1.0f);
    const Sound* sound =
        speedLost >= heavyLandingImpact && heavyLandingSound ? heavyLandingSound : landingSound;
    // Louder by strength, and a little lower: a hard landing sounds heavier.
    if (sound) sound->Play(0.35f + 0.65f * strength, 1.05f - 0.15f * strength);
}

void RideSoundController::OnLaunch() {
    PlayerCharacterController* rider = rider_.Get();
    if (!rider || !launchSound) return;
    const float speed = glm::length(rider->velocity());
    // The timer restarts only for a launch that passes, so refused ones do not prolong the wait.
    if (!std::isfinite(speed) || speed < launchMinimumSpeed || sinceLaunch_ < minimumInterval) return;
    sinceLaunch_ = 0.0f;
    const float t = std::clamp(speed / std::max(fullSpeed, 0.001f), 0.0f, 1.0f);
    launchSound->Play(0.4f + 0.6f * t, 0.9f + 0.3f * t);
}

void RideSoundController::Update() {
    Hook();
    PlayerCharacterController* rider = rider_.Get();
    float speed = rider ? glm::length(rider->velocity()) : 0.0f;
    if (!std::isfinite(speed)) speed = 0.0f;
    const float t = std::clamp(speed / std::max(fullSpeed, 0.001f), 0.0f, 1.0f);
    const bool onRail = rider && rider->state() == RailPhysicsState::rail;
    const float dt = WispModules::UtilityCollection::WispUtility::interfaceDeltaTime();
    sinceLaunch_ += dt;
    sinceLanding_ += dt;
    const float step = levelSpeed * dt;
    // Real-time easing: pausing stops the rider, so the beds fade out while the game stands.
    rolling_ = Approach(rolling_, onRail ? std::sqrt(t) : 0.0f, step);
    air_ = Approach(air_, onRail || !rider ? 0.0f : t, step);
    // Pitch follows the speed directly, without easing; at half speed it is 1.05 with the default
    // settings.
    rollingBed_.Set(rollingSound, rolling_, rollingPitchSlow + (rollingPitchFast - rollingPitchSlow) * t);
    airBed_.Set(airSound, air_, 0.8f + 0.4f * t);
}

void RideSoundController::OnDisable() {
    rollingBed_.Stop();
    airBed_.Stop();
    // Cleared so that the beds fade in from silence when enabled again.
    rolling_ = air_ = 0.0f;
}

void RideSoundController::OnDestroy() {
    OnDisable();
    if (PlayerCharacterController* rider = rider_.Get()) {
        rider->onImpact.UnsubscribeOwner(this);
        rider->onRailEnd.UnsubscribeOwner(this);
    }
}
