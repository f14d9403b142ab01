#pragma once
// What a body grinding along a rail gives off: sparks, a grinding sound and a rumble of the
// view, all growing with an energy that builds with the speed on the rail and drains in the
// air. A long flight that started with enough energy leaves rings of air behind it. The
// object lives in the world (the rider's effects controller makes it from a template and
// places it every physics step).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/rider/RunningShake.h"
#include "modules/dynamicvariables/TimerValue.h"

#include <vector>

namespace engine {
class AudioSource;
class ParticleSystem;
class Prefab;
}  // namespace engine
class WorldObject;

class RailEffectsController final : public engine::Component {
public:
    engine::Ref<WorldObject> worldObject;
    /// Set from outside every physics step: the grinding body's velocity and whether it is on
    /// a rail.
    engine::Vector2 velocity{0.0f};
    bool isOnRails = false;

    /// On rails the energy grows by buildup × speed² per second and drains by groundDrain ×
    /// energy² per second (so it settles at speed × √(buildup ÷ groundDrain)); in the air it
    /// loses airDrain of itself per second; always linearDrain per second more, down to 0.
    float energyBuildup = 0.002f;
    float energyLinearDrain = 0.1f;
    float energyGroundDrain = 1.8f;
    float energyAirDrain = 1.5f;
    float energy = 0.0f;

    /// Spark size per energy, and degrees added to the flight angle for their start rotation.
    float particleScale = 1.0f;
    float particleRotationZOffset = 0.0f;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    /// The authored start-size multipliers of `particles`.
    std::vector<float> particleSizes;

    /// Endless; its strength follows the energy, its speed the energy's square root.
    WispModules::ScreenEffects::ScreenShake* screenShake = nullptr;
    RunningShake screenShaker;

    float volumePerEnergy = 0.6f;
    float pitchPerEnergy = 1.0f;
    engine::Ref<engine::AudioSource> sound;

    /// A pooled effect template: one ring of air.
    engine::Prefab* airCircleTemplate = nullptr;
    float airCircleParticleScale = 1.0f;
    /// Rings start in a flight begun with more energy than this, and stop below the minimum.
    float airCircleMinimumStartEnergy = 0.5f;
    float airCircleMinimumEnergy = 0.2f;
    WispModules::DynamicVariables::TimerValue airCircleInterval;

    /// Rings made so far (for tests and the stats).
    int airCircles = 0;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    /// One step of `dt` scaled seconds (Update calls it with the frame's scaled time).
    void Step(float dt);
    void CreateAirCircle();

private:
    void Apply();
    void PauseForShift(engine::Vector2 move);
    void ResumeAfterShift();
    std::vector<engine::Subscription> subscriptions_;  // ended when this goes
};
