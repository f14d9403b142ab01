#pragma once
// A sprite in the colour of the air: every frame its colour is its WeatherColor's colour for
// the weather and the regions around the rider. A sprite whose colour is fully transparent is
// switched off, so a haze that only shows in a storm costs nothing while calm.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}
class WeatherColor;

class WeatherSpriteController final : public engine::Component {
public:
    WeatherColor* weatherColor = nullptr;

    /// The sprite on this object, taken at creation (empty without one).
    engine::SpriteRenderer* spriteRenderer() const { return spriteRenderer_.Get(); }

    void Awake() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::SpriteRenderer> spriteRenderer_;
};
