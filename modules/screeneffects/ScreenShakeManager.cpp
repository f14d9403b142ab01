/*
 * Pools shake players, steps them and sums their pull on the view at a point. PlayShake starts a
 * shake on a free player; LateUpdate steps the live ones, then raises onShakeUpdate, so listeners
 * calling GetLocalShakeOffset read this frame's values.
 */
#include "modules/screeneffects/ScreenShakeManager.h"

#include "engine/platform/Settings.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"

#include <cmath>

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenEffects::ScreenShakeManager, "ScreenShakeManager")

namespace WispModules::ScreenEffects {

void ScreenShakeManager::Setup() {
    // instance() does not set up a manager it finds in a scene, so PlayShake and SetIntensity call
    // this too; repeats stop here.
    if (isSetup_) return;
    isSetup_ = true;
    Singleton::Setup();
    const float stored = engine::Settings::Default().GetFloat(intensityPlayerPrefKey, 1.0f);
    // A damaged file may hold anything: only a finite, non-negative number counts.
    globalIntensity_ = std::isfinite(stored) && stored >= 0.0f ? stored : 1.0f;
}

void ScreenShakeManager::SetIntensity(float value) {
    // Comes first: a first Setup run later would replace the new value with the loaded one.
    Setup();
    if (!std::isfinite(value)) return;
    globalIntensity_ = value < 0.0f ? 0.0f : value;
    engine::Settings& settings = engine::Settings::Default();
    settings.SetFloat(intensityPlayerPrefKey, globalIntensity_);
    settings.Save();
}

// Reserves nothing: until Play starts the returned player, another call can return the same one.
ScreenShakePlayer* ScreenShakeManager::GetEmptyShakeData() {
    for (auto& player : players_)
        if (player->isFree()) return player.get();
    players_.push_back(std::make_unique<ScreenShakePlayer>());
    return players_.back().get();
}

ScreenShakePlayer* ScreenShakeManager::PlayShake(const ScreenShake& shake, const engine::Vector3& position,
                                                 float frequencyMultiplier, float strengthMultiplier,
                                                 float angle) {
    Setup();
    ScreenShakePlayer* player = GetEmptyShakeData();
    player->Play(shake, position, frequencyMultiplier, strengthMultiplier, angle);
    return player;
}

engine::Vector3 ScreenShakeManager::GetLocalShakeOffset(const engine::Vector3& position) const {
    engine::Vector2 offset(0.0f);
    float tilt = 0.0f;
    for (const auto& player : players_) {
        if (!player->isLive()) continue;
        const float k = player->GetRelativeStrength(position);
        offset += player->offset * k;
        tilt += player->tilt * k;
    }
    // Offsets 2 and 1 at factors 0.5 and 1 sum to 2; an intensity of 0.5 makes that 1.
    return engine::Vector3(offset, tilt) * globalIntensity_;
}

void ScreenShakeManager::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    bool moved = false;
    for (auto& player : players_) {
        if (!player->isLive()) continue;
        player->Update(dt);
        // Set even if this step ended the shake, so listeners still learn that its share is gone.
        moved = true;
    }
    if (moved) onShakeUpdate.Raise();
}

}  // namespace WispModules::ScreenEffects
