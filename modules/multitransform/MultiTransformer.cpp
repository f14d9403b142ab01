/*
 * Gives one object lazily made combiners for position, rotation and scale, forwards adding and
 * removing to them, and has UpdateTransform write the results. Handles passed to a remove call
 * must come from the matching add call of the same component.
 */
#include "modules/multitransform/MultiTransformer.h"

#include "engine/reflect/TypeRegistry.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::MultiTransform::MultiTransformer, "MultiTransformer")

namespace WispModules::MultiTransform {

// The first call captures the current position as the original, so the object should be at its
// rest position by then; later outside moves are overwritten once a contribution exists.
MultiPosition& MultiTransformer::multiPosition() {
    if (!position_) position_ = std::make_unique<MultiPosition>(transform());
    return *position_;
}
MultiRotation& MultiTransformer::multiRotation() {
    if (!rotation_) rotation_ = std::make_unique<MultiRotation>(transform());
    return *rotation_;
}
MultiScale& MultiTransformer::multiScale() {
    if (!scale_) scale_ = std::make_unique<MultiScale>(transform());
    return *scale_;
}

std::shared_ptr<MultiPositionValue> MultiTransformer::AddNewPosition(engine::Vector3 position) {
    return multiPosition().Add(position);
}
void MultiTransformer::RemovePosition(const std::shared_ptr<MultiPositionValue>& value) {
    multiPosition().Remove(value);
}
std::shared_ptr<MultiRotationValue> MultiTransformer::AddNewRotation(engine::Quaternion rotation) {
    return multiRotation().Add(rotation);
}
void MultiTransformer::RemoveRotation(const std::shared_ptr<MultiRotationValue>& value) {
    multiRotation().Remove(value);
}
std::shared_ptr<MultiScaleValue> MultiTransformer::AddNewScale(engine::Vector3 scale) {
    return multiScale().Add(scale);
}
void MultiTransformer::RemoveScale(const std::shared_ptr<MultiScaleValue>& value) {
    multiScale().Remove(value);
}

void MultiTransformer::UpdateTransform() {
    // Tests the members instead of calling the accessors, so a combiner nobody asked for is not
    // created.
    if (position_) position_->Apply();
    if (rotation_) rotation_->Apply();
    if (scale_) scale_->Apply();
}

}  // namespace WispModules::MultiTransform
