/*
 * Shifts layers by a share of the view's distance from a base point. The view controller is a
 * scene singleton that layers look up each frame; they read only its position, while center() and
 * delta() report its travel to other callers. Layers do nothing as long as the scene has no view
 * controller.
 */
#include "modules/screeneffects/Parallax.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenEffects::ParallaxViewController, "ParallaxViewController")
MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenEffects::ParallaxLayerController, "ParallaxLayerController")

namespace WispModules::ScreenEffects {

void ParallaxViewController::Setup() {
    originalPosition = transform().position();
}

engine::Vector3 ParallaxViewController::center() const {
    const engine::Transform* reference = referenceTransform.Get();
    return reference ? reference->position() : originalPosition;
}

engine::Vector2 ParallaxViewController::delta() const {
    const engine::Vector3 d = transform().position() - center();
    return {d.x, d.y};
}

void ParallaxViewController::Reflect(engine::Reflector& r) {
    r.Field("referenceTransform", referenceTransform);
}

void ParallaxLayerController::Awake() {
    originalPosition = transform().localPosition();
}

void ParallaxLayerController::LateUpdate() {
    if (!ParallaxViewController::Exists(*this)) return;
    const ParallaxViewController* view = ParallaxViewController::GetInstance(*this);
    if (!view) return;
    const engine::Transform* parent = transform().parent();
    // A layer with a parent measures from the parent's current place, one without from its own
    // starting place.
    const engine::Vector3 base = parent ? parent->position() : originalPosition;
    engine::Vector3 d = (view->transform().position() - base) * multiplier;
    d.z = 0.0f;
    // Built from the starting position each frame, so shifts do not add up: view x 10, base x 2
    // and multiplier 0.5 place the layer 4 to the right of its start. Its depth is kept because
    // d.z is 0.
    transform().SetLocalPosition(originalPosition + d);
}

void ParallaxLayerController::Reflect(engine::Reflector& r) {
    r.Field("multiplier", multiplier);
}

}  // namespace WispModules::ScreenEffects
