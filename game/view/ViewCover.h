#pragma once
// An interface rectangle that the camera rig keeps the rider out of while it is shown: on the
// challenge panel at the top of the screen, the rig frames a high flight so that the ball stays
// below the panel's lower edge instead of flying on behind it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>

namespace engine {
class RectTransform;
}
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
};
