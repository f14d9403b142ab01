#pragma once
// An interface rectangle that the camera rig keeps the rider out of while it is shown: on the
// challenge panel at the top of the screen, the rig frames a high flight so that the ball stays
// below the panel's lower edge instead of flying on behind it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Screen.h"

#include <cstdint>
#include <optional>

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine
namespace WispModules::Entities {
class Entity;
}

class ViewCover final : public engine::Component {
public:
    /// Whose visibility says whether the rectangle is shown (the object's own when empty).
    engine::Ref<WispModules::Entities::Entity> entity;
    /// Pixels left free between the ball and the rectangle's lower edge.
    float clearance = 12.0f;

    /// The rectangle's lower edge as a fraction of the screen's height from its bottom, less the
    /// clearance, while it is shown; empty while it is hidden or has no rectangle.
    std::optional<float> ShownLowerEdge() const;
    /// The lowest of ShownLowerEdge over every enabled cover of the running scenes.
    static std::optional<float> LowestShownEdge();

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The rig asks several times a frame and the rectangle hardly ever moves: the canvas above is
    // looked up again only after the cover moved (a new parent moves it too), and the edge is
    // worked out again only when the pose, the laid-out rectangle, the screen or the clearance
    // differ from what it was last worked out from.
    mutable engine::Ref<engine::Canvas> canvas_;
    mutable std::uint32_t canvasVersion_ = 0;
    mutable bool edgeKnown_ = false;
    mutable std::uint32_t edgeVersion_ = 0;
    mutable engine::Rect edgeRect_{};
    mutable float edgeHeight_ = 0.0f;
    mutable float edgeClearance_ = 0.0f;
    mutable float edge_ = 0.0f;
};
