#pragma once
// The interface's screen-change sound: one swish each time a screen switch goes through (a
// screen opening, closing or swapping for another). Switches the checks block stay silent.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace WispModules::SoundControl {
class Sound;
}

class ScreenSwitchSound final : public engine::Component {
public:
    /// Played once per passed switch; none: silent.
    WispModules::SoundControl::Sound* switchSound = nullptr;

    void Reflect(engine::Reflector& r) override;
    /// Joins the scene's screen switch control (made on first use).
    void Start() override;

private:
    engine::Subscription switched_;
};
