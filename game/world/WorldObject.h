#pragma once
// Marks an object that lives in world coordinates: the world recentering moves it. Pooled
// objects are registered only while in use (from appearing until hidden).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <vector>

namespace WispModules::ObjectPooling {
class PoolObject;
}
class WorldProgressionController;

class WorldObject final : public engine::Component {
public:
    /// Before any transform moves; the argument is the move.
    engine::Event<engine::Vector2> onPreWorldRecenter;
    /// After every transform moved.
    engine::Event<engine::Vector2> onWorldRecenter;
    /// In the frame after the shift.
    engine::Event<> onPostWorldRecenter;

    bool registered = false;
    /// The pooled object on the same object, if any.
    engine::Ref<WispModules::ObjectPooling::PoolObject> poolobj;

    /// Registers with the controller of the scene the object is in now (once; nothing when
    /// that scene has no controller).
    void Register();
    /// Leaves the controller it registered with, if that still exists.
    void Unregister();

    void Awake() override;
    void OnDestroy() override;

private:
    friend class WorldProgressionController;
    int worldSlot_ = -1;                               // where the controller lists this one while registered
    std::vector<engine::Subscription> subscriptions_;  // ended when this goes
    /// The controller registered with: a pooled object may sit in another scene by the time it
    /// leaves, so the current scene's controller is not necessarily the right one.
    engine::Ref<WorldProgressionController> controller_;
};
