/*
 * Turns the speed of a grinding body into one energy value and drives sparks, sound, view shake
 * and air rings from it. Other code sets velocity and isOnRails; each frame Step integrates the
 * energy from them, and Apply writes it to every output. Rings come from a timer that advances
 * only off the rail. When the world is recentred, the two event handlers pause and move the live
 * particles, then resume them.
 */
#include "game/rider/RailEffectsController.h"

#include "engine/assets/Prefab.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/player/RailMath.h"
#include "game/rider/PooledEffect.h"
#include "game/world/WorldObject.h"
#include "modules/utilitycollection/AngleExtensionMethods.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(RailEffectsController)

namespace {
namespace Angles = WispModules::UtilityCollection::AngleExtensionMethods;

// The flight direction's angle in degrees from straight up (counter-clockwise, 0 at rest).
float FlightAngle(engine::Vector2 velocity) {
    return Angles::GetAngle(RailMath::Direction(velocity));
}
}  // namespace

void RailEffectsController::Reflect(engine::Reflector& r) {
    r.Field("energyBuildup", energyBuildup);
    r.Field("energyLinearDrain", energyLinearDrain);
    r.Field("energyGroundDrain", energyGroundDrain);
    r.Field("energyAirDrain", energyAirDrain);
    r.Field("particleScale", particleScale);
    r.Field("particleRotationZOffset", particleRotationZOffset);
    r.Field("screenShake", screenShake);
    r.Field("volumePerEnergy", volumePerEnergy);
    r.Field("pitchPerEnergy", pitchPerEnergy);
    r.Field("airCircleTemplate", airCircleTemplate);
    r.Field("airCircleParticleScale", airCircleParticleScale);
    r.Field("airCircleMinimumStartEnergy", airCircleMinimumStartEnergy);
    r.Field("airCircleMinimumEnergy", airCircleMinimumEnergy);
    r.Field("airCircleInterval", airCircleInterval);
}

void RailEffectsController::Awake() {
    worldObject = GetComponent<WorldObject>();
    if (WorldObject* world = worldObject.Get()) {
        // Both subscriptions call back into this object, so OnDestroy clears them.
        subscriptions_.push_back(
            world->onPreWorldRecenter.Listen(this, &RailEffectsController::PauseForShift));
        subscriptions_.push_back(
            world->onWorldRecenter.Listen([this](engine::Vector2) { ResumeAfterShift(); }));
    }
    sound = GetComponentInChildren<engine::AudioSource>(true);
    std::vector<engine::ParticleSystem*> systems;
    gameObject().GetComponentsInChildren<engine::ParticleSystem>(systems, true);
    particles.clear();
    particleSizes.clear();
    for (engine::ParticleSystem* system : systems) {
        particles.emplace_back(system);
        // The multiplier must be saved before Apply runs below: with energy still 0, Apply sets
        // every system's size to 0, and the authored value would be lost.
        particleSizes.push_back(system->main.startSizeMultiplier);
    }
    screenShaker.Start(screenShake);
    Apply();
}

void RailEffectsController::OnDestroy() {
    subscriptions_.clear();
    screenShaker.Stop();
}

void RailEffectsController::Update() {
    Step(engine::Time::deltaTime());
}

void RailEffectsController::Step(float dt) {
    const float v = glm::length(velocity);
    if (isOnRails) {
        energy -= dt * energy * energy * energyGroundDrain;
        // The linear drain lowers the level where energy settles. With the defaults at speed 10
        // the gain is 0.2 per second, so 1.8 * energy² + 0.1 = 0.2 and energy settles near 0.24.
        // Below about speed 7 the gain is less than the linear drain and nothing builds up.
        energy += dt * v * v * energyBuildup;
        airCircleInterval.Stop();
    } else {
        energy -= energy * energyAirDrain * dt;
        // Energy only falls in the air, so a flight that starts at or below the threshold never
        // gets rings.
        if (!airCircleInterval.isRunning() && energy > airCircleMinimumStartEnergy)
            airCircleInterval.Run([this] { CreateAirCircle(); }, true);
        airCircleInterval.Update(dt);
    }
    // Apply takes the square root of the energy, so it must not be negative when this step ends.
    // In the air a one second step with energy 1 would reach 1 - 1.5 = -0.5.
    if (energy > 0.0f) energy = std::max(energy - energyLinearDrain * dt, 0.0f);
    // A drain larger than what is left in one long step must not leave the energy below 0.
    if (!(energy > 0.0f)) energy = 0.0f;
    Apply();
}

void RailEffectsController::Apply() {
    // Our particles turn counter-clockwise: the sparks line up with the flight.
    const float rotation = FlightAngle(velocity) + particleRotationZOffset;
    for (std::size_t i = 0; i < particles.size(); ++i) {
        engine::ParticleSystem* system = particles[i].Get();
        // A system that is gone is skipped, not erased, so that the indices of particles and
        // particleSizes keep matching.
        if (!system) continue;
        system->main.startSizeMultiplier = particleSizes[i] * particleScale * energy;
        system->main.startRotation = engine::MinMaxFloat(rotation);
    }
    screenShaker.Set(energy, std::sqrt(energy));
    if (engine::AudioSource* source = sound.Get()) {
        // With the defaults, energy 0.25 gives pitch 0.5 and volume 0.15: the pitch drops more
        // slowly than the loudness as the energy drains.
        source->pitch = std::sqrt(energy) * pitchPerEnergy;
        source->volume = energy * volumePerEnergy;
    }
    // With the defaults rings stop at 0.2 but need more than 0.5 to start, so they do not come
    // back within the same flight.
    if (energy <= airCircleMinimumEnergy) airCircleInterval.Stop();
}

void RailEffectsController::CreateAirCircle() {
    // The ring stands across the flight: a ring going right stands upright.
    const float rotation = FlightAngle(velocity) + 90.0f;
    // Flying right is 90 degrees clockwise from up, so adding 90 gives 0. The object itself stays
    // unturned; only the start rotation of the particles carries the direction. The ring's size
    // follows the energy at the moment it is made.
    engine::GameObject* ring = PooledEffect::Spawn(
        airCircleTemplate, transform(), transform().position(), engine::QuaternionIdentity(),
        airCircleParticleScale * energy, [rotation](engine::ParticleSystem& system) {
            system.main.startRotation = engine::MinMaxFloat(rotation);
        });
    if (ring) ++airCircles;
}

void RailEffectsController::PauseForShift(engine::Vector2 move) {
    // Sparks fly in world space: they are moved with the world, not left behind by it.
    for (const auto& ref : particles)
        if (engine::ParticleSystem* system = ref.Get()) {
            // Emission and motion stay frozen from here until ResumeAfterShift runs.
            system->Pause(false);
            system->MoveParticles(engine::Vector3(move, 0.0f));
        }
}

void RailEffectsController::ResumeAfterShift() {
    for (const auto& ref : particles)
        if (engine::ParticleSystem* system = ref.Get())
            if (system->isPaused()) system->Play(false);
}
