/*
 * Build works in three steps for one camera: it filters the renderers and counts the rejected
 * ones, sorts the survivors with DrawsBefore, then has each one emit into the draw list. The
 * static helpers Visible and DrawsBefore depend only on their arguments. items_ and stats_ are
 * replaced by each Build, so they describe the last camera built.
 */
#include "engine/render/FrameBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <tuple>

namespace engine {

// Compares clip-space corners with w before any perspective divide, so a corner behind the eye
// needs no special case. The test errs towards visible: if seven corners have x > w and one does
// not, that count is 7 and the box is kept. A box whose corners lie outside different planes is
// kept too.
bool FrameBuilder::Visible(const Matrix4& vp, const Vector3& min, const Vector3& max) {
    // Outside when all eight corners are beyond the same clip plane.
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner pick max or min per axis: corner 5 (binary 101) is max.x, min.y,
        // max.z.
        const Vector3 p((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                        (corner & 4) ? max.z : min.z);
        const Vector4 c = vp * Vector4(p, 1.0f);
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    return std::none_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

// Group is compared before the inner keys, so members of one SortingGroup stay contiguous even
// when another group ties on layer, order and distance. Distances 10 and 4 compare as -10 < -4, so
// 10 draws first.
bool FrameBuilder::DrawsBefore(const DrawItem& a, const DrawItem& b) {
    // Farther draws first: a larger distance sorts earlier, hence the negated distances.
    return std::make_tuple(a.layer, a.order, -a.distance, a.group, a.innerLayer, a.innerOrder,
                           -a.innerDistance,
                           a.sequence) < std::make_tuple(b.layer, b.order, -b.distance, b.group, b.innerLayer,
                                                         b.innerOrder, -b.innerDistance, b.sequence);
}

void FrameBuilder::Build(const Camera& camera, const std::vector<Renderer*>& renderers, DrawList& out) {
    out.Clear();
    items_.clear();
    stats_ = {};
    const Matrix4 vp = camera.viewProjectionMatrix();
    const Vector3 eye = camera.transform().position();
    const Vector3 forward = camera.transform().forward();
    const bool byDistance = camera.sortsByDistance();
    const bool customAxis = camera.transparencySortMode == TransparencySortMode::customAxis;
    auto distanceOf = [&](const Vector3& p) {
        // A custom axis takes precedence over sorting by distance; larger values along it draw
        // first.
        if (customAxis) return glm::dot(p, camera.transparencySortAxis);
        if (byDistance) return glm::length(p - eye);
        return glm::dot(p - eye, forward);
    };

    std::uint32_t sequence = 0;
    for (const Renderer* renderer : renderers) {
        ++stats_.considered;
        const GameObject& object = renderer->gameObject();
        if (!renderer->isActiveAndEnabled() || !(camera.cullingMask & (1 << (object.layer() & 31)))) {
            ++stats_.culled;
            continue;
        }
        const Bounds bounds = renderer->worldBounds();
        const Material* material = renderer->drawMaterial();
        if (!Visible(vp, bounds.min(), bounds.max()) ||
            (material && (bounds.max().x < material->shownFromX || bounds.min().x > material->shownToX))) {
            ++stats_.culled;
            continue;
        }
        DrawItem item;
        item.renderer = renderer;
        item.innerLayer = renderer->sortingLayerValue();
        item.innerOrder = renderer->sortingOrder;
        item.innerDistance = distanceOf(bounds.center);
        // Numbered among survivors only; being unique, it settles every remaining tie.
        item.sequence = sequence++;
        if (const SortingGroup* group = SortingGroup::Around(object)) {
            item.layer = group->sortingLayerValue();
            item.order = group->sortingOrder;
            item.distance = distanceOf(group->transform().position());
            // The address serves only as an identity. Ungrouped items keep 0.
            item.group = reinterpret_cast<std::uintptr_t>(group);
        } else {
            item.layer = item.innerLayer;
            item.order = item.innerOrder;
            item.distance = item.innerDistance;
        }
        items_.push_back(item);
    }
    std::stable_sort(items_.begin(), items_.end(), DrawsBefore);
    for (const DrawItem& item : items_) item.renderer->Emit(out, camera);
    stats_.drawn = items_.size();
    stats_.drawCalls = out.drawCalls();
    stats_.vertices = out.vertices.size();
}

}  // namespace engine
