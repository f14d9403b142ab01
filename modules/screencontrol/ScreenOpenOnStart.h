#pragma once
// Opens authored screens when the scene starts.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace WispModules::ScreenControl {

class ScreenBase;

class ScreenOpenOnStart : public engine::Component {
public:
    std::vector<engine::Ref<ScreenBase>> openScreens;
    bool instant = true;

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace WispModules::ScreenControl
