#include "game/rider/RailAgentEffectsController.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/player/RailAgent.h"
#include "game/player/RailMath.h"
#include "game/rider/RailEffectsController.h"

MOODSLOPE_COMPONENT(RailAgentEffectsController)

void RailAgentEffectsController::Reflect(engine::Reflector& r) {
    r.Field("railEffectsTemplate", railEffectsTemplate);
}

void RailAgentEffectsController::Awake() {
    if (!agent) agent = GetComponentInChildren<RailAgent>(true);
    if (!railEffectsTemplate) return;
    // Made under this object so that it joins this object's scene, then set free in it: the
    // effects stay where they were left when the body flies on.
    engine::GameObject* made = engine::Instantiate(*railEffectsTemplate, &transform());
    if (!made) return;
    made->transform().SetParent(nullptr);
    made->transform().SetPositionAndRotation(transform().position(), engine::QuaternionIdentity());
    railEffects = made->GetComponent<RailEffectsController>();
    if (!railEffects) {
        engine::Log::Warning("{}: the rail effects template carries no RailEffectsController",
                             gameObject().name());
        engine::Destroy(made);
    }
}

void RailAgentEffectsController::OnDestroy() {
    // The effects live in the world, so they would outlast the body they follow.
    if (RailEffectsController* effects = railEffects.Get()) engine::Destroy(&effects->gameObject());
}

void RailAgentEffectsController::FixedUpdate() {
    const RailAgent* a = agent.Get();
    if (!a) return;
    PlaceEffects(a->contactPoint, true, RailMath::Direction(a->line) * a->velocity);
}

void RailAgentEffectsController::PlaceEffects(engine::Vector2 at, bool onRails, engine::Vector2 velocity) {
    RailEffectsController* effects = railEffects.Get();
    if (!effects) return;
    effects->isOnRails = onRails;
    effects->velocity = velocity;
    const engine::Vector3 was = effects->transform().position();
    effects->transform().SetPosition(engine::Vector3(at, was.z));
}
