/*
 * Plays or stops a particle system directly from the fired event type, with no settings or
 * reactions in between. Events are matched by pointer against two authored lists, and the zero
 * result and unused callback mean that no caller waits.
 */
#include "modules/objecteffects/EffectParticleSystemPlay.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectEventType.h"

#include <algorithm>

namespace WispModules::ObjectEffects {

void EffectParticleSystemPlay::Reflect(engine::Reflector& r) {
    r.Field("triggeringEvents", triggeringEvents);
    r.Field("stopEvents", stopEvents);
    r.Field("playIfInstant", playIfInstant);
}

void EffectParticleSystemPlay::OnSetup() {
    particles = gameObject().GetComponent<engine::ParticleSystem>();
}

int EffectParticleSystemPlay::TriggerEffects(EffectEventType* eventType, EffectHit onDone, float multiplier,
                                             bool instant) {
    (void)onDone, (void)multiplier;
    // Without a particle system on this object the component ignores its events. An instant call
    // is dropped for stop events too unless playIfInstant is set.
    if (!particles || !eventType || (instant && !playIfInstant)) return 0;
    const auto listed = [eventType](const std::vector<EffectEventType*>& events) {
        return std::find(events.begin(), events.end(), eventType) != events.end();
    };
    if (listed(triggeringEvents)) particles->Play();
    // An event in both lists plays first and then stops emission, so the stop has the last word.
    if (listed(stopEvents)) particles->Stop(true, engine::ParticleStopBehavior::stopEmitting);
    return 0;
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectParticleSystemPlay, "EffectParticleSystemPlay")
