#pragma once
// Quits the game on release.

#include "modules/screencontrol/ScreenInteraction.h"

namespace WispModules::ScreenControl {

class ScreenInteraction_Quit : public ScreenInteraction {
public:
    void InteractRelease() override;
};

}  // namespace WispModules::ScreenControl
