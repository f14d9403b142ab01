#pragma once
// A scene-wide event as a shared asset: whoever holds the asset can fire it or listen.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/reflect/DataAsset.h"

#include <functional>

namespace WispModules::UtilityCollection {

class GameEvent final : public engine::DataAsset {
public:
    engine::Event<> onEventTrigger;

    void FireEvent() { onEventTrigger.Raise(); }
    /// The returned id unsubscribes the callback again.
    engine::EventId RegisterCallback(std::function<void()> callback) {
        return onEventTrigger.Subscribe(std::move(callback));
    }
    void UnregisterCallback(engine::EventId id) { onEventTrigger.Unsubscribe(id); }
};

/// While enabled, answers its game event by raising `response`.
class GameEventListener final : public engine::Component {
public:
    GameEvent* gameEvent = nullptr;
    /// What answers the event; code subscribes to it.
    engine::Event<> response;

    void FireResponse() { response.Raise(); }

    void Reflect(engine::Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    GameEvent* subscribedTo_ = nullptr;
    engine::EventId subscription_ = 0;
};

/// Raises its game event once, at creation.
class FireGameEvent final : public engine::Component {
public:
    GameEvent* fireEvent = nullptr;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
};

}  // namespace WispModules::UtilityCollection
