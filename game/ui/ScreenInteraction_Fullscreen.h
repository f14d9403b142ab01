#pragma once
// The display mode of the settings screen: windowed or fullscreen, in force and stored at once.

#include "game/ui/ScreenInteraction_SettingChoice.h"

class ScreenInteraction_Fullscreen final : public ScreenInteraction_SettingChoice {
protected:
    std::vector<std::string> Choices() override { return {"windowed", "fullscreen"}; }
    int InForce() override;
    void Choose(int index) override;
};
