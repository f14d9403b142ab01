/*
 * Ties components to shared event assets: a listener subscribes while enabled and passes each
 * raise on to its own response, while the other component raises its event from Awake.
 */
#include "modules/utilitycollection/GameEvent.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

namespace WispModules::UtilityCollection {

void GameEventListener::Reflect(engine::Reflector& r) {
    r.Field("gameEvent", gameEvent);
}

void GameEventListener::OnEnable() {
    if (!gameEvent) return;
    // Remembers the asset actually subscribed to, because gameEvent is public and may point
    // elsewhere by the time OnDisable unsubscribes.
    subscribedTo_ = gameEvent;
    subscription_ = gameEvent->RegisterCallback([this] { FireResponse(); });
}

void GameEventListener::OnDisable() {
    // The asset outlives every scene, so the listener must leave it when it goes.
    if (subscribedTo_) subscribedTo_->UnregisterCallback(subscription_);
    // Cleared so that another disable without an enable between does nothing.
    subscribedTo_ = nullptr;
}

void FireGameEvent::Reflect(engine::Reflector& r) {
    r.Field("fireEvent", fireEvent);
}

void FireGameEvent::Awake() {
    if (fireEvent) fireEvent->onEventTrigger.Raise();
}

}  // namespace WispModules::UtilityCollection

MOODSLOPE_ASSET_NAMED(WispModules::UtilityCollection::GameEvent, "GameEvent")
MOODSLOPE_COMPONENT_NAMED(WispModules::UtilityCollection::GameEventListener, "GameEventListener")
MOODSLOPE_COMPONENT_NAMED(WispModules::UtilityCollection::FireGameEvent, "FireGameEvent")
