#pragma once
// A random idle rhythm: every `hitInterval` seconds (drawn afresh after each hit) it fires all
// of `effectCalls` at its object as one fire nobody waits for, so a resting button can wobble
// now and then. The clock runs on the scaled game time (or, with `interfaceTime`, on the
// interface's unscaled time, for a screen shown while the world is stopped) and stands still
// while `paused`.

#include "engine/core/Component.h"
#include "modules/dynamicvariables/RandomValues.h"
#include "modules/dynamicvariables/TimerValue.h"
#include "modules/objecteffects/EffectHit.h"

#include <cstdint>
#include <vector>

namespace WispModules::ObjectEffects {

class EffectTriggerIdleHits : public engine::Component {
public:
    /// Authored. An entry that names no event type is logged at creation and skipped.
    std::vector<EffectCall> effectCalls;
    /// Seconds between hits, authored. A range is drawn from this trigger's own generator
    /// (seeded from its object's name), never from the shared one, so idle rhythms leave the
    /// ride's numbers alone. A draw of 0 or less waits one frame.
    DynamicVariables::RandomFloat hitInterval{1.0f};
    DynamicVariables::TimerValue timer;
    /// Authored: while set, the clock stands still.
    bool paused = false;
    /// Authored: the clock runs on the interface's unscaled time, so a resting menu keeps its
    /// rhythm while the world is stopped; else on the scaled game time.
    bool interfaceTime = false;

    void Awake() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    float NextInterval();
    void Hit();

    std::vector<EffectCall> calls_;
    std::uint64_t seed_ = 0;
};

}  // namespace WispModules::ObjectEffects
