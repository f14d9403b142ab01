#include "game/rider/SphereDeform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/player/RailPhysicsObjectController.h"
#include "modules/multitransform/MultiTransformer.h"
#include "modules/utilitycollection/AngleExtensionMethods.h"

#include <cmath>

MOODSLOPE_COMPONENT(SphereDeform)

void SphereDeform::Reflect(engine::Reflector& r) {
    r.Field("deform", deform);
}

void SphereDeform::Awake() {
    railPhysics = GetComponentInParent<RailPhysicsObjectController>();
    baseScale = transform().localScale();
    transformer_ = GetComponent<WispModules::MultiTransform::MultiTransformer>();
    if (!transformer_)
        transformer_ = gameObject().AddComponent<WispModules::MultiTransform::MultiTransformer>();
    rotation_ = transformer_->AddNewRotation();
    scale_ = transformer_->AddNewScale();
}

void SphereDeform::OnDestroy() {
    if (auto* t = transformer_.Get()) {
        t->RemoveRotation(rotation_);
        t->RemoveScale(scale_);
    }
}

void SphereDeform::FixedUpdate() {
    Apply();
}

void SphereDeform::Apply() {
    const RailPhysicsObjectController* body = railPhysics.Get();
    auto* t = transformer_.Get();
    if (!body || !t) return;
    const engine::Vector2 v = body->velocity();
    // Turned so that its own x axis points along the motion, whatever its parents' turn.
    const float worldAngle = WispModules::UtilityCollection::AngleExtensionMethods::GetAngle(v) + 90.0f;
    const engine::Transform* parent = transform().parent();
    const engine::Quaternion parentRotation = parent ? parent->rotation() : engine::QuaternionIdentity();
    rotation_->value = glm::inverse(parentRotation) * engine::QuaternionAngleZ(worldAngle);
    const float q = std::pow(glm::length(v), 0.25f);
    // The multi-transform multiplies the authored scale by this factor.
    scale_->value = engine::Vector3(1.0f + deform * q, 1.0f - deform * q, 1.0f);
    // Applied now, so the sprite under it turns against this step's pose in the same frame.
    t->UpdateTransform();
}
