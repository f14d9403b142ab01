#pragma once
// Puts a rail effects object (sparks, grinding, rumble) under a rail agent: made once from a
// template into the world, then kept at the agent's contact point with the agent's velocity
// every physics step.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {
class Prefab;
}
class RailAgent;
class RailEffectsController;

class RailAgentEffectsController : public engine::Component {
public:
    /// Found among this object's children (itself included) at creation.
    engine::Ref<RailAgent> agent;
    /// A template whose root carries a RailEffectsController.
    engine::Prefab* railEffectsTemplate = nullptr;
    /// Made at creation; it lives in the world, not under this object.
    engine::Ref<RailEffectsController> railEffects;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

protected:
    /// Moves the effects and tells them how the body goes.
    void PlaceEffects(engine::Vector2 at, bool onRails, engine::Vector2 velocity);
};
