/*
 * Shows or hides an entity in response to a control. One component acts on a release, by its mode;
 * the other matches its entity to the control's selection, at once when it is enabled and with a
 * transition when Show is called without instant.
 */
#include "modules/screencontrol/ScreenInteraction_Entity.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/entities/Entity.h"
#include "modules/screencontrol/ScreenInteractable.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ScreenInteraction_Entity, "ScreenInteraction_Entity")
MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ScreenInteraction_SelectEntity,
                          "ScreenInteraction_SelectEntity")

namespace WispModules::ScreenControl {

void ScreenInteraction_Entity::InteractRelease() {
    Entities::Entity* e = target.Get();
    if (!e) return;
    // A toggle goes by toVisible(): if it is true, show is false and the entity starts to
    // disappear. Any mode other than show and toggle hides.
    const bool show = mode == TriggerMode::show || (mode == TriggerMode::toggle && !e->toVisible());
    if (show)
        e->StartAppearing();
    else
        e->StartDisappearing();
}

void ScreenInteraction_Entity::Reflect(engine::Reflector& r) {
    r.Field("target", target);
    r.Field("mode", mode);
}

void ScreenInteraction_SelectEntity::Show(bool visible, bool instant) {
    Entities::Entity* e = entitySelect.Get();
    if (!e) return;
    if (instant)
        visible ? e->AppearInstantly() : e->DisappearInstantly();
    else
        visible ? e->StartAppearing() : e->StartDisappearing();
}

void ScreenInteraction_SelectEntity::OnEnable() {
    // The comparison inverts the selection when reverse is set: selected with reverse gives false
    // and hides the entity, unselected with reverse shows it. isSelected() also counts a selection
    // made by the pointer.
    if (ScreenInteractable* i = interactable()) Show(i->isSelected() != reverse, true);
}

void ScreenInteraction_SelectEntity::Reflect(engine::Reflector& r) {
    r.Field("entitySelect", entitySelect);
    r.Field("reverse", reverse);
}

}  // namespace WispModules::ScreenControl
