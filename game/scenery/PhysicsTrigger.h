#pragma once
// Reports the rigid bodies passing through this object's trigger colliders, but only those on
// the chosen physics layers and near its own depth: depth stands for the visual layers, so a
// body riding in front of or behind the object passes without effect.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

class PhysicsTrigger final : public engine::Component {
public:
    /// A body came in (after it was added to triggeringBodies). The body is valid for the call.
    engine::Event<engine::Rigidbody2D*> onTriggerEnter;
    /// A body left (before it is removed from triggeringBodies).
    engine::Event<engine::Rigidbody2D*> onTriggerExit;

    /// The bodies inside now, in the order they came in (one entry per collider that entered).
    std::vector<engine::Ref<engine::Rigidbody2D>> triggeringBodies;
    /// Bit mask of the physics layers (object layers) whose colliders count.
    int triggerLayers = ~0;
    /// The largest difference in world z between a collider and this object that counts.
    float maxDeltaZ = 1.0f;

    /// Whether `collider` passes the layer and depth filter.
    bool Accepts(const engine::Collider2D& collider) const;

    void Reflect(engine::Reflector& r) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnDisable() override;
};
