/*
 * Keeps the rider's boost charge and shows it as sound, particles and a glow. IncreaseCharge sets
 * a partial charge, BecomeCharged fills it and gives the rider its extra rail acceleration, and
 * EndCharge takes both away. In between, Update drains the charge while the rider dives on a rail
 * and redraws the glow from what is left.
 */
#include "game/player/PlayerChallengeBoostController.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/player/PlayerCharacterController.h"
#include "modules/soundcontrol/Sound.h"
#include "modules/utilitycollection/WispUtility.h"

MOODSLOPE_COMPONENT(PlayerChallengeBoostController)

void PlayerChallengeBoostController::Reflect(engine::Reflector& r) {
    r.Field("resetIncreasePitchTime", resetIncreasePitchTime);
    r.Field("chargeIncreaseSound", chargeIncreaseSound);
    r.Field("chargedSound", chargedSound);
    r.Field("pitchIncreaseStep", pitchIncreaseStep);
    r.Field("chargedParticles", chargedParticles);
    r.Field("chargeSpriteRenderers", chargeSpriteRenderers);
    r.Field("chargeWave", chargeWave);
    r.Field("totalChargeTime", totalChargeTime);
    r.Field("chargeBoostSpeed", chargeBoostSpeed);
}

void PlayerChallengeBoostController::Awake() {
    player = GetComponentInParent<PlayerCharacterController>();
}

void PlayerChallengeBoostController::IncreaseCharge(float newCharge) {
    if (isCharged) return;
    charge = newCharge;
    // The step is counted after its pitch is set: with a pitchIncreaseStep of 0.1, three quick
    // steps play at 1.0, 1.1 and 1.2.
    lastChargePitch = 1.0f + pitchIncreaseStep * static_cast<float>(step);
    if (chargeIncreaseSound) chargeIncreaseSound->Play(1.0f, lastChargePitch);
    ++step;
    resetIncreasePitchTime.Run([this] { step = 0; });
    RefreshGlow();
}

void PlayerChallengeBoostController::BecomeCharged() {
    charge = 1.0f;
    isCharged = true;
    if (chargedSound) chargedSound->Play();
    if (engine::ParticleSystem* particles = chargedParticles.Get()) particles->Play();
    timeRemaining = totalChargeTime;
    if (PlayerCharacterController* p = player.Get()) p->extraRailBoostSpeed = chargeBoostSpeed;
}

void PlayerChallengeBoostController::EndCharge() {
    charge = 0.0f;
    isCharged = false;
    if (PlayerCharacterController* p = player.Get()) p->extraRailBoostSpeed = 0.0f;
}

void PlayerChallengeBoostController::Update() {
    const float dt = engine::Time::deltaTime();
    // Runs before the early return, so the pitch climb can still reset while the charge is empty.
    resetIncreasePitchTime.Update(dt);
    if (charge <= 0.0f) return;
    chargeWave.Update(dt);
    PlayerCharacterController* p = player.Get();
    if (p && p->state() == RailPhysicsState::rail && p->isTouchDown) {
        // Real time: slow motion does not stretch the boost.
        timeRemaining -= WispModules::UtilityCollection::WispUtility::interfaceDeltaTime();
        // With a totalChargeTime of 3, 0.75 seconds of diving leave 2.25 seconds and a charge of
        // 0.75. A zero total gives 0 instead of a division by zero.
        charge = totalChargeTime > 0.0f ? timeRemaining / totalChargeTime : 0.0f;
        if (timeRemaining <= 0.0f) EndCharge();
    }
    // Also runs after EndCharge: the next Update returns early on a zero charge, so this call is
    // what turns the glow off.
    RefreshGlow();
}

void PlayerChallengeBoostController::RefreshGlow() {
    const float alpha = charge * (chargeWave.value + 1.0f);
    for (auto& ref : chargeSpriteRenderers)
        if (engine::SpriteRenderer* renderer = ref.Get())
            renderer->color = engine::Color(1.0f, 1.0f, 1.0f, alpha);
}
