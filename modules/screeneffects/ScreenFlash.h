#pragma once
// A full-screen sprite that flashes a colour for a moment, optionally fading out.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace WispModules::ScreenEffects {

class ScreenFlash final : public engine::Component {
public:
    /// Every live flasher, in creation order.
    static const std::vector<ScreenFlash*>& screenFlashers() { return Flashers(); }

    engine::Ref<engine::SpriteRenderer> flashRenderer;
    bool fadedFlash = true;
    /// Seconds of a flash that names no time.
    float flashTime = 0.15f;
    float usedFlashTime = 0.0f;
    float flashTimer = 0.0f;
    float startAlpha = 1.0f;

    /// Some flasher's sprite is showing a flash right now (it is drawn this frame).
    static bool anyShowing();

    static void FlashAll(const engine::Color& c = engine::Color(1.0f), float useFlashTime = -1.0f);
    /// Shows `c` for `useFlashTime` seconds (negative: flashTime). A fainter flash of the same
    /// colour over a brighter one still showing is ignored.
    void Flash(const engine::Color& c = engine::Color(1.0f), float useFlashTime = -1.0f);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    static std::vector<ScreenFlash*>& Flashers();
};

}  // namespace WispModules::ScreenEffects
