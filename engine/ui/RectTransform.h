#pragma once
// The layout rectangle of an interface object: anchors in the parent's rectangle, a pivot, a
// size relative to the anchors and an anchored position. The canvas's layout pass turns them
// into the object's local position; the transform stays the one truth for world positions.

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/platform/Screen.h"

#include <array>

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    /// 0..1 of the parent's rectangle from its lower left.
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    /// 0..1 of the own rectangle: the point that sits at the anchored position.
    Vector2 pivot() const { return pivot_; }
    /// The pivot's offset (canvas units) from the anchors' reference point.
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    /// Size minus the anchors' span (canvas units): the size itself when the anchors meet.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);

    /// Lower-left corner's offset from the lower-left anchor; upper-right corner's offset from
    /// the upper-right anchor (right and top are negative when inset).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    /// Sets the size along axis 0 (x) or 1 (y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The rectangle in the object's own space (the pivot at 0), as of the last layout pass.
    Rect rect() const { return rect_; }
    /// The rectangle the object would have inside a parent rectangle (local to the parent's pivot).
    Rect ComputeRect(const Rect& parentRect) const;
    /// World corners, lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// Whether a world point (z ignored) falls inside the rectangle as placed now.
    bool ContainsWorldPoint(Vector2 world) const;

    /// The layout pass: places the rectangle inside its parent's and writes the local position.
    void ApplyLayout(const Rect& parentRect);
    /// Sets the rectangle directly (the canvas's own, which has no parent rectangle).
    void SetRectDirect(const Rect& r) { rect_ = r; }

    /// Asks the canvas above to lay out what this change can move before its next use.
    void MarkDirty();
    /// The same after a change of the anchored position alone: what is inside stays put.
    void MarkMoved();
    /// The root canvas above (inactive objects included), or nullptr.
    Canvas* rootCanvas() const;

    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }
    void Reflect(Reflector& r) override;

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
};

}  // namespace engine
