#pragma once
// Opens a link in the system browser on release.

#include "modules/screencontrol/ScreenInteraction.h"

#include <string>

namespace WispModules::ScreenControl {

class ScreenInteraction_URL : public ScreenInteraction {
public:
    std::string url;

    void InteractRelease() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace WispModules::ScreenControl
