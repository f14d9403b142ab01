/*
 * Copies the air's colour from a WeatherColor to the sprite found in Awake, and switches that
 * sprite's renderer by the colour's alpha.
 */
#include "game/weather/presentation/WeatherSpriteController.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/weather/presentation/WeatherColor.h"

MOODSLOPE_COMPONENT(WeatherSpriteController)

namespace {
// Below this alpha nothing of the sprite is seen.
constexpr float kInvisible = 0.002f;
}  // namespace

void WeatherSpriteController::Reflect(engine::Reflector& r) {
    r.Field("weatherColor", weatherColor);
}

void WeatherSpriteController::Awake() {
    spriteRenderer_ = GetComponent<engine::SpriteRenderer>();
}

void WeatherSpriteController::LateUpdate() {
    engine::SpriteRenderer* sprite = spriteRenderer_.Get();
    if (!sprite || !weatherColor) return;
    sprite->color = weatherColor->GetColor();
    // Tested on the colour just written, even while the sprite is off, so it comes back in the
    // frame its alpha passes 0.002.
    const bool visible = sprite->color.a > kInvisible;
    if (sprite->enabled() != visible) sprite->SetEnabled(visible);
}
