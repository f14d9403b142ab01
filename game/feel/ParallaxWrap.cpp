#include "game/feel/ParallaxWrap.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/screeneffects/Parallax.h"

MOODSLOPE_COMPONENT(ParallaxWrap)

void ParallaxWrap::LateUpdate() {
    using WispModules::ScreenEffects::ParallaxLayerController;
    using WispModules::ScreenEffects::ParallaxViewController;
    auto* layer = GetComponent<ParallaxLayerController>();
    if (!layer || period <= 0.0f || !ParallaxViewController::Exists(*this)) return;
    const ParallaxViewController* view = ParallaxViewController::GetInstance(*this);
    if (!view) return;
    const float gap = view->transform().position().x - transform().position().x;
    // The layer's own place moves by a period; its parallax offset is computed from it again
    // next frame, so the jump falls where the repeat looks the same.
    if (gap > period) layer->originalPosition.x += period;
    if (gap < -period) layer->originalPosition.x -= period;
}

void ParallaxWrap::Reflect(engine::Reflector& r) {
    r.Field("period", period);
}
