/*
 * Shows a coloured sprite for a short time and hides it again when a timer runs out. Flash sets
 * the colour, the timer and the values the fade needs; Update counts down, fades and switches the
 * sprite off. Live flashers are kept in a shared static list, which FlashAll and anyShowing walk.
 */
#include "modules/screeneffects/ScreenFlash.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

#include <algorithm>

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenEffects::ScreenFlash, "ScreenFlash")

namespace WispModules::ScreenEffects {

std::vector<ScreenFlash*>& ScreenFlash::Flashers() {
    static std::vector<ScreenFlash*> flashers;
    return flashers;
}

bool ScreenFlash::anyShowing() {
    return std::any_of(Flashers().begin(), Flashers().end(), [](const ScreenFlash* f) {
        // The timer alone does not prove a visible flash: it also runs on without a renderer, and
        // the sprite may be disabled or fully transparent.
        const engine::SpriteRenderer* r = f->flashRenderer.Get();
        return f->flashTimer > 0.0f && r && r->enabled() && r->color.a > 0.0f;
    });
}

void ScreenFlash::FlashAll(const engine::Color& c, float useFlashTime) {
    // A copy: a flash may make or remove flashers.
    const std::vector<ScreenFlash*> all = Flashers();
    for (ScreenFlash* f : all) f->Flash(c, useFlashTime);
}

void ScreenFlash::Awake() {
    Flashers().push_back(this);
    if (engine::SpriteRenderer* r = flashRenderer.Get()) r->SetEnabled(false);
}

void ScreenFlash::OnDestroy() {
    auto& all = Flashers();
    // The list holds plain pointers, so a flasher left in it would be used by FlashAll and
    // anyShowing after its destruction.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void ScreenFlash::Flash(const engine::Color& c, float useFlashTime) {
    engine::SpriteRenderer* r = flashRenderer.Get();
    if (!r) return;
    const engine::Color current = r->color;
    const float dr = c.r - current.r, dg = c.g - current.g, db = c.b - current.b;
    // Compares squared distance, so colours within 0.00001 of each other count as equal. Alpha is
    // left out, as it is judged separately below.
    const bool sameColour = dr * dr + dg * dg + db * db < 1e-10f;
    // current.a is the alpha as faded so far: a flash of 0.5 is dropped while the running one
    // stands at 0.8, but replaces it once that has faded to 0.4.
    if (r->enabled() && c.a < current.a && sameColour) return;
    const float t = useFlashTime < 0.0f ? flashTime : useFlashTime;
    usedFlashTime = flashTimer = t;
    r->color = c;
    r->SetEnabled(true);
    startAlpha = c.a;
}

void ScreenFlash::Update() {
    if (flashTimer <= 0.0f) return;
    engine::SpriteRenderer* r = flashRenderer.Get();
    // Counts down before the renderer check, so a flash whose renderer has gone still runs out.
    flashTimer -= engine::Time::deltaTime();
    if (!r) return;
    if (flashTimer <= 0.0f) {
        r->SetEnabled(false);
    } else if (fadedFlash && usedFlashTime > 0.0f) {
        // The full time and starting alpha are kept apart from the running values to make the fade
        // linear: 0.05 s left of 0.2 s with startAlpha 0.8 gives 0.25 × 0.8 = 0.2.
        r->color.a = flashTimer / usedFlashTime * startAlpha;
    }
}

void ScreenFlash::Reflect(engine::Reflector& r) {
    r.Field("flashRenderer", flashRenderer);
    r.Field("fadedFlash", fadedFlash);
    r.Field("flashTime", flashTime);
}

}  // namespace WispModules::ScreenEffects
