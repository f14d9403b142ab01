#pragma once
// Squash and stretch of the ball: turned along its flight, it grows along the motion and
// narrows across it, by the fourth root of the speed (sixteen times the speed, twice the
// deformation). Applied through the object's multi-transform, on top of its authored pose.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <memory>

namespace WispModules::MultiTransform {
class MultiTransformer;
struct MultiRotationValue;
struct MultiScaleValue;
}  // namespace WispModules::MultiTransform
class RailPhysicsObjectController;

class SphereDeform final : public engine::Component {
public:
    /// The rider, found among the parents at creation.
    engine::Ref<RailPhysicsObjectController> railPhysics;
    /// Stretch per fourth root of the speed (units per second).
    float deform = 0.03f;
    /// The authored local scale.
    engine::Vector3 baseScale{1.0f};

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    /// Deforms for the rider's velocity now.
    void Apply();

private:
    engine::Ref<WispModules::MultiTransform::MultiTransformer> transformer_;
    std::shared_ptr<WispModules::MultiTransform::MultiRotationValue> rotation_;
    std::shared_ptr<WispModules::MultiTransform::MultiScaleValue> scale_;
};
