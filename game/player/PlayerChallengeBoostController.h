#pragma once
// The challenge boost on the rider: arriving boost particles fill a charge; once full, diving
// on a rail adds an extra acceleration until the charge time (real time) is used up.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "modules/dynamicvariables/SinusValue.h"
#include "modules/dynamicvariables/TimerValue.h"

#include <vector>

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine
namespace WispModules::SoundControl {
class Sound;
}
class PlayerCharacterController;

class PlayerChallengeBoostController final : public engine::Component {
public:
    engine::Ref<PlayerCharacterController> player;
    /// After this long without a charge step the pitch climb starts again.
    WispModules::DynamicVariables::TimerValue resetIncreasePitchTime;
    /// Played on each charge step, higher with every consecutive step.
    WispModules::SoundControl::Sound* chargeIncreaseSound = nullptr;
    /// Played when the charge is full.
    WispModules::SoundControl::Sound* chargedSound = nullptr;
    /// Pitch added per consecutive charge step.
    float pitchIncreaseStep = 0.1f;
    engine::Ref<engine::ParticleSystem> chargedParticles;
    /// The charge gauge's glow.
    std::vector<engine::Ref<engine::SpriteRenderer>> chargeSpriteRenderers;
    WispModules::DynamicVariables::SinusValue chargeWave;
    /// Seconds a full charge lasts while diving on rails.
    float totalChargeTime = 3.0f;
    /// The extra rail acceleration of a full charge.
    float chargeBoostSpeed = 10.0f;

    float charge = 0.0f;
    bool isCharged = false;
    /// Consecutive charge steps.
    int step = 0;
    float timeRemaining = 0.0f;

    /// The pitch factor the last charge step played at.
    float lastChargePitch = 1.0f;

    /// One arriving boost particle; ignored during a full charge.
    void IncreaseCharge(float newCharge);
    void BecomeCharged();
    void EndCharge();

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void Update() override;

private:
    void RefreshGlow();
};
