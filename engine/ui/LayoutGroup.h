#pragma once
// Layout groups place and size the active children of their rectangle: in a row, in a column,
// or in a grid of cells, inside a padding, with spacing, aligned by a child alignment. They run
// in the canvas's layout pass (top down), so a group's children are placed before their own
// children are laid out.

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/TextMesh.h"

#include <vector>

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

/// Sizes the layout reads from one child.
struct ChildSizes {
    Vector2 min{0.0f};
    Vector2 preferred{0.0f};
    Vector2 flexible{0.0f};
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::upperLeft;

    /// Places and sizes the children inside `self`'s current rectangle.
    virtual void SetChildren(RectTransform& self) = 0;
    /// The size the group would like: its children's preferred sizes plus padding and spacing.
    virtual Vector2 PreferredSize(RectTransform& self) = 0;

    /// The children it arranges: active, with a rectangle, not ignoring layout.
    static std::vector<RectTransform*> LayoutChildren(RectTransform& self);
    /// Sizes of a child: its layout element's, else its graphic's or group's preferred size,
    /// else its current size.
    static ChildSizes SizesOf(RectTransform& child);
    /// Puts a child's rectangle at (x, y) from the parent's upper-left corner (y downwards),
    /// `size` big, anchored to that corner.
    static void PlaceChild(RectTransform& child, Vector2 position, Vector2 size);

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

protected:
    /// 0, 0.5 or 1 along the axis (0 x, 1 y measured downwards) for the child alignment.
    float AlignmentFraction(int axis) const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void SetChildren(RectTransform& self) override;
    Vector2 PreferredSize(RectTransform& self) override;
    void Reflect(Reflector& r) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

private:
    int axis_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

enum class GridAxis { horizontal, vertical };
enum class GridConstraint { flexible, fixedColumnCount, fixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    /// Fills rows first (horizontal) or columns first.
    GridAxis startAxis = GridAxis::horizontal;
    GridConstraint constraint = GridConstraint::flexible;
    int constraintCount = 2;

    void SetChildren(RectTransform& self) override;
    Vector2 PreferredSize(RectTransform& self) override;
    void Reflect(Reflector& r) override;

private:
    /// Columns and rows for `count` children in a rectangle `width` wide (flexible).
    glm::ivec2 GridSize(int count, Vector2 inner) const;
};

}  // namespace engine

MOODSLOPE_ENUM_NAMES(engine::GridAxis, "horizontal", "vertical");
MOODSLOPE_ENUM_NAMES(engine::GridConstraint, "flexible", "fixedColumnCount", "fixedRowCount");
