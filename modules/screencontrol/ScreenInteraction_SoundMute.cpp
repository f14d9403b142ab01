/*
 * Keeps three things in step: the mixer parameter's value, the cached volumeEnabled_ and the
 * control's selected state, which is the inverse of the other two. A flip goes from the cache to
 * the control and then to the parameter; outside changes travel the other way, picked up by
 * polling in Update.
 */
#include "modules/screencontrol/ScreenInteraction_SoundMute.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/screencontrol/ScreenInteractable.h"
#include "modules/soundcontrol/SoundMixerParameter.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ScreenInteraction_SoundMute,
                          "ScreenInteraction_SoundMute")

namespace WispModules::ScreenControl {

void ScreenInteraction_SoundMute::OnEnable() {
    if (!parameter) return;
    volumeEnabled_ = parameter->value() > 0.0f;
    Show();
}

void ScreenInteraction_SoundMute::Update() {
    if (!parameter) return;
    const bool on = parameter->value() > 0.0f;
    // The keys' selection sets and clears the control's selected state too: muted-ness
    // shows through it, so it is put back.
    const ScreenInteractable* control = interactable();
    // Right means selected and on differ: at volume 0.4 the control must be deselected, at 0
    // selected. Without a control there is nothing to correct.
    const bool shownRight = !control || control->isSelected() != on;
    if (on == volumeEnabled_ && shownRight) return;
    volumeEnabled_ = on;
    Show();
}

// Writes only 1 or 0, so a volume of 0.4 that is muted and then unmuted comes back as 1. Without a
// parameter the control still flips.
void ScreenInteraction_SoundMute::Toggle() {
    volumeEnabled_ = !volumeEnabled_;
    Show();
    if (parameter) parameter->SetValue(volumeEnabled_ ? 1.0f : 0.0f);
}

void ScreenInteraction_SoundMute::InteractStart() {
    if (interaction == UtilityCollection::InteractionType::pressed) Toggle();
}

void ScreenInteraction_SoundMute::InteractRelease() {
    if (interaction == UtilityCollection::InteractionType::released) Toggle();
}

void ScreenInteraction_SoundMute::Show() {
    ScreenInteractable* control = interactable();
    if (!control) return;
    if (volumeEnabled_)
        control->Deselect(false);
    else
        control->Select(false);
}

void ScreenInteraction_SoundMute::Reflect(engine::Reflector& r) {
    r.Field("interaction", interaction);
    r.Field("parameter", parameter);
}

}  // namespace WispModules::ScreenControl
