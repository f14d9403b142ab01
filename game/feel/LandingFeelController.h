#pragma once
// A landing is felt: the view shakes by the speed the landing took, a gamepad rumbles, and
// the hardest landings flash the screen faintly.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace WispModules::ScreenEffects {
class ScreenShake;
}
class PlayerCharacterController;

class LandingFeelController final : public engine::Component {
public:
    WispModules::ScreenEffects::ScreenShake* landingShake = nullptr;
    /// Speed lost for a full-strength shake; below `minimumImpact` nothing is felt.
    float fullImpact = 14.0f;
    float minimumImpact = 2.0f;
    /// From this much speed lost the landing is heavy: a heavy rumble and a faint flash.
    float heavyImpact = 9.0f;
    float flashAlpha = 0.25f;

    /// Landings felt so far (for tests and the stats).
    int felt = 0;

    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    void OnImpact(float speedLost);
    engine::Ref<PlayerCharacterController> rider_;
    engine::Subscription impact_;
};
