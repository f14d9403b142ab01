/*
 * Tints a graphic according to the state of its control. Setup records the graphic's colour and
 * applies the base colour, if one is in use. Update then polls the control instead of using the
 * event hooks, moves three layers towards 0 or 1 and writes the combined colour while one of them
 * is still moving.
 */
#include "modules/screencontrol/ScreenInteraction_Color.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "modules/screencontrol/ScreenInteractable.h"
#include "modules/utilitycollection/WispUtility.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ScreenInteraction_Color, "ScreenInteraction_Color")

namespace WispModules::ScreenControl {

void ScreenInteraction_Color::Setup() {
    ScreenInteraction::Setup();
    graphic = engine::Ref<engine::Graphic>(gameObject().GetComponent<engine::Graphic>());
    if (engine::Graphic* g = graphic.Get()) {
        // Read before the base colour is written, so graphicColor holds the authored colour and
        // not the override.
        graphicColor = g->color;
        if (baseColor.inUse) g->color = baseColor.value();
    }
}

void ScreenInteraction_Color::Update() {
    ScreenInteractable* i = interactable();
    if (!i) return;
    pressedColor.target = i->isInteracting() ? 1.0f : 0.0f;
    selectedColor.target = i->isSelectionShown() ? 1.0f : 0.0f;
    lockedColor.target = i->interactable() ? 0.0f : 1.0f;
    // Taken before the layers move: in the frame where the last layer reaches its target, settled
    // is still false and the final colour is written. Tested afterwards, that last step would be
    // lost. At rest the graphic's colour is left alone.
    const bool settled = pressedColor.atTarget() && selectedColor.atTarget() && lockedColor.atTarget();
    const float dt = UtilityCollection::WispUtility::interfaceDeltaTime();
    pressedColor.Update(dt);
    selectedColor.Update(dt);
    lockedColor.Update(dt);
    engine::Graphic* g = graphic.Get();
    if (settled || !g) return;
    const engine::Color base = baseColor.inUse ? baseColor.value() : graphicColor;
    const DynamicVariables::ColorSetting* layers[] = {&pressedColor, &selectedColor, &lockedColor};
    g->color = DynamicVariables::ColorSetting::Combine(base, layers);
}

void ScreenInteraction_Color::Reflect(engine::Reflector& r) {
    r.Field("baseColor", baseColor);
    r.Field("pressedColor", pressedColor);
    r.Field("selectedColor", selectedColor);
    r.Field("lockedColor", lockedColor);
}

}  // namespace WispModules::ScreenControl
