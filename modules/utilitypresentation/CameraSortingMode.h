#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace WispModules::UtilityCollection {

/// Sets the transparency sort of the camera on its object at creation.
class CameraSortingMode final : public engine::Component {
public:
    engine::TransparencySortMode sortMode = engine::TransparencySortMode::defaultMode;
    engine::Vector3 sortAxis{0.0f, 0.0f, 1.0f};
    engine::Ref<engine::Camera> sortingCamera;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
};

}  // namespace WispModules::UtilityCollection
