#pragma once
// Layers that follow the view by a factor: 0 stays put, 1 moves with the view (infinitely
// far away). The view is the scene's ParallaxViewController, usually on the camera rig.

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "modules/singletons/SceneSingleton.h"

namespace engine {
class Transform;
}

namespace WispModules::ScreenEffects {

class ParallaxViewController final : public Singletons::SceneSingleton<ParallaxViewController> {
public:
    /// Where travel is measured from; its own starting place when not set.
    engine::Ref<engine::Transform> referenceTransform;
    engine::Vector3 originalPosition{0.0f};

    engine::Vector3 center() const;
    /// Its travel from the center, in x and y.
    engine::Vector2 delta() const;

    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;
};

class ParallaxLayerController final : public engine::Component {
public:
    float multiplier = 0.5f;
    engine::Vector3 originalPosition{0.0f};

    void Awake() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace WispModules::ScreenEffects
