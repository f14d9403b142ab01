/*
 * Chooses one sprite from the control's current state each time an interaction event arrives. The
 * events carry no state into the choice: each handler calls Show, which asks the control afresh,
 * so the order of events does not matter.
 */
#include "modules/screencontrol/ScreenInteraction_Sprite.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiImage.h"
#include "modules/screencontrol/ScreenInteractable.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ScreenInteraction_Sprite, "ScreenInteraction_Sprite")

namespace WispModules::ScreenControl {

void ScreenInteraction_Sprite::Setup() {
    image_ = engine::Ref<engine::UiImage>(gameObject().GetComponent<engine::UiImage>());
    // Remembered before Show can replace it; read later, a state sprite could be taken for the
    // base one.
    if (engine::UiImage* img = image_.Get()) baseSprite_ = img->sprite;
    ScreenInteraction::Setup();
}

void ScreenInteraction_Sprite::Show() {
    engine::UiImage* img = image_.Get();
    ScreenInteractable* control = interactable();
    if (!img || !control) return;
    engine::Sprite* shown = baseSprite_;
    // A locked control with no locked sprite falls through to the base sprite even while selected,
    // because the other branches require it to be interactable.
    if (!control->interactable() && lockedSprite.value())
        shown = lockedSprite.value();
    else if (control->interactable() && control->isInteracting() && pressedSprite.value())
        shown = pressedSprite.value();
    else if (control->interactable() && control->isSelected() && selectedSprite.value())
        shown = selectedSprite.value();
    img->sprite = shown;
}

void ScreenInteraction_Sprite::Reflect(engine::Reflector& r) {
    r.Field("pressedSprite", pressedSprite);
    r.Field("selectedSprite", selectedSprite);
    r.Field("lockedSprite", lockedSprite);
}

}  // namespace WispModules::ScreenControl
