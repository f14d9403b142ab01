/*
 * Runs one coat from the moment it is put on until it returns to the pool. Setup gathers the
 * particle systems and renderers, Copy takes over the template's settings, and SetController ties
 * the coat to its rider with an amount of zero. From then on the rider adds to the amount while
 * FixedUpdate drains it and derives the emission from what is left. At zero the coat leaves the
 * rider's map and removes itself.
 */
#include "game/player/CoatingEffectController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/time/Time.h"
#include "game/player/CoatingController.h"

#include <algorithm>

MOODSLOPE_COMPONENT(CoatingEffectController)

void CoatingEffectController::Reflect(engine::Reflector& r) {
    PoolObject::Reflect(r);
    r.Field("leafSprite", leafSprite);
    r.Field("drainLinear", drainLinear);
    r.Field("drain", drain);
    r.Field("drainOverDistance", drainOverDistance);
    r.Field("particlesPerDistance", particlesPerDistance);
}

void CoatingEffectController::Setup() {
    PoolObject::Setup();
    // The unscaled size is remembered because SetController scales from it. Scaling the current
    // value instead would compound the rider's size with each reuse.
    defaultScale = transform().localScale();
    particles.clear();
    particleRenderers.clear();
    std::vector<engine::ParticleSystem*> systems;
    gameObject().GetComponentsInChildren<engine::ParticleSystem>(systems, true);
    for (engine::ParticleSystem* s : systems) particles.emplace_back(s);
    std::vector<engine::ParticleSystemRenderer*> renderers;
    gameObject().GetComponentsInChildren<engine::ParticleSystemRenderer>(renderers, true);
    for (engine::ParticleSystemRenderer* r : renderers) particleRenderers.emplace_back(r);
}

void CoatingEffectController::Copy(IPoolObject& source) {
    auto* from = dynamic_cast<CoatingEffectController*>(&source);
    if (!from) return;
    // Comes before the sprite is handed out, since that loop needs the renderer list which Setup
    // fills.
    CheckSetup();
    drainLinear = from->drainLinear;
    drain = from->drain;
    drainOverDistance = from->drainOverDistance;
    particlesPerDistance = from->particlesPerDistance;
    leafSprite = from->leafSprite;
    if (leafSprite)
        for (const auto& renderer : particleRenderers)
            if (engine::ParticleSystemRenderer* r = renderer.Get()) r->sprite = leafSprite;
}

void CoatingEffectController::SetController(CoatingEffectController& fromTemplate, CoatingController& owner) {
    coatTemplate = &fromTemplate;
    controller = &owner;
    // A reused coat must not start with an old amount. The caller has to add some coat before the
    // next FixedUpdate, or the coat is removed there again.
    amount = 0.0f;
    transform().SetLocalScale(owner.size * defaultScale);
    for (const auto& system : particles)
        if (engine::ParticleSystem* s = system.Get()) {
            s->emission.rateOverTimeMultiplier = 0.0f;
            s->Play(false);
        }
}

void CoatingEffectController::FixedUpdate() {
    CoatingController* owner = controller.Get();
    if (!owner || !coatTemplate) return;
    const float v = owner->Speed();
    const float dt = engine::Time::fixedDeltaTime();
    // With amount 2, drainLinear 0.5, drain 0.1, drainOverDistance 0.05, speed 10 and a step of
    // 0.02 s, the loss is (0.5 + 0.2 + 1.0) * 0.02 = 0.034, leaving 1.966. The two proportional
    // shares shrink along with the amount, so it is the linear part that brings a coat down to
    // exactly zero, where the clamp stops it.
    amount = std::max(0.0f, amount - (drainLinear + amount * drain + amount * drainOverDistance * v) * dt);
    // Particles per unit of distance, as a rate in time: a still rider sheds nothing.
    for (const auto& system : particles)
        if (engine::ParticleSystem* s = system.Get())
            s->emission.rateOverTimeMultiplier = amount * v * particlesPerDistance;
    if (amount > 0.0f) return;
    // The rider forgets the coat before it goes back, so the map does not keep pointing at a
    // pooled object. Clearing the controller makes FixedUpdate return early until SetController is
    // called again.
    owner->RemoveCoating(*this);
    controller = nullptr;
    Remove();
}

void CoatingEffectController::PreWorldShift(engine::Vector2 move) {
    for (const auto& system : particles)
        if (engine::ParticleSystem* s = system.Get()) {
            // Held until PostWorldShift plays the systems again, so each call here needs its
            // counterpart after the shift.
            s->Pause(false);
            // Shed particles lie in the world: they move with it.
            if (s->main.simulationSpace == engine::ParticleSimulationSpace::world)
                s->MoveParticles(engine::Vector3(move, 0.0f));
        }
}

void CoatingEffectController::PostWorldShift() {
    for (const auto& system : particles)
        if (engine::ParticleSystem* s = system.Get()) s->Play(false);
}

// Particles still alive are cleared as well, so the next use of this object does not begin with
// remnants of the last.
void CoatingEffectController::DeactivateEntity() {
    for (const auto& system : particles)
        if (engine::ParticleSystem* s = system.Get())
            s->Stop(false, engine::ParticleStopBehavior::stopEmittingAndClear);
    PoolObject::DeactivateEntity();
}
