/*
 * Lets an animation event start a particle system that is assigned through the reflected
 * reference.
 */
#include "modules/utilitypresentation/AnimationParticles.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

namespace WispModules::UtilityCollection {

void AnimationParticles::PlayParticles() {
    // With no particle system behind the reference the call does nothing, so the event may still
    // fire.
    if (engine::ParticleSystem* system = particles.Get()) system->Play();
}

void AnimationParticles::Reflect(engine::Reflector& r) {
    r.Field("particles", particles);
}

}  // namespace WispModules::UtilityCollection

MOODSLOPE_COMPONENT_NAMED(WispModules::UtilityCollection::AnimationParticles, "AnimationParticles")
