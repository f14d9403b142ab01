#pragma once
// Keeps a header screen open while any of its target screens is open, closed otherwise.

#include "modules/screencontrol/ScreenSwitchCatcher.h"

#include <vector>

class HeaderLink final : public WispModules::ScreenControl::ScreenSwitchCatcher {
public:
    std::vector<engine::Ref<WispModules::ScreenControl::ScreenBase>> targetScreens;

    bool OnLayerSwitch(int layer, WispModules::ScreenControl::ScreenList& open,
                       WispModules::ScreenControl::ScreenList& close,
                       const WispModules::ScreenControl::ScreenList& stack) override;
    void Reflect(engine::Reflector& r) override;
};
