#pragma once
// On release: loads the active scene again, a fresh run from the start screen.

#include "modules/screencontrol/ScreenInteraction.h"

class ScreenInteraction_Restart final : public WispModules::ScreenControl::ScreenInteraction {
public:
    void InteractRelease() override;
};
