#pragma once
// The component that holds an object's combined pose: contributions are asked for here, and
// it applies them every frame after all updates.

#include "engine/core/Component.h"
#include "modules/multitransform/MultiPosition.h"

#include <memory>

namespace WispModules::MultiTransform {

class MultiTransformer : public engine::Component {
public:
    /// Each made on first use for this object.
    MultiPosition& multiPosition();
    MultiRotation& multiRotation();
    MultiScale& multiScale();

    std::shared_ptr<MultiPositionValue> AddNewPosition(engine::Vector3 position = engine::Vector3(0.0f));
    void RemovePosition(const std::shared_ptr<MultiPositionValue>& value);
    std::shared_ptr<MultiRotationValue> AddNewRotation(
        engine::Quaternion rotation = engine::QuaternionIdentity());
    void RemoveRotation(const std::shared_ptr<MultiRotationValue>& value);
    std::shared_ptr<MultiScaleValue> AddNewScale(engine::Vector3 scale = engine::Vector3(1.0f));
    void RemoveScale(const std::shared_ptr<MultiScaleValue>& value);

    /// Applies all three now.
    void UpdateTransform();
    void LateUpdate() override { UpdateTransform(); }

private:
    std::unique_ptr<MultiPosition> position_;
    std::unique_ptr<MultiRotation> rotation_;
    std::unique_ptr<MultiScale> scale_;
};

}  // namespace WispModules::MultiTransform
