#pragma once
// On release: loads the game scene again through the scene transition, a fresh run from the
// start screen.

#include "modules/screencontrol/ScreenInteraction.h"

class ScreenInteraction_Restart final : public WispModules::ScreenControl::ScreenInteraction {
public:
    void InteractRelease() override;
};
