/*
 * Combines separately owned contributions into one local position, rotation or scale. Each class
 * captures the object's original value when constructed, and Add returns a shared handle whose
 * value can be changed later, taking effect at the next Apply. Apply rebuilds the result from the
 * original every time, so removing a contribution leaves no rounding drift behind. Position and
 * scale also apply on Add and Remove, while rotation waits for an explicit Apply.
 */
#include "modules/multitransform/MultiPosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace WispModules::MultiTransform {
namespace {
// Compared with a squared length, so it stands for a distance of 0.00001.
constexpr float kSame = 1e-10f;
bool Same(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    return glm::dot(d, d) < kSame;
}
bool Same(const engine::Quaternion& a, const engine::Quaternion& b) {
    // For unit quaternions this accepts turns up to about 0.16 degrees apart. A quaternion and its
    // negation are the same turn but count as different here, which only costs an extra write.
    return glm::dot(a, b) > 0.999999f;
}
// Compares handles by pointer, so another contribution with an equal value stays in the list.
template <class T>
void Erase(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
}  // namespace

MultiPosition::MultiPosition(engine::Transform& t) : target(&t) {
    rectTransformTarget = t.gameObject().GetComponent<engine::RectTransform>();
    isRectTransform = rectTransformTarget != nullptr;
    original = Current();
}

engine::Vector3 MultiPosition::Current() const {
    if (isRectTransform) return engine::Vector3(rectTransformTarget->anchoredPosition(), 0.0f);
    return target->localPosition();
}

std::shared_ptr<MultiPositionValue> MultiPosition::Add(engine::Vector3 value) {
    if (!positions) positions.emplace();
    auto handle = std::make_shared<MultiPositionValue>();
    handle->value = value;
    positions->push_back(handle);
    Apply();
    return handle;
}

void MultiPosition::Remove(const std::shared_ptr<MultiPositionValue>& value) {
    if (!positions) return;
    Erase(*positions, value);
    Apply();
}

void MultiPosition::Apply() {
    // Before the first Add the object may be moved freely; once the list exists, even an empty
    // one, Apply restores the original plus the contributions.
    if (!positions) return;
    engine::Vector3 next = original;
    for (const auto& p : *positions) next += p->value;
    engine::Transform* parent = target->parent();
    // The write is skipped only if the sum, the parent and the object's actual position are all
    // unchanged, so a move made elsewhere is overwritten.
    if (Same(next, position) && parent == lastParent && Same(Current(), position)) return;
    position = next;
    lastParent = parent;
    if (isRectTransform)
        rectTransformTarget->SetAnchoredPosition(engine::Vector2(next));
    else
        target->SetLocalPosition(next);
}

MultiRotation::MultiRotation(engine::Transform& t) : target(&t), original(t.localRotation()) {}

std::shared_ptr<MultiRotationValue> MultiRotation::Add(engine::Quaternion value) {
    auto handle = std::make_shared<MultiRotationValue>();
    handle->value = value;
    quaternions.push_back(handle);
    return handle;
}

void MultiRotation::Remove(const std::shared_ptr<MultiRotationValue>& value) {
    Erase(quaternions, value);
}

void MultiRotation::Apply() {
    engine::Quaternion combined = engine::QuaternionIdentity();
    // The order of adding matters: each later rotation turns about axes already turned by the
    // earlier ones.
    for (const auto& q : quaternions) combined = combined * q->value;
    engine::Transform* parent = target->parent();
    if (Same(combined, rotation) && parent == lastParent &&
        Same(original * rotation, target->localRotation()))
        return;
    rotation = combined;
    lastParent = parent;
    target->SetLocalRotation(original * rotation);
}

MultiScale::MultiScale(engine::Transform& t) : target(&t), original(t.localScale()) {}

std::shared_ptr<MultiScaleValue> MultiScale::Add(engine::Vector3 value) {
    auto handle = std::make_shared<MultiScaleValue>();
    handle->value = value;
    scales.push_back(handle);
    Apply();
    return handle;
}

void MultiScale::Remove(const std::shared_ptr<MultiScaleValue>& value) {
    Erase(scales, value);
    Apply();
}

void MultiScale::Apply() {
    engine::Vector3 next = original;
    // Factors multiply per axis: an original x of 2 with factors 0.5 and 3 gives 3.
    for (const auto& s : scales) next *= s->value;
    engine::Transform* parent = target->parent();
    if (Same(next, scale) && parent == lastParent && Same(target->localScale(), scale)) return;
    scale = next;
    lastParent = parent;
    target->SetLocalScale(next);
}

}  // namespace WispModules::MultiTransform
