#pragma once
// Keeps a renderer on an authored sorting layer and order, re-applying them after every
// update in case something else changed them.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

#include <string>

namespace WispModules::UtilityCollection {

struct SortingLayerSetting {
    std::string layerName = "Default";
    /// The layer's draw position, by name.
    int layerID() const;
    void Reflect(engine::Reflector& r);
};

class RendererSortingController final : public engine::Component {
public:
    SortingLayerSetting sortingLayer;
    int sortingOrder = 0;

    /// The renderer on this object, found on first use (its layer then becomes the setting).
    engine::Renderer* renderer();

    void Reflect(engine::Reflector& r) override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Renderer> renderer_;
};

}  // namespace WispModules::UtilityCollection
