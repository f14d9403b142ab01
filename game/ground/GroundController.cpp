/*
 * Gathers the generators below its object once at set-up and answers layer lookups from that list;
 * the main layer is a separate, authored reference.
 */
#include "game/ground/GroundController.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ground/GroundGeneratorController.h"

MOODSLOPE_COMPONENT(GroundController)

void GroundController::Reflect(engine::Reflector& r) {
    r.Field("mainGroundLayer", mainGroundLayer);
}

void GroundController::Setup() {
    std::vector<GroundGeneratorController*> found;
    gameObject().GetComponentsInChildren(found);
    groundLayers.assign(found.begin(), found.end());
}

GroundGeneratorController* GroundController::GetGroundLayer(int layer) const {
    for (const auto& ref : groundLayers)
        if (GroundGeneratorController* g = ref.Get(); g && g->groundLayer.value() == layer) return g;
    return nullptr;
}

GroundGeneratorController* GroundController::MainGroundLayer() {
    // Both checks come before instance(), so callers may ask without a runtime or a controller and
    // get nullptr.
    if (!engine::Runtime::Exists() || !exists()) return nullptr;
    return instance()->mainGroundLayer.Get();
}
