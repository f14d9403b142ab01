/*
 * Turns each impact reported by the rider's physics body into a burst of dust and, where they are
 * set, a shake and up to two sounds, all scaled by the impact's power. Awake finds the body and
 * listens to its onImpact event, which leads straight to OnImpact. The subscription kept in
 * impact_ links the two until OnDestroy.
 */
#include "game/rider/RailPhysicsObjectImpactEffectController.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/player/RailPhysicsObjectController.h"
#include "game/rider/PooledEffect.h"
#include "modules/screeneffects/ScreenShake.h"
#include "modules/soundcontrol/Sound.h"

#include <cmath>

MOODSLOPE_COMPONENT(RailPhysicsObjectImpactEffectController)

void RailPhysicsObjectImpactEffectController::Reflect(engine::Reflector& r) {
    r.Field("minimumPower", minimumPower);
    r.Field("particlesTemplate", particlesTemplate);
    r.Field("particlesScale", particlesScale);
    r.Field("shake", shake);
    r.Field("screenShakeMultiplier", screenShakeMultiplier);
    r.Field("sound", sound);
    r.Field("soundHeavy", soundHeavy);
    r.Field("soundHeavyThreshold", soundHeavyThreshold);
    r.Field("volumeMultiplier", volumeMultiplier);
    r.Field("pitchMultiplier", pitchMultiplier);
}

void RailPhysicsObjectImpactEffectController::Awake() {
    railPhysics = GetComponentInChildren<RailPhysicsObjectController>(true);
    if (RailPhysicsObjectController* body = railPhysics.Get())
        impact_ = body->onImpact.Listen(
            [this](engine::Vector2 pos, float angle, float power) { (void)OnImpact(pos, angle, power); });
}

void RailPhysicsObjectImpactEffectController::OnDestroy() {
    // The listener captures `this`, so it must not outlive the component.
    impact_.Reset();
}

engine::GameObject* RailPhysicsObjectImpactEffectController::OnImpact(engine::Vector2 pos, float angle,
                                                                      float power) {
    // NaN would pass the `<=` test, so it is caught first, before it can reach the scale, volume
    // and pitch.
    if (!std::isfinite(power) || power <= minimumPower) return nullptr;
    // Counted before the dust is spawned, so an impact that yields no effect still counts.
    ++impacts;
    const engine::Vector3 at(pos, 0.0f);
    engine::GameObject* dust = PooledEffect::Spawn(particlesTemplate, transform(), at,
                                                   engine::QuaternionAngleZ(angle), particlesScale * power);
    if (shake) shake->Play(at, screenShakeMultiplier * power, screenShakeMultiplier * power, angle);
    const float volume = volumeMultiplier * power;
    // Pitch rises by the root while volume rises in proportion: with the defaults, power 4 gives
    // volume 0.4 and pitch 0.6, power 16 gives 1.6 and 1.2.
    const float pitch = std::sqrt(power) * pitchMultiplier;
    if (sound) sound->Play(at, volume, pitch);
    if (soundHeavy && power >= soundHeavyThreshold) soundHeavy->Play(at, volume, pitch);
    return dust;
}
