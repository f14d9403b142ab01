/*
 * Fires a fixed list of effect calls at its object again and again, with a pause before each hit.
 * Awake filters the calls, seeds the generator and starts the timer; Update feeds the timer, whose
 * callback Hit fires and starts the next run. The rhythm therefore lasts only as long as Hit keeps
 * restarting the timer.
 */
#include "modules/objecteffects/EffectTriggerIdleHits.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "modules/objecteffects/EffectEventSystem.h"
#include "modules/objecteffects/EffectTriggerGameEvent.h"
#include "modules/utilitycollection/WispUtility.h"

#include <algorithm>
#include <functional>
#include <string>

namespace WispModules::ObjectEffects {

void EffectTriggerIdleHits::Reflect(engine::Reflector& r) {
    r.Field("effectCalls", effectCalls);
    r.Field("hitInterval", hitInterval);
    r.Field("paused", paused);
    r.Field("interfaceTime", interfaceTime);
}

void EffectTriggerIdleHits::Awake() {
    calls_ = AnswerableCalls(effectCalls, "EffectTriggerIdleHits on " + gameObject().name());
    // The same name gives the same seed, so two objects with equal names and ranges hit in step.
    // The low bit is set, so the seed is never 0.
    seed_ = std::hash<std::string>{}(gameObject().name()) | 1u;
    timer.Run(NextInterval(), [this] { Hit(); });
}

float EffectTriggerIdleHits::NextInterval() {
    float seconds = 0.0f;
    if (hitInterval.useConstant) {
        seconds = hitInterval.constant.value();
    } else {
        // splitmix64: small, and enough for a rhythm.
        std::uint64_t z = (seed_ += 0x9E3779B97F4A7C15ull);
        // seed_ has already moved on by a fixed step; these lines only mix a copy of it.
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The shift leaves 24 bits, which a float holds exactly, so u is at least 0 and below 1.
        // With a range of 2 to 6, u = 0.25 gives 3 seconds.
        const float u = static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
        const float lo = hitInterval.minimum.value(), hi = hitInterval.maximum.value();
        seconds = lo + (hi - lo) * u;
        hitInterval.lastValue = seconds;
    }
    // A timer run for 0 calls back at once, which would hit again and again inside one frame.
    return std::max(seconds, 1e-4f);
}

void EffectTriggerIdleHits::Hit() {
    if (!calls_.empty()) EffectEventSystem::FireEffects(gameObject(), {}, calls_);
    // Restarted even when there is nothing to fire.
    timer.Run(NextInterval(), [this] { Hit(); });
}

void EffectTriggerIdleHits::Update() {
    // Leaving before the timer is fed keeps the time still to run, so the wait resumes where it
    // stopped.
    if (paused) return;
    timer.Update(interfaceTime ? UtilityCollection::WispUtility::interfaceDeltaTime()
                               : engine::Time::deltaTime());
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectTriggerIdleHits, "EffectTriggerIdleHits")
