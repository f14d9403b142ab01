#pragma once
// Answers a scene-wide game event with effect events at its own object: each time the event
// fires, every call of `effectCalls` is fired, in list order, as one fire nobody waits for (a
// read-out that pulses when a high is beaten, a panel that flashes on a pickup).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "modules/objecteffects/EffectHit.h"

#include <vector>

namespace WispModules::UtilityCollection {
class GameEvent;
}

namespace WispModules::ObjectEffects {

class EffectTriggerGameEvent : public engine::Component {
public:
    /// Authored; without one the trigger fires nothing (logged at creation).
    UtilityCollection::GameEvent* gameEvent = nullptr;
    /// Authored. An entry that names no event type is logged at creation and skipped.
    std::vector<EffectCall> effectCalls;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Fire();

    std::vector<EffectCall> calls_;
    UtilityCollection::GameEvent* subscribedTo_ = nullptr;
    engine::EventId subscription_ = 0;
};

/// The authored calls that name an event type; logs each one that does not, naming `owner`.
std::vector<EffectCall> AnswerableCalls(const std::vector<EffectCall>& calls, std::string_view owner);

}  // namespace WispModules::ObjectEffects
