/*
 * Restarts an object's particle systems at each hand-out and times its return to the pool. Setup
 * gathers the systems, OnCreated plays them and starts the timer, Update advances it, and the
 * timer's callback calls Remove. DeactivateEntity stops both before the base class finishes the
 * return.
 */
#include "game/scenery/PooledParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"

MOODSLOPE_COMPONENT(PooledParticleEffect)

void PooledParticleEffect::Reflect(engine::Reflector& r) {
    PoolObject::Reflect(r);
    r.Field("lifetime", lifetime);
}

void PooledParticleEffect::Setup() {
    // Emptied first, so a repeated set-up does not list a system twice.
    particles.clear();
    std::vector<engine::ParticleSystem*> found;
    gameObject().GetComponentsInChildren<engine::ParticleSystem>(found, true);
    for (engine::ParticleSystem* system : found) particles.emplace_back(system);
    PoolObject::Setup();
}

void PooledParticleEffect::Copy(IPoolObject& source) {
    if (auto* from = dynamic_cast<PooledParticleEffect*>(&source)) lifetime.Copy(from->lifetime);
}

void PooledParticleEffect::OnCreated(bool instant) {
    PoolObject::OnCreated(instant);
    // A particle system plays by itself only the first time it is enabled; a reused effect
    // starts afresh here.
    for (const auto& system : particles)
        if (engine::ParticleSystem* s = system.Get()) {
            s->Clear(false);
            s->Play(false);
        }
    // With a time of 0 or less no timer starts. The callback holds a Ref, so it does nothing once
    // the effect is gone.
    if (lifetime.time.value() > 0.0f) {
        engine::Ref<PooledParticleEffect> self(this);
        lifetime.Run([self] {
            if (PooledParticleEffect* effect = self.Get()) effect->Remove();
        });
    }
}

void PooledParticleEffect::Update() {
    lifetime.Update(engine::Time::deltaTime());
}

void PooledParticleEffect::DeactivateEntity() {
    lifetime.Stop();
    for (const auto& system : particles)
        if (engine::ParticleSystem* s = system.Get()) s->Stop(false);
    PoolObject::DeactivateEntity();
}
