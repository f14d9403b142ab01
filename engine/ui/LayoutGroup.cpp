/*
 * Arranges a rectangle's children in a row, a column or a grid. SetChildren gathers them with
 * LayoutChildren, works out sizes and positions with y downwards, and writes each result through
 * PlaceChild. Sizes are asked for the other way: SizesOf calls PreferredSize on a nested group,
 * and in rows and columns that calls SizesOf again on the nested children, so one query can walk
 * down several levels. The group's own rectangle must be current before SetChildren runs, because
 * spare room is measured from it.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT_NAMED(engine::HorizontalLayoutGroup, "HorizontalLayoutGroup")
MOODSLOPE_COMPONENT_NAMED(engine::VerticalLayoutGroup, "VerticalLayoutGroup")
MOODSLOPE_COMPONENT_NAMED(engine::GridLayoutGroup, "GridLayoutGroup")

namespace engine {

namespace {
Vector2 PaddingSize(const RectOffset& p) {
    return {p.left + p.right, p.top + p.bottom};
}
void ReflectPadding(Reflector& r, RectOffset& p) {
    r.Field("paddingLeft", p.left);
    r.Field("paddingRight", p.right);
    r.Field("paddingTop", p.top);
    r.Field("paddingBottom", p.bottom);
}
}  // namespace

// Keeps the order of the object's children, which becomes the placing order. Skipped children
// leave no gap, and a disabled layout element cannot exclude its child.
std::vector<RectTransform*> LayoutGroup::LayoutChildren(RectTransform& self) {
    std::vector<RectTransform*> out;
    for (const auto& child : self.gameObject().children()) {
        if (!child->activeInHierarchy()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* le = child->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout)
            continue;
        out.push_back(rt);
    }
    return out;
}

// Works per axis, weakest source first: the current size, then the natural size where it is not
// negative, then the layout element's values. An enabled group on the child hides its graphic,
// even where both are present.
ChildSizes LayoutGroup::SizesOf(RectTransform& child) {
    ChildSizes s;
    Vector2 natural(-1.0f);
    if (auto* group = child.gameObject().GetComponent<LayoutGroup>(); group && group->enabled())
        natural = group->PreferredSize(child);
    else if (auto* graphic = child.gameObject().GetComponent<Graphic>(); graphic && graphic->enabled())
        natural = graphic->preferredSize();
    Transform* parent = child.transform().parent();
    const RectTransform* parentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    const Vector2 current = child.ComputeRect(parentRect ? parentRect->rect() : Rect{}).size();
    for (int a = 0; a < 2; ++a) s.preferred[a] = natural[a] >= 0.0f ? natural[a] : current[a];
    if (auto* le = child.gameObject().GetComponent<LayoutElement>(); le && le->enabled()) {
        const Vector2 minimum(le->minWidth, le->minHeight);
        const Vector2 preferred(le->preferredWidth, le->preferredHeight);
        const Vector2 flexible(le->flexibleWidth, le->flexibleHeight);
        for (int a = 0; a < 2; ++a) {
            if (minimum[a] >= 0.0f) s.min[a] = minimum[a];
            if (preferred[a] >= 0.0f) s.preferred[a] = preferred[a];
            if (flexible[a] >= 0.0f) s.flexible[a] = flexible[a];
        }
    }
    // From here on preferred is never below min: min 50 with preferred 30 gives 50.
    s.preferred = glm::max(s.preferred, s.min);
    return s;
}

// Both anchors collapse onto the upper-left corner, so the size delta is the whole size and the
// anchored position is that of the pivot, y upwards. Position (10, 20), size (100, 40) and a
// centred pivot give (60, -40).
void LayoutGroup::PlaceChild(RectTransform& child, Vector2 position, Vector2 size) {
    const Vector2 pivot = child.pivot();
    child.SetAnchorMin({0.0f, 1.0f});
    child.SetAnchorMax({0.0f, 1.0f});
    child.SetSizeDelta(size);
    child.SetAnchoredPosition({position.x + size.x * pivot.x, -(position.y + size.y * (1.0f - pivot.y))});
}

// Relies on TextAnchor listing its values row by row, three to a row, from the upper left: value 5
// gives 1 along x and 0.5 along y.
float LayoutGroup::AlignmentFraction(int axis) const {
    const int i = static_cast<int>(childAlignment);
    return static_cast<float>(axis == 0 ? i % 3 : i / 3) * 0.5f;
}

void LayoutGroup::OnEnable() {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->MarkDirty();
}
// Children keep the anchors and sizes PlaceChild last gave them; nothing here restores earlier
// ones.
void LayoutGroup::OnDisable() {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->MarkDirty();
}

void LayoutGroup::Reflect(Reflector& r) {
    ReflectPadding(r, padding);
    r.Field("childAlignment", childAlignment);
}

// Measures all children along the main axis first, because the spare room must be known before the
// first one is placed, then places them in a second loop.
void HorizontalOrVerticalLayoutGroup::SetChildren(RectTransform& self) {
    const auto children = LayoutChildren(self);
    if (children.empty()) return;
    const int a = axis_, c = 1 - axis_;
    const Vector2 inner = self.rect().size() - PaddingSize(padding);
    const Vector2 start(padding.left, padding.top);
    const bool controlMain = a == 0 ? childControlWidth : childControlHeight;
    const bool controlCross = c == 0 ? childControlWidth : childControlHeight;
    const bool expandMain = a == 0 ? childForceExpandWidth : childForceExpandHeight;
    const bool expandCross = c == 0 ? childForceExpandWidth : childForceExpandHeight;

    std::vector<ChildSizes> sizes;
    std::vector<float> main, flex;
    float total = spacing * static_cast<float>(children.size() - 1), flexSum = 0.0f;
    for (RectTransform* child : children) {
        sizes.push_back(SizesOf(*child));
        const float own = child->ComputeRect(self.rect()).size()[a];
        main.push_back(controlMain ? sizes.back().preferred[a] : own);
        // Forced expansion gives every child a share of at least 1, so spare room is then always
        // divided.
        flex.push_back(std::max(sizes.back().flexible[a], expandMain ? 1.0f : 0.0f));
        total += main.back();
        flexSum += flex.back();
    }
    // Negative when the children do not fit. They are not shrunk: the row starts at the padding
    // and runs over the far edge.
    const float extra = inner[a] - total;
    // Spare room goes to the flexible children (or their slots when the group does not size
    // them); without any, the whole row moves by the alignment.
    const bool share = extra > 0.0f && flexSum > 0.0f;
    float pos = start[a] + (share ? 0.0f : std::max(extra, 0.0f) * AlignmentFraction(a));
    for (std::size_t i = 0; i < children.size(); ++i) {
        // With 60 to spare and shares 1 and 2, the slots grow by 20 and 40.
        const float slotExtra = share ? extra * flex[i] / flexSum : 0.0f;
        const float size = main[i] + (controlMain ? slotExtra : 0.0f);
        const float slot = main[i] + slotExtra;
        float cross;
        // Expansion takes the full inner size, whatever the minimum. Otherwise the preferred size
        // is capped by the inner size, but not below the minimum: preferred 120 in 100 gives 100,
        // or 110 with a minimum of 110.
        if (controlCross)
            cross =
                expandCross ? inner[c] : std::min(sizes[i].preferred[c], std::max(inner[c], sizes[i].min[c]));
        else
            cross = children[i]->ComputeRect(self.rect()).size()[c];
        Vector2 p, s;
        // Slot and size differ only when the group does not size the child: 50 in a slot of 80,
        // centred, moves by 15.
        p[a] = pos + (slot - size) * AlignmentFraction(a);
        s[a] = size;
        p[c] = start[c] + (inner[c] - cross) * AlignmentFraction(c);
        s[c] = cross;
        PlaceChild(*children[i], p, s);
        pos += slot + spacing;
    }
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize(RectTransform& self) {
    const auto children = LayoutChildren(self);
    Vector2 out = PaddingSize(padding);
    float main = 0.0f, cross = 0.0f;
    for (RectTransform* child : children) {
        const ChildSizes s = SizesOf(*child);
        main += s.preferred[axis_];
        cross = std::max(cross, s.preferred[1 - axis_]);
    }
    // The count is unsigned, so subtracting 1 from an empty list would wrap to a huge number.
    if (!children.empty()) main += spacing * static_cast<float>(children.size() - 1);
    out[axis_] += main;
    out[1 - axis_] += cross;
    return out;
}

void HorizontalOrVerticalLayoutGroup::Reflect(Reflector& r) {
    LayoutGroup::Reflect(r);
    r.Field("spacing", spacing);
    r.Field("childControlWidth", childControlWidth);
    r.Field("childControlHeight", childControlHeight);
    r.Field("childForceExpandWidth", childForceExpandWidth);
    r.Field("childForceExpandHeight", childForceExpandHeight);
}

// Both counts are raised to at least 1, which keeps the divisions valid and gives an empty grid
// one cell. The other dimension is rounded up: 7 children in 3 columns need 3 rows.
glm::ivec2 GridLayoutGroup::GridSize(int count, Vector2 inner) const {
    const int n = std::max(count, 1);
    const int fixed = std::max(constraintCount, 1);
    int cols, rows;
    if (constraint == GridConstraint::fixedColumnCount) {
        cols = fixed;
        rows = (n + cols - 1) / cols;
    } else if (constraint == GridConstraint::fixedRowCount) {
        rows = fixed;
        cols = (n + rows - 1) / rows;
    } else if (startAxis == GridAxis::horizontal) {
        // One spacing is added because the last column has none after it: 320 wide with cells of
        // 100 and spacing 10 gives 330 / 110, so 3 columns. The small term keeps rounding errors
        // from losing a column that just fits.
        cols = std::max(
            1, static_cast<int>(std::floor((inner.x + spacing.x + 1e-3f) / (cellSize.x + spacing.x))));
        cols = std::min(cols, n);
        rows = (n + cols - 1) / cols;
    } else {
        rows = std::max(
            1, static_cast<int>(std::floor((inner.y + spacing.y + 1e-3f) / (cellSize.y + spacing.y))));
        rows = std::min(rows, n);
        cols = (n + rows - 1) / rows;
    }
    return {cols, rows};
}

void GridLayoutGroup::SetChildren(RectTransform& self) {
    const auto children = LayoutChildren(self);
    if (children.empty()) return;
    const Vector2 inner = self.rect().size() - PaddingSize(padding);
    const glm::ivec2 grid = GridSize(static_cast<int>(children.size()), inner);
    const Vector2 block(static_cast<float>(grid.x) * cellSize.x + static_cast<float>(grid.x - 1) * spacing.x,
                        static_cast<float>(grid.y) * cellSize.y + static_cast<float>(grid.y - 1) * spacing.y);
    // The block moves as a whole, so a partly filled last row or column is not aligned on its own.
    const Vector2 origin(padding.left + (inner.x - block.x) * AlignmentFraction(0),
                         padding.top + (inner.y - block.y) * AlignmentFraction(1));
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int k = static_cast<int>(i);
        // In a grid of 3 columns and 2 rows, child 3 lands at column 0, row 1 when rows fill
        // first, and at column 1, row 1 when columns do.
        const int col = startAxis == GridAxis::horizontal ? k % grid.x : k / grid.y;
        const int row = startAxis == GridAxis::horizontal ? k / grid.x : k % grid.y;
        const Vector2 p =
            origin + Vector2(static_cast<float>(col), static_cast<float>(row)) * (cellSize + spacing);
        PlaceChild(*children[i], p, cellSize);
    }
}

Vector2 GridLayoutGroup::PreferredSize(RectTransform& self) {
    const int n = static_cast<int>(LayoutChildren(self).size());
    glm::ivec2 grid;
    if (constraint == GridConstraint::flexible) {
        // Without a fixed count the group would like to be about square.
        const int side =
            std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(std::max(n, 1))))));
        grid = {side, (std::max(n, 1) + side - 1) / side};
    } else {
        // With a fixed count GridSize ignores the rectangle, so the padding need not be taken off
        // here.
        grid = GridSize(n, self.rect().size());
    }
    return PaddingSize(padding) + Vector2(static_cast<float>(grid.x), static_cast<float>(grid.y)) * cellSize +
           Vector2(static_cast<float>(grid.x - 1), static_cast<float>(grid.y - 1)) * spacing;
}

// Here "spacing" is a two-axis value, while rows and columns reflect a single float under that
// name.
void GridLayoutGroup::Reflect(Reflector& r) {
    LayoutGroup::Reflect(r);
    r.Field("cellSize", cellSize);
    r.Field("spacing", spacing);
    r.Field("startAxis", startAxis);
    r.Field("constraint", constraint);
    r.Field("constraintCount", constraintCount);
}

}  // namespace engine
