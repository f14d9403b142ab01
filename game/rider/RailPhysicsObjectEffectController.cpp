/*
 * Places the rail effects for a body that can leave the rail. On a rail they sit at the contact
 * point after an agent move and at this object's position in the physics step. In the air they
 * start on the ground side of the body and slide to its centre as effectOffset runs from 1 to 0.
 */
#include "game/rider/RailPhysicsObjectEffectController.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/player/RailAgent.h"
#include "game/player/RailMath.h"
#include "game/player/RailPhysicsObjectController.h"

MOODSLOPE_COMPONENT(RailPhysicsObjectEffectController)

void RailPhysicsObjectEffectController::Reflect(engine::Reflector& r) {
    RailAgentEffectsController::Reflect(r);
    r.Field("effectOffsetSettings", effectOffsetSettings);
}

void RailPhysicsObjectEffectController::Awake() {
    railPhysicsObject = GetComponentInChildren<RailPhysicsObjectController>(true);
    if (RailPhysicsObjectController* body = railPhysicsObject.Get()) {
        agent = body->agent;
        if (!agent) agent = body->GetComponent<RailAgent>();
        if (RailAgent* a = agent.Get())
            subscriptions_.push_back(
                a->onPostMoveFrame.Listen(this, &RailPhysicsObjectEffectController::OnAgentMoved));
    }
    effectOffset = WispModules::DynamicVariables::AcceleratedValue(0.0f, effectOffsetSettings);
    effectOffset.SetMinimumLimit(0.0f);
    effectOffset.SetMaximumLimit(1.0f);
    // The base looks for an agent only when none is set, so the body's own agent has to be
    // assigned first.
    RailAgentEffectsController::Awake();
}

void RailPhysicsObjectEffectController::OnDestroy() {
    subscriptions_.clear();
    RailAgentEffectsController::OnDestroy();
}

void RailPhysicsObjectEffectController::OnAgentMoved() {
    const RailPhysicsObjectController* body = railPhysicsObject.Get();
    const RailAgent* a = agent.Get();
    if (!body || !a) return;
    // Each agent move restarts the offset at 1, so a flight begins with the full ground offset.
    effectOffset.ResetValue(1.0f);
    PlaceEffects(a->contactPoint, body->state() == RailPhysicsState::rail, body->velocity());
}

// The base version is not called, because it always reports the body as on rails.
void RailPhysicsObjectEffectController::FixedUpdate() {
    const RailPhysicsObjectController* body = railPhysicsObject.Get();
    if (!body) return;
    const engine::Vector2 own(transform().position());
    const engine::Vector2 velocity = body->velocity();
    if (body->state() == RailPhysicsState::rail) {
        PlaceEffects(own, true, velocity);
        return;
    }
    effectOffset.SetTarget(0.0f);
    effectOffset.Update(engine::Time::fixedDeltaTime());
    const engine::Vector2 d = RailMath::Direction(velocity);
    const engine::Vector2 normal(-d.y, d.x);
    const float groundOffset = agent ? agent->groundOffset : 0.0f;
    // Flying right, normal points up, so the effects sit below the body: a groundOffset of 0.5 at
    // effectOffset 0.5 puts them 0.25 under it.
    PlaceEffects(own + normal * (-groundOffset) * effectOffset.value, false, velocity);
}
