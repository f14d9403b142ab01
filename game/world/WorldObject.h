#pragma once
// Marks an object that lives in world coordinates: the world recentering moves it. Pooled
// objects are registered only while in use (from appearing until hidden).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace WispModules::ObjectPooling {
class PoolObject;
}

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

    void Register();
    void Unregister();

    void Awake() override;
    void OnDestroy() override;
};
