/*
 * Shows and flips the stored ghost setting; each display reads the setting afresh, so the label
 * follows the store and not a local copy.
 */
#include "game/ride/GhostRiderSwitch.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/ride/GhostRider.h"
#include "modules/screencontrol/ScreenInteractable.h"

MOODSLOPE_COMPONENT(GhostRiderSwitch)

using WispModules::UtilityCollection::InteractionType;

void GhostRiderSwitch::Show() {
    auto* control = interactable();
    if (!control) return;
    const bool on = GhostRiderController::SwitchedOn();
    if (engine::Text* t = control->text()) {
        // The authored text is captured once, before the first suffix is added; reading it again
        // later would pick up the suffix and pile up ": on: off".
        if (!labelRead_) {
            labelRead_ = true;
            label_ = t->text;
        }
        t->SetText(label_ + (on ? ": on" : ": off"));
    }
    if (on)
        control->Select(false);
    else
        control->Deselect(false);
}

void GhostRiderSwitch::OnEnable() {
    Show();
}

void GhostRiderSwitch::Flip() {
    GhostRiderController::SetSwitchedOn(!GhostRiderController::SwitchedOn());
    Show();
}

void GhostRiderSwitch::InteractStart() {
    // Only the hook matching the interaction type flips, so a press and its release do not cancel
    // out.
    if (interaction == InteractionType::pressed) Flip();
}

void GhostRiderSwitch::InteractRelease() {
    if (interaction == InteractionType::released) Flip();
}

void GhostRiderSwitch::Reflect(engine::Reflector& r) {
    r.Field("interaction", interaction);
}
