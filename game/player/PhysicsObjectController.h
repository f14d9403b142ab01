#pragma once
// Free flight: while the body is dynamic, bounds its speed each physics step (an optional
// minimum of the horizontal speed, the weather's maximum of the whole speed).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/player/RailSpeedLimits.h"
#include "modules/dynamicvariables/OptionalValues.h"

namespace engine {
class Rigidbody2D;
}

class PhysicsObjectController final : public engine::Component {
public:
    engine::Ref<engine::Rigidbody2D> body;
    WispModules::DynamicVariables::OptionalValue<MinimumVelocity> minimumVelocityX;
    WeatherMaximumVelocity maximumVelocity;
    /// The body's velocity as this controller last set it, before the physics step: what a
    /// contact after the step is measured against.
    engine::Vector2 lastFrameVelocity{0.0f};
    /// The body's gravity scale at creation.
    float baseGravity = 1.0f;

    void MultiplyGravity(float multiplier);
    /// Hands the body to a rail agent: kinematic, still, base gravity.
    void DeactivatePhysics();
    /// Back to free flight with this velocity.
    void ActivatePhysics(engine::Vector2 velocity);
    /// Adds to the speed along the current direction.
    void Push(float force);

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void FixedUpdate() override;
};
