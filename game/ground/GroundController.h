#pragma once
// The scene's ground layers, and which one the rider rides on.

#include "engine/core/Ref.h"
#include "modules/singletons/SceneSingleton.h"

#include <vector>

class GroundGeneratorController;

class GroundController final : public WispModules::Singletons::SceneSingleton<GroundController> {
public:
    /// Every generator on this object and its active children, in hierarchy order.
    std::vector<engine::Ref<GroundGeneratorController>> groundLayers;
    /// The layer the rider's rails lie on (authored).
    engine::Ref<GroundGeneratorController> mainGroundLayer;

    /// The first layer whose groundLayer number is `layer`, or nullptr.
    GroundGeneratorController* GetGroundLayer(int layer) const;
    /// The active scene's main layer, or nullptr without ground (no warning).
    static GroundGeneratorController* MainGroundLayer();

    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;
};
