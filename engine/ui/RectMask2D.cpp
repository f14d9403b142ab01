/*
 * Works out in pixels where drawing and pointer hits are cut: PixelRect boxes one mask's
 * rectangle, and ClipRectFor walks from an object up to the root, narrowing the clip by each
 * enabled mask.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

MOODSLOPE_COMPONENT_NAMED(engine::RectMask2D, "RectMask2D")

namespace engine {

Rect RectMask2D::PixelRect() const {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return Rect{};
    const auto c = rt->GetWorldCorners();
    Vector2 lo(c[0]), hi(c[0]);
    for (const Vector3& p : c) {
        lo = glm::min(lo, Vector2(p));
        hi = glm::max(hi, Vector2(p));
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectMask2D::ClipRectFor(const GameObject& object, Rect& clip) {
    bool any = false;
    for (const GameObject* o = &object; o; o = o->parentObject()) {
        const auto* mask = o->GetComponent<RectMask2D>();
        if (!mask || !mask->enabled()) continue;
        const Rect r = mask->PixelRect();
        if (!any) {
            clip = r;
            any = true;
            continue;
        }
        const float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
        const float x1 = std::min(clip.x + clip.width, r.x + r.width),
                    y1 = std::min(clip.y + clip.height, r.y + r.height);
        // Masks that don't overlap give a size of zero, not a negative one: spans 0..10 and 20..30
        // give x0 = 20, x1 = 10, hence width 0. Without a mask `clip` is left untouched.
        clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return any;
}

}  // namespace engine
