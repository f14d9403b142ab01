/*
 * Finds the rider through the world controller, listens to its impacts and turns the speed lost in
 * each into shake, rumble and flash. The shake grows with the loss, while rumble and flash switch
 * at one threshold.
 */
#include "game/feel/LandingFeelController.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/player/PlayerCharacterController.h"
#include "game/world/WorldProgressionController.h"
#include "modules/screeneffects/ScreenFlash.h"
#include "modules/screeneffects/ScreenShake.h"
#include "modules/tapticeffects/Taptic.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(LandingFeelController)

void LandingFeelController::Reflect(engine::Reflector& r) {
    r.Field("landingShake", landingShake);
    r.Field("fullImpact", fullImpact);
    r.Field("minimumImpact", minimumImpact);
    r.Field("heavyImpact", heavyImpact);
    r.Field("flashAlpha", flashAlpha);
}

void LandingFeelController::Update() {
    // The search repeats each frame until a rider turns up; rider_ then stops it, so the impact is
    // subscribed once.
    if (rider_ || !WorldProgressionController::exists()) return;
    PlayerCharacterController* rider = WorldProgressionController::instance()->player();
    if (!rider) return;
    rider_ = rider;
    impact_ =
        rider->onImpact.Listen([this](engine::Vector2, float, float speedLost) { OnImpact(speedLost); });
}

void LandingFeelController::OnImpact(float speedLost) {
    // A NaN would pass the minimum test, since comparing it gives false, so finiteness is checked
    // first.
    if (!std::isfinite(speedLost) || speedLost < minimumImpact) return;
    ++felt;
    // Losing 7 of a fullImpact of 14 gives strength 0.5; the floor of 0.001 keeps a zero
    // fullImpact from dividing by zero.
    const float strength = std::clamp(speedLost / std::max(fullImpact, 0.001f), 0.0f, 1.0f);
    if (landingShake) landingShake->Play(1.0f, strength, 0.0f);
    const bool heavy = speedLost >= heavyImpact;
    WispModules::TapticEffects::Taptic::Play(heavy ? WispModules::TapticEffects::TapticType::heavy
                                                   : WispModules::TapticEffects::TapticType::light);
    if (heavy) WispModules::ScreenEffects::ScreenFlash::FlashAll(engine::Color(1.0f, 1.0f, 1.0f, flashAlpha));
}
