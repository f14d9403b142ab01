/*
 * Makes a control behave as a switch, with the control's own selected state as the only record of
 * on and off. Press and release both lead to Flip, and the interaction field lets just one of them
 * through, so a full click flips once.
 */
#include "modules/screencontrol/ScreenInteraction_Toggle.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/screencontrol/ScreenInteractable.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ScreenInteraction_Toggle, "ScreenInteraction_Toggle")

namespace WispModules::ScreenControl {

void ScreenInteraction_Toggle::Setup() {
    ScreenInteraction::Setup();
    // Shows the authored state once, through the same events a flip raises.
    if (ScreenInteractable* i = interactable()) {
        if (i->isSelected())
            i->Select(false);
        else
            i->Deselect(false);
    }
}

// Reads the state from the control each time, so a selection changed elsewhere is flipped from
// where it now stands.
void ScreenInteraction_Toggle::Flip() {
    ScreenInteractable* i = interactable();
    if (!i) return;
    if (i->isSelected())
        i->Deselect(false);
    else
        i->Select(false);
}

void ScreenInteraction_Toggle::InteractStart() {
    if (interaction == UtilityCollection::InteractionType::pressed) Flip();
}

void ScreenInteraction_Toggle::InteractRelease() {
    if (interaction == UtilityCollection::InteractionType::released) Flip();
}

void ScreenInteraction_Toggle::Reflect(engine::Reflector& r) {
    r.Field("interaction", interaction);
}

}  // namespace WispModules::ScreenControl
