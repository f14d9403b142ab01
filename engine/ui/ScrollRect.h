#pragma once
// A scroll view: its content rectangle moves inside a viewport when dragged or scrolled with
// the wheel, held inside the viewport's edges (clamped), pulled back after an overshoot
// (elastic) or not at all, and gliding on after a drag with inertia. Runs on the interface
// time. Put a RectMask2D on the viewport to cut the content at its edges.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

enum class MovementType { unrestricted, elastic, clamped };

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    /// Null: the scroll view's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::elastic;
    /// Seconds an elastic overshoot takes to settle back (about).
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of the glide speed kept after one second.
    float decelerationRate = 0.135f;
    /// Canvas units per wheel line.
    float scrollSensitivity = 20.0f;

    /// Canvas units per second.
    Vector2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    /// 0 at the start (left, top) of the content's travel, 1 at its end; per axis.
    Vector2 normalizedPosition();

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void Reflect(Reflector& r) override;

private:
    RectTransform* View();
    /// How far the content must move (canvas units) to sit inside the viewport after moving
    /// by `delta`; zero on free axes.
    Vector2 CalculateOffset(Vector2 delta);
    void SetContentPosition(Vector2 position);
    /// Pixels per canvas unit of the content's parent.
    float Scale();

    Vector2 velocity_{0.0f};
    bool dragging_ = false;
    Vector2 pointerStart_{0.0f};
    Vector2 contentStart_{0.0f};
    Vector2 previousPosition_{0.0f};
    Vector2 elasticVelocity_{0.0f};
};

}  // namespace engine

MOODSLOPE_ENUM_NAMES(engine::MovementType, "unrestricted", "elastic", "clamped");
