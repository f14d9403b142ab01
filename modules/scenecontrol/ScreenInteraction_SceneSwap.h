#pragma once
// A control that changes scene on release, through the scene transition.

#include "modules/screencontrol/ScreenInteraction.h"

namespace WispModules::SceneControl {

class SceneAsset;

class ScreenInteraction_SceneSwap : public ScreenControl::ScreenInteraction {
public:
    /// An asset: lives for the run.
    SceneAsset* targetScene = nullptr;

    void InteractRelease() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace WispModules::SceneControl
