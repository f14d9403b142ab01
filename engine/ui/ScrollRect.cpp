/*
 * Moves a content rectangle within a view in answer to drags, the wheel and leftover speed. Each
 * of these works out a wanted anchored position and hands it to SetContentPosition, which lays the
 * canvas out at once so that the next measurement sees the new place. CalculateOffset measures how
 * far the content would stand off the view's edges, and the movement type decides how much of that
 * is corrected. OnBeginDrag records the two start points that OnDrag measures from. LateUpdate
 * samples the speed during a drag and spends it afterwards on gliding or springing back.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

MOODSLOPE_COMPONENT_NAMED(engine::ScrollRect, "ScrollRect")

namespace engine {
namespace {

constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

// An overshoot of `overshoot` feels like pulling a rubber band over a view `viewSize` long.
float RubberDelta(float overshoot, float viewSize) {
    // Grows ever more slowly towards `viewSize` and keeps the overshoot's sign. With a view of
    // 200, an overshoot of 100 gives (1 - 1 / 1.275) * 200, about 43. The lower bound of 1 keeps
    // an empty view from dividing by zero.
    return (1.0f - 1.0f / (std::abs(overshoot) * 0.55f / std::max(viewSize, 1.0f) + 1.0f)) * viewSize *
           (overshoot < 0.0f ? -1.0f : 1.0f);
}

struct Box {
    Vector2 min, max;
};

// The content's rectangle in the viewport's own space.
Box ContentInView(RectTransform& content, RectTransform& view) {
    const auto corners = content.GetWorldCorners();
    // Starts inside out so that the first corner sets both ends; taking all four corners gives the
    // bounding box even when the content is turned against the view.
    Box b{Vector2(std::numeric_limits<float>::max()), Vector2(std::numeric_limits<float>::lowest())};
    for (const Vector3& c : corners) {
        const Vector2 p(view.transform().InverseTransformPoint(c));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

}  // namespace

RectTransform* ScrollRect::View() {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

float ScrollRect::Scale() {
    RectTransform* c = content.Get();
    Transform* parent = c ? c->transform().parent() : nullptr;
    const float s = parent ? parent->lossyScale().x : 1.0f;
    // OnDrag divides by this, so a parent scaled to zero must not come through.
    return s > 0.0f ? s : 1.0f;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v || movementType == MovementType::unrestricted) return Vector2(0.0f);
    // The box is shifted by `delta` instead of moving the content, so a position can be tested
    // before it is applied.
    Box b = ContentInView(*c, *v);
    b.min += delta;
    b.max += delta;
    const Rect view = v->rect();
    Vector2 offset(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        const float viewMin = view.min()[axis], viewMax = view.max()[axis];
        const float size = b.max[axis] - b.min[axis];
        if (size <= viewMax - viewMin) {
            // Content shorter than the view rests at its start: the left edge, or the top.
            offset[axis] = axis == 0 ? viewMin - b.min[axis] : viewMax - b.max[axis];
        } else if (b.min[axis] > viewMin) {
            // Long content may not leave a gap at either edge: in a view of 0..100, content at
            // 10..210 gets -10, and content at -130..70 gets +30 from the next branch.
            offset[axis] = viewMin - b.min[axis];
        } else if (b.max[axis] < viewMax) {
            offset[axis] = viewMax - b.max[axis];
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 old = c->anchoredPosition();
    // A locked axis keeps its old value here, so callers may pass a position that moves on both.
    // When nothing is left to change, the forced layout is skipped.
    if (!horizontal) position.x = old.x;
    if (!vertical) position.y = old.y;
    if (position == old) return;
    c->SetAnchoredPosition(position);
    // The view's own bounds and the next move read the content where it is now.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
}

Vector2 ScrollRect::normalizedPosition() {
    Vector2 out(0.0f);
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return out;
    const Box b = ContentInView(*c, *v);
    const Rect view = v->rect();
    for (int axis = 0; axis < 2; ++axis) {
        // The distance the content can scroll; content that fits has none and reports 0. A 300
        // tall content in a 100 tall view travels 200, so moved up by 50 it reads 0.25. An
        // overshoot reads below 0 or above 1.
        const float travel = (b.max[axis] - b.min[axis]) - view.size()[axis];
        if (travel <= 0.0f) continue;
        // x: how far the content moved left; y: how far it moved up (down the list).
        out[axis] = axis == 0 ? (view.min().x - b.min.x) / travel : (b.max.y - view.max().y) / travel;
    }
    return out;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c) return;
    dragging_ = true;
    velocity_ = Vector2(0.0f);
    // From where the press began: past the drag threshold the content catches up with the
    // finger instead of trailing it by the threshold.
    pointerStart_ = e.pressPosition;
    contentStart_ = c->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!dragging_ || !c || !v) return;
    // Measured from the drag's start rather than the last frame, so the rubber band's damping does
    // not pile up from event to event. At a scale of 2, a 30 pixel drag moves the content 15
    // units.
    const Vector2 position = contentStart_ + (e.position - pointerStart_) / Scale();
    const Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    // Sits exactly on the edge when the wanted position is past it; the elastic case then gives
    // back part of the overshoot, as `offset` points inwards and its rubber share is subtracted.
    Vector2 next = position + offset;
    if (movementType == MovementType::elastic) {
        // Past an edge the content follows less and less, like a stretched band.
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) next[axis] -= RubberDelta(offset[axis], v->rect().size()[axis]);
    }
    SetContentPosition(next);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // `velocity_` is kept on purpose: LateUpdate glides on with it.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c) return;
    // The wheel turned down shows what lies further down the list (the content moves up).
    Vector2 delta(e.scrollDelta.x, -e.scrollDelta.y);
    // A view that scrolls only vertically also takes a purely sideways wheel.
    if (!horizontal && vertical && delta.y == 0.0f) delta.y = -delta.x;
    Vector2 position = c->anchoredPosition() + delta * scrollSensitivity;
    // Only a clamped view is corrected here; an elastic one may overshoot and is pulled back by
    // LateUpdate.
    if (movementType == MovementType::clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentPosition(position);
    e.used = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    // The speed below is a distance divided by `dt`, so a frame without time is left out.
    if (dt <= 0.0f) return;
    Vector2 position = c->anchoredPosition();
    const Vector2 offset = CalculateOffset(Vector2(0.0f));
    if (!dragging_ && (offset != Vector2(0.0f) || velocity_ != Vector2(0.0f))) {
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                // Aims at the edge, starting from the current glide speed, so a fling that runs
                // past the edge slows and turns back smoothly.
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                                   elasticity, kNoSpeedLimit, dt);
                velocity_[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // The power makes the decay independent of the frame rate: with 0.135, two
                // half-second steps keep 0.367 each, together the same 0.135 as one full second.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::clamped) {
            // The move is applied first because CalculateOffset reads the content's placed
            // corners; the correction is then taken from where it really stands.
            SetContentPosition(position);
            position = c->anchoredPosition() + CalculateOffset(Vector2(0.0f));
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia) {
        const Vector2 moved = (c->anchoredPosition() - previousPosition_) / dt;
        // Blends towards the latest speed so that one uneven frame does not decide the fling: a
        // 0.02 s frame counts for 0.2, and frames of 0.1 s or longer replace the old value.
        velocity_ = glm::mix(velocity_, moved, std::min(dt * 10.0f, 1.0f));
    }
    // Updated outside drags too, so the first frame of the next drag measures only its own
    // movement.
    previousPosition_ = c->anchoredPosition();
}

void ScrollRect::Reflect(Reflector& r) {
    r.Field("content", content);
    r.Field("viewport", viewport);
    r.Field("horizontal", horizontal);
    r.Field("vertical", vertical);
    r.Field("movementType", movementType);
    r.Field("elasticity", elasticity);
    r.Field("inertia", inertia);
    r.Field("decelerationRate", decelerationRate);
    r.Field("scrollSensitivity", scrollSensitivity);
}

}  // namespace engine
