#pragma once
// The rider's rail effects: under the ball at the contact point while it rides, and in the
// air sliding from under the ball into its centre as the flight goes on (the sparks trail from
// the ball, not from the ground it left).

#include "game/rider/RailAgentEffectsController.h"
#include "modules/dynamicvariables/AcceleratedValue.h"

#include <vector>

class RailPhysicsObjectController;

class RailPhysicsObjectEffectController final : public RailAgentEffectsController {
public:
    /// Found among this object's children (itself included) at creation.
    engine::Ref<RailPhysicsObjectController> railPhysicsObject;
    WispModules::DynamicVariables::AcceleratedSettingsReference effectOffsetSettings;
    /// 1 right after a move on the rail (effects at the contact point), gliding to 0 in the air
    /// (effects at the centre); kept within 0..1.
    WispModules::DynamicVariables::AcceleratedValue effectOffset;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    void OnAgentMoved();
    std::vector<engine::Subscription> subscriptions_;  // ended when this goes
};
