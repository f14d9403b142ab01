#pragma once
// A glow around the rider that swells, brightens and wobbles faster the more its speed passes
// a threshold, with a rush of air and a faint trembling of the view to go with it. Put it on
// a child of the rider; its flare sprites and air sound are its own children.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rider/RunningShake.h"
#include "modules/dynamicvariables/LerpMoveValue.h"
#include "modules/dynamicvariables/SinusValue.h"

#include <vector>

namespace engine {
class AudioSource;
class SpriteRenderer;
}  // namespace engine
class RailPhysicsObjectController;

class SpeedFlareController final : public engine::Component {
public:
    /// The rider, found among the parents at creation.
    engine::Ref<RailPhysicsObjectController> railPhysics;
    /// Wobbles of the flare's width and height (their strengths are authored).
    WispModules::DynamicVariables::SinusValue wobbleX;
    WispModules::DynamicVariables::SinusValue wobbleY;
    /// Units per second below which there is no flare.
    float minimumSpeed = 20.0f;
    /// Per unit of speed over the minimum: wobble radians per second, scale² and opacity.
    float frequencyPerSpeed = 1.0f;
    float scalePerSpeed = 0.3f;
    float opacityPerSpeed = 0.03f;
    /// Endless; strength by the speed over the minimum, frequency by its square root.
    WispModules::ScreenEffects::ScreenShake* airShake = nullptr;
    RunningShake airShaker;
    std::vector<engine::Ref<engine::SpriteRenderer>> flareSprites;
    /// The authored alphas of `flareSprites`.
    std::vector<float> flareSpriteOpacities;
    /// Speed over the minimum, units per second.
    float speed = 0.0f;

    float soundAirPitchPerSpeed = 0.05f;
    float soundAirVolumePerSpeed = 0.03f;
    /// How the air sound follows the speed.
    WispModules::DynamicVariables::LerpMoveValue soundAirSpeed;
    float soundAirValue = 0.0f;
    engine::Ref<engine::AudioSource> soundAir;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    /// One physics step of `dt` seconds (FixedUpdate calls it with the step's length).
    void Step(float dt);

private:
    void Refresh();
};
