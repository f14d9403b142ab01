#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

MOODSLOPE_COMPONENT_NAMED(engine::RectTransform, "RectTransform")

namespace engine {

void RectTransform::SetAnchorMin(Vector2 v) {
    if (anchorMin_ == v) return;  // bars and panels set theirs every frame
    anchorMin_ = v;
    MarkDirty();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (anchorMax_ == v) return;  // bars and panels set theirs every frame
    anchorMax_ = v;
    MarkDirty();
}
void RectTransform::SetPivot(Vector2 v) {
    if (pivot_ == v) return;  // bars and panels set theirs every frame
    pivot_ = v;
    MarkDirty();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (anchoredPosition_ == v) return;  // bars and panels set theirs every frame
    anchoredPosition_ = v;
    MarkMoved();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (sizeDelta_ == v) return;  // bars and panels set theirs every frame
    sizeDelta_ = v;
    MarkDirty();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - sizeDelta_ * pivot_;
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + sizeDelta_ * (Vector2(1.0f) - pivot_);
}
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (Vector2(1.0f) - pivot_);
    MarkDirty();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    MarkDirty();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // The span the anchors cover comes from the parent's rectangle as of the last pass.
    float parentSize = 0.0f;
    if (Transform* p = transform().parent())
        if (auto* parent = p->gameObject().GetComponent<RectTransform>())
            parentSize = axis == 0 ? parent->rect().width : parent->rect().height;
    sizeDelta_[axis] = size - parentSize * (anchorMax_[axis] - anchorMin_[axis]);
    MarkDirty();
}

Rect RectTransform::ComputeRect(const Rect& parentRect) const {
    const Vector2 size = parentRect.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::ApplyLayout(const Rect& parentRect) {
    rect_ = ComputeRect(parentRect);
    const Vector2 anchorRef =
        parentRect.min() + parentRect.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    const Vector2 local = anchorRef + anchoredPosition_;
    const Vector3 old = transform().localPosition();
    if (old.x != local.x || old.y != local.y) transform().SetLocalPosition(Vector3(local, old.z));
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Transform& t = transform();
    return {t.TransformPoint(Vector3(rect_.x, rect_.y, 0.0f)),
            t.TransformPoint(Vector3(rect_.x, rect_.y + rect_.height, 0.0f)),
            t.TransformPoint(Vector3(rect_.x + rect_.width, rect_.y + rect_.height, 0.0f)),
            t.TransformPoint(Vector3(rect_.x + rect_.width, rect_.y, 0.0f))};
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    // Into the rectangle's own plane; a rotated or scaled rectangle tests its real shape.
    const Vector3 local = transform().InverseTransformPoint(Vector3(world, transform().position().z));
    return local.x >= rect_.x && local.y >= rect_.y && local.x <= rect_.x + rect_.width &&
           local.y <= rect_.y + rect_.height;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const GameObject* o = &gameObject(); o; o = o->parentObject())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

void RectTransform::MarkDirty() {
    // A layout pass sets sizes and positions as it goes; those marks would be ignored anyway,
    // so the walk up to the canvas is skipped.
    if (Canvas::rebuildingLayout()) return;
    if (Canvas* c = rootCanvas()) c->MarkBranchDirty(LayoutRebuilder::BranchOf(*this));
}

void RectTransform::MarkMoved() {
    if (Canvas::rebuildingLayout()) return;
    Canvas* c = rootCanvas();
    if (!c) return;
    // Where a layout group places this rectangle, the group has the last word on its place.
    RectTransform* parent = LayoutRebuilder::ParentRectOf(*this);
    auto* group = parent ? parent->gameObject().GetComponent<LayoutGroup>() : nullptr;
    if (group && group->enabled())
        c->MarkBranchDirty(LayoutRebuilder::BranchOf(*this));
    else
        c->MarkMoved(*this);
}

void RectTransform::Reflect(Reflector& r) {
    r.Field("anchorMin", anchorMin_);
    r.Field("anchorMax", anchorMax_);
    r.Field("pivot", pivot_);
    r.Field("anchoredPosition", anchoredPosition_);
    r.Field("sizeDelta", sizeDelta_);
}

}  // namespace engine
