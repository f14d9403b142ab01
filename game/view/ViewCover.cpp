/*
 * Finds how far down the screen the shown covers reach, as a fraction of its height. Enabled
 * covers keep themselves in one shared list; LowestShownEdge walks it and takes the smallest
 * answer of ShownLowerEdge, which skips hidden covers and reuses its last result while its inputs
 * are unchanged.
 */
#include "game/view/ViewCover.h"

#include "engine/core/GameObject.h"
#include "engine/core/RuntimeReset.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "modules/entities/Entity.h"

#include <algorithm>
#include <vector>

MOODSLOPE_COMPONENT(ViewCover)

namespace {

std::vector<ViewCover*>& Covers() {
    static std::vector<ViewCover*> covers;
    return covers;
}

}  // namespace

// The list is static and outlives a runtime, so it is emptied here lest it keep pointers to an
// earlier run's covers.
MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("view covers", [] { Covers().clear(); })

void ViewCover::Reflect(engine::Reflector& r) {
    r.Field("entity", entity);
    r.Field("clearance", clearance);
}

void ViewCover::Awake() {
    // An entity set beforehand wins over the object's own.
    if (!entity) entity = gameObject().GetComponent<WispModules::Entities::Entity>();
}

void ViewCover::OnEnable() {
    Covers().push_back(this);
}

void ViewCover::OnDisable() {
    auto& covers = Covers();
    covers.erase(std::remove(covers.begin(), covers.end(), this), covers.end());
}

std::optional<float> ViewCover::ShownLowerEdge() const {
    const WispModules::Entities::Entity* shown = entity.Get();
    if (!shown || !shown->visible() || !gameObject().activeInHierarchy()) return std::nullopt;
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    const float height = static_cast<float>(engine::Screen::height());
    if (!rect || height <= 0.0f) return std::nullopt;
    const engine::Transform& pose = rect->transform();
    engine::Canvas* canvas = canvas_.Get();
    if (!canvas || pose.worldVersion() != canvasVersion_) canvas_ = canvas = rect->rootCanvas();
    // A placement that moved since the last drawing (a portrait screen, say) is laid out first.
    if (canvas) canvas->EnsureLayout();
    // Read again after the layout, which may itself have moved the rectangle; the version tested
    // above could be out of date.
    const std::uint32_t version = pose.worldVersion();
    canvasVersion_ = version;
    const engine::Rect laidOut = rect->rect();
    if (edgeKnown_ && version == edgeVersion_ && laidOut == edgeRect_ && height == edgeHeight_ &&
        clearance == edgeClearance_)
        return edge_;
    // A canvas maps its units to the screen's pixels from the lower left.
    float lowest = height;
    for (const engine::Vector3& corner : rect->GetWorldCorners()) lowest = std::min(lowest, corner.y);
    edgeKnown_ = true;
    edgeVersion_ = version;
    edgeRect_ = laidOut;
    edgeHeight_ = height;
    edgeClearance_ = clearance;
    // With a height of 1000, a lowest corner at 800 and a clearance of 12, this gives 0.788. It
    // goes below 0 when the corner lies lower than the clearance.
    edge_ = (lowest - clearance) / height;
    return edge_;
}

std::optional<float> ViewCover::LowestShownEdge() {
    std::optional<float> lowest;
    for (const ViewCover* cover : Covers())
        if (const std::optional<float> edge = cover->ShownLowerEdge(); edge && (!lowest || *edge < *lowest))
            lowest = edge;
    return lowest;
}
