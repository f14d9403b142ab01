#pragma once
// Takes part in the per-layer switch check. Its canvas registers it at creation; it may add
// screens to the switch's lists.

#include "modules/screencontrol/ScreenElement.h"
#include "modules/screencontrol/ScreenEnums.h"
#include "modules/screencontrol/ScreenList.h"

#include <cstdint>

namespace WispModules::ScreenControl {

class ScreenSwitchCatcher : public ScreenElement {
public:
    /// Answers the layer check; the base passes.
    virtual bool OnLayerSwitch(int layer, ScreenList& open, ScreenList& close, const ScreenList& stack);

    void InitScreenSwitcher();
    /// Unregisters if the switch control still exists.
    void DeinitScreenSwitcher();
    void OnDestroy() override { DeinitScreenSwitcher(); }

private:
    std::uint64_t checkId_ = 0;
};

/// Keeps its own screen following a layer: closed by any switch of that layer (linkedToAny),
/// or closed once the layer has nothing open and, with auto-open, opened whenever it has.
class ScreenLink : public ScreenSwitchCatcher {
public:
    int linkToLayer = 0;
    ScreenLinkType linkType = ScreenLinkType::linkedToAny;

    bool OnLayerSwitch(int layer, ScreenList& open, ScreenList& close, const ScreenList& stack) override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace WispModules::ScreenControl
