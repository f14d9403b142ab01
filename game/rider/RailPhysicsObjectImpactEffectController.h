#pragma once
// The rider's side of a landing: a burst of dust where it touched, turned to the contact and
// as large as the speed the landing took; optionally its own shake and thump. (The view's
// landing shake, rumble and flash, and the ride's landing thumps, are the landing feel's and
// the ride sound's.)

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine
namespace WispModules::ScreenEffects {
class ScreenShake;
}
namespace WispModules::SoundControl {
class Sound;
}
class RailPhysicsObjectController;

class RailPhysicsObjectImpactEffectController final : public engine::Component {
public:
    /// Found on this object or its children at creation.
    engine::Ref<RailPhysicsObjectController> railPhysics;
    /// Speed lost (units per second) at or below which a landing shows nothing.
    float minimumPower = 1.5f;
    /// A pooled effect template, scaled by `particlesScale` × power.
    engine::Prefab* particlesTemplate = nullptr;
    float particlesScale = 0.08f;
    WispModules::ScreenEffects::ScreenShake* shake = nullptr;
    float screenShakeMultiplier = 0.1f;
    WispModules::SoundControl::Sound* sound = nullptr;
    WispModules::SoundControl::Sound* soundHeavy = nullptr;
    /// Power from which `soundHeavy` plays too.
    float soundHeavyThreshold = 8.0f;
    float volumeMultiplier = 0.1f;
    float pitchMultiplier = 0.3f;

    /// Impacts shown so far (for tests and the stats).
    int impacts = 0;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;
    /// What a contact at world `pos` with the contact normal at `angle` degrees (from straight
    /// up, counter-clockwise) that took `power` of the speed shows: the dust effect made, or
    /// nullptr (too gentle a landing, or no effect to be had).
    engine::GameObject* OnImpact(engine::Vector2 pos, float angle, float power);

private:
    engine::Subscription impact_;
};
