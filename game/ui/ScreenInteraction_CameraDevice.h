#pragma once
// The camera of the settings screen: every camera of the device list, then "off" (stored as
// "none", which turns the face weather off). The list is looked up again each time the
// control is shown.

#include "game/ui/ScreenInteraction_SettingChoice.h"

class ScreenInteraction_CameraDevice final : public ScreenInteraction_SettingChoice {
public:
    /// Names longer than this many characters are cut for the label.
    int maxShownLength = 24;

    void Reflect(engine::Reflector& r) override;

protected:
    std::vector<std::string> Choices() override;
    int InForce() override;
    void Choose(int index) override;

private:
    std::vector<std::string> names_;  // the cameras behind the choices, as listed
};
