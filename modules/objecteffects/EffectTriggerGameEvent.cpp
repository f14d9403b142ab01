/*
 * Ties one game event to a list of effect calls played at this component's own object. Awake
 * filters the authored list into calls_ and registers Fire with the event; OnDestroy takes that
 * registration back. Firing reads the filtered copy, so a change to effectCalls after Awake is not
 * picked up.
 */
#include "modules/objecteffects/EffectTriggerGameEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectEventSystem.h"
#include "modules/objecteffects/EffectEventType.h"
#include "modules/utilitycollection/GameEvent.h"

namespace WispModules::ObjectEffects {

std::vector<EffectCall> AnswerableCalls(const std::vector<EffectCall>& calls, std::string_view owner) {
    std::vector<EffectCall> kept;
    kept.reserve(calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].eventType) {
            kept.push_back(calls[i]);
        } else {
            // The index is the place in the authored list, not in the kept one: for A, an empty
            // entry, B it logs 1 and returns A, B.
            engine::Log::Warning("{}: effectCalls[{}].eventType names no event type; that call is skipped",
                                 owner, i);
        }
    }
    return kept;
}

void EffectTriggerGameEvent::Reflect(engine::Reflector& r) {
    r.Field("gameEvent", gameEvent);
    r.Field("effectCalls", effectCalls);
}

void EffectTriggerGameEvent::Awake() {
    const std::string owner = "EffectTriggerGameEvent on " + gameObject().name();
    // Filtered before the event is checked, so bad entries are logged even when gameEvent is
    // unset.
    calls_ = AnswerableCalls(effectCalls, owner);
    if (!gameEvent) {
        engine::Log::Warning("{}: gameEvent names no game event; it fires nothing", owner);
        return;
    }
    // Remembered apart from the reflected gameEvent, so that OnDestroy unregisters from the event
    // that issued the id even if the field has changed since.
    subscribedTo_ = gameEvent;
    // The event is an asset of the run and outlives this component, which unsubscribes when
    // it goes.
    subscription_ = gameEvent->RegisterCallback([this] { Fire(); });
}

void EffectTriggerGameEvent::OnDestroy() {
    if (subscribedTo_) subscribedTo_->UnregisterCallback(subscription_);
    subscribedTo_ = nullptr;
}

void EffectTriggerGameEvent::Fire() {
    if (calls_.empty()) return;
    EffectEventSystem::FireEffects(gameObject(), {}, calls_);
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectTriggerGameEvent, "EffectTriggerGameEvent")
