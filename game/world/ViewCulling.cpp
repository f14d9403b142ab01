#include "game/world/ViewCulling.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RuntimeReset.h"
#include "engine/time/Time.h"
#include "game/world/IWorldView.h"
#include "game/world/WorldProgressionController.h"

#include <cmath>
#include <cstdint>

namespace {

// The view's edges as they stood at one moment: x of the centre and the half width as a line
// in z (the rig looks down +z from in front of every layer, so the width grows linearly).
struct Snapshot {
    const engine::Scene* scene = nullptr;
    std::int64_t frame = -1;
    double time = -1.0;
    engine::Ref<WorldProgressionController> world;
    int recenters = -1;
    bool known = false;  // false: no view to ask, everything counts as seen
    float centre = 0.0f;
    float halfWidthAtZero = 0.0f;
    float halfWidthPerZ = 0.0f;
};

Snapshot& Current() {
    static Snapshot snapshot;
    return snapshot;
}

}  // namespace

MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("view culling", [] { Current() = Snapshot{}; })

bool ViewCulling::InView(const engine::Component& asker, const engine::Vector3& p) {
    Snapshot& s = Current();
    const engine::Scene* scene = asker.gameObject().scene();
    const WorldProgressionController* kept = s.world.Get();
    // A recentering moves the rig within the frame: the edges are read again after it.
    const bool fresh = s.scene == scene && s.frame == engine::Time::frameCount() &&
                       s.time == engine::Time::time() &&
                       (kept ? kept->recenterCount == s.recenters : !s.known);
    if (!fresh) {
        WorldProgressionController* world = scene && WorldProgressionController::Exists(asker)
                                                ? WorldProgressionController::GetInstance(asker)
                                                : nullptr;
        s.scene = scene;
        s.frame = engine::Time::frameCount();
        s.time = engine::Time::time();
        s.world = engine::Ref<WorldProgressionController>(world);
        s.recenters = world ? world->recenterCount : -1;
        s.known = false;
        if (IWorldView* view = world ? world->view<IWorldView>() : nullptr) {
            const float left0 = view->Left(0.0f), right0 = view->Right(0.0f);
            const float left1 = view->Left(1.0f), right1 = view->Right(1.0f);
            s.centre = 0.5f * (left0 + right0);
            s.halfWidthAtZero = 0.5f * (right0 - left0);
            s.halfWidthPerZ = 0.5f * (right1 - left1) - s.halfWidthAtZero;
            // A view that does not widen with depth is not one this reads: see everything.
            s.known = s.halfWidthPerZ > 0.0f && std::isfinite(s.centre) && std::isfinite(s.halfWidthAtZero);
        }
    }
    if (!s.known) return true;
    const float halfWidth = s.halfWidthAtZero + s.halfWidthPerZ * p.z;
    return std::abs(p.x - s.centre) <= halfWidth + kMargin;
}
