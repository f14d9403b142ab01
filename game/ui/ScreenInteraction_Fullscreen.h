#pragma once
// The fullscreen switch of the settings screen: off or on, in force and stored at once.

#include "game/ui/ScreenInteraction_SettingChoice.h"

class ScreenInteraction_Fullscreen final : public ScreenInteraction_SettingChoice {
protected:
    std::vector<std::string> Choices() override { return {"off", "on"}; }
    int InForce() override;
    void Choose(int index) override;
};
