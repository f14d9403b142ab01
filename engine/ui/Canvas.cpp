#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

MOODSLOPE_COMPONENT_NAMED(engine::Canvas, "Canvas")

namespace engine {
namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

void Canvas::SetScaleFactor(float factor) {
    if (!(factor > 0.0f)) return;
    if (factor != scaleFactor_) layoutDirty_ = true;
    scaleFactor_ = factor;
}

Rect Canvas::pixelRect() const {
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (renderMode != RenderMode::screenSpaceCamera) return screen;
    const Camera* cam = worldCamera.Get();
    if (!cam) return screen;
    return Rect{cam->rect.x * screen.width, cam->rect.y * screen.height, cam->rect.width * screen.width,
                cam->rect.height * screen.height};
}

RectTransform& Canvas::rectTransform() const {
    if (!rect_) {
        auto* self = const_cast<Canvas*>(this);
        self->rect_ = gameObject().GetComponent<RectTransform>();
        if (!self->rect_) self->rect_ = gameObject().AddComponent<RectTransform>();
    }
    return *rect_;
}

void Canvas::Awake() {
    rectTransform();
    Runtime::Current().System<UiSystem>();
    Runtime::Current().System<CanvasDrawSystem>();
}

void Canvas::OnEnable() {
    Enabled().push_back(this);
    layoutDirty_ = true;
}

void Canvas::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<Canvas*> Canvas::SortedCanvases() {
    std::vector<Canvas*> out;
    SortedCanvases(out);
    return out;
}

void Canvas::SortedCanvases(std::vector<Canvas*>& out) {
    out = Enabled();
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void Canvas::MarkBranchDirty(RectTransform& branch) {
    MarkBranch(branch, false);
}

void Canvas::MarkMoved(RectTransform& rect) {
    MarkBranch(rect, true);
}

void Canvas::MarkBranch(RectTransform& rect, bool movedOnly) {
    if (rebuilding_ || layoutDirty_) return;
    if (&rect == &rectTransform() || dirtyBranches_.size() >= kMaxDirtyBranches) {
        layoutDirty_ = true;
        dirtyBranches_.clear();
        return;
    }
    for (DirtyBranch& marked : dirtyBranches_)
        if (marked.rect.Get() == &rect) {
            marked.movedOnly = marked.movedOnly && movedOnly;
            return;
        }
    dirtyBranches_.push_back({Ref<RectTransform>(&rect), movedOnly});
}

void Canvas::EnsureLayout() {
    if (!scalerKnown_) {
        scaler_ = gameObject().GetComponent<CanvasScaler>();
        scalerKnown_ = true;
    }
    if (CanvasScaler* scaler = scaler_.Get(); scaler && scaler->isActiveAndEnabled())
        SetScaleFactor(scaler->ComputeScaleFactor(pixelRect().size()));
    if (layoutDirty_ || pixelRect() != lastPixels_ || scaleFactor_ != lastScale_)
        RebuildLayout();
    else if (!dirtyBranches_.empty())
        LayOutDirtyBranches();
}

void Canvas::LayOutDirtyBranches() {
    // What stands around a branch was placed by an earlier pass and has not moved since (a
    // change there would have marked its own branch or the canvas), so each branch is placed in
    // its parent's rectangle as it is and laid out from there down. The hierarchy may have
    // changed since the mark: the branch is looked up again.
    rebuilding_ = true;
    bool whole = false;
    for (const DirtyBranch& marked : dirtyBranches_) {
        RectTransform* rect = marked.rect.Get();
        if (!rect) continue;  // gone with what it held: nothing of it is left to place
        RectTransform& branch = marked.movedOnly ? *rect : LayoutRebuilder::BranchOf(*rect);
        if (&branch == &rectTransform()) {
            whole = true;
            break;
        }
        if (!branch.gameObject().activeInHierarchy()) continue;
        const RectTransform* parent = LayoutRebuilder::ParentRectOf(branch);
        if (!parent) continue;
        branch.ApplyLayout(parent->rect());
        if (!marked.movedOnly) LayoutRebuilder::LayoutChildren(branch);
    }
    dirtyBranches_.clear();
    rebuilding_ = false;
    if (whole) {
        RebuildLayout();
        return;
    }
    ++rebuildCount_;
}

void Canvas::RebuildLayout() {
    rebuilding_ = true;
    const Rect pixels = pixelRect();
    lastPixels_ = pixels;
    lastScale_ = scaleFactor_;
    // The canvas maps its units to pixels: centred on its pixels, scaled by the factor. A canvas
    // below a placed object (a scene root moved out of the world's way) is still centred on its
    // pixels; such parents are expected to be neither turned nor scaled.
    Transform& t = transform();
    Vector3 centre(pixels.center(), 0.0f);
    if (const Transform* parent = t.parent()) centre = parent->InverseTransformPoint(centre);
    const Vector3 scale(scaleFactor_, scaleFactor_, 1.0f);
    // Set only when it moved: setting it marks every world position below as stale.
    if (t.localPosition() != centre || t.localRotation() != QuaternionIdentity() || t.localScale() != scale)
        t.SetLocalPose(centre, QuaternionIdentity(), scale);
    const Vector2 size = pixels.size() / scaleFactor_;
    rectTransform().SetRectDirect(Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y});
    LayoutRebuilder::LayoutChildren(rectTransform());
    layoutDirty_ = false;
    dirtyBranches_.clear();
    rebuilding_ = false;
    ++rebuildCount_;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : Enabled()) c->EnsureLayout();
}

void Canvas::Reflect(Reflector& r) {
    r.Field("renderMode", renderMode);
    r.Field("worldCamera", worldCamera);
    r.Field("sortingOrder", sortingOrder);
    r.Field("referencePixelsPerUnit", referencePixelsPerUnit);
    r.Field("scaleFactor", scaleFactor_);
}

}  // namespace engine
