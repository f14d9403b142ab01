#pragma once
// The combined position of one object: its own position when made plus every contribution.
// For a layout rectangle the anchored position is what moves.

#include "engine/math/Types.h"
#include "modules/multitransform/MultiValues.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace WispModules::MultiTransform {

class MultiPosition {
public:
    explicit MultiPosition(engine::Transform& target);

    /// Created with the first contribution.
    std::optional<std::vector<std::shared_ptr<MultiPositionValue>>> positions;
    engine::Vector3 position{0.0f};
    engine::Transform* target;
    engine::RectTransform* rectTransformTarget = nullptr;
    engine::Vector3 original{0.0f};
    bool isRectTransform = false;
    engine::Transform* lastParent = nullptr;

    std::shared_ptr<MultiPositionValue> Add(engine::Vector3 value);
    void Remove(const std::shared_ptr<MultiPositionValue>& value);
    /// Writes the combined position unless nothing changed.
    void Apply();

private:
    engine::Vector3 Current() const;
};

class MultiRotation {
public:
    explicit MultiRotation(engine::Transform& target);

    std::vector<std::shared_ptr<MultiRotationValue>> quaternions;
    /// The last applied combined contribution.
    engine::Quaternion rotation = engine::QuaternionIdentity();
    engine::Transform* target;
    engine::Quaternion original;
    engine::Transform* lastParent = nullptr;

    /// Added and removed rotations take effect at the next Apply.
    std::shared_ptr<MultiRotationValue> Add(engine::Quaternion value);
    void Remove(const std::shared_ptr<MultiRotationValue>& value);
    void Apply();
};

class MultiScale {
public:
    explicit MultiScale(engine::Transform& target);

    std::vector<std::shared_ptr<MultiScaleValue>> scales;
    engine::Vector3 scale{1.0f};
    engine::Transform* target;
    engine::Vector3 original;
    engine::Transform* lastParent = nullptr;

    std::shared_ptr<MultiScaleValue> Add(engine::Vector3 value);
    void Remove(const std::shared_ptr<MultiScaleValue>& value);
    void Apply();
};

}  // namespace WispModules::MultiTransform
