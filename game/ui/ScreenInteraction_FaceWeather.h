#pragma once
// The "weather follows my face" switch: off stops the camera and the sentiment link (the
// weather then runs on its own), on starts them again.

#include "game/ui/ScreenInteraction_SettingChoice.h"

class ScreenInteraction_FaceWeather final : public ScreenInteraction_SettingChoice {
protected:
    std::vector<std::string> Choices() override { return {"off", "on"}; }
    int InForce() override;
    void Choose(int index) override;
};
