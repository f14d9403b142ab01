/*
 * Moves a focus through a list of entities and ties the host's own appearing and disappearing to
 * it. SetIndex sends the old focus away and brings in the new one, at once or after switchDelay,
 * without touching the host's state. Appearing is complete when the focus is visible, but
 * disappearing waits for the whole list, since an earlier focus may still be on its way out. The
 * resetter drives another object's switch through SetIndex and completes its own transitions
 * immediately.
 */
#include "modules/entities/EntitySwitch.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

namespace WispModules::Entities {

void EntitySwitch::Reflect(engine::Reflector& r) {
    r.Field("entities", list_.entities);
    r.Field("startIndex", startIndex);
    r.Field("switchDelay", switchDelay);
}

void EntitySwitch::Setup() {
    Entity::Setup();
    list_.Watch(
        gameObject().name(), "EntitySwitch", [this] { AppearedCheck(); }, [this] { DisappearedCheck(); });
    index = startIndex;
    // SetIndex(0) would return early because index is already 0, so the first entry has to become
    // the focus here.
    if (startIndex == 0 && list_.count() > 0) focusEntity = list_.at(0);
}

void EntitySwitch::OnDestroy() {
    Entity::OnDestroy();
    list_.UnsubscribeAll();
}

void EntitySwitch::SetIndex(int newIndex, bool instant) {
    if (newIndex < 0 || newIndex >= list_.count() || newIndex == index) return;
    index = newIndex;
    if (Entity* old = focusEntity.Get()) {
        if (instant) {
            old->DisappearInstantly();
        } else {
            old->StartDisappearing();
        }
    }
    focusEntity = list_.at(newIndex);
    if (instant) {
        if (Entity* focus = focusEntity.Get()) focus->AppearInstantly();
    } else {
        // The focus is read when the timer fires, so going from 0 to 1 and then to 2 within the
        // delay shows 2.
        switchDelay.Run([this] {
            if (Entity* focus = focusEntity.Get()) focus->StartAppearing();
        });
    }
    // Listeners see the new index and focus, though a delayed entry may not have started appearing
    // yet.
    onSwitch.Raise();
}

void EntitySwitch::EntityAppearing() {
    if (Entity* focus = focusEntity.Get()) focus->StartAppearing();
    state = EntityState::appearing;
    // The focus may be visible already, and then no event would tell us.
    AppearedCheck();
}

void EntitySwitch::EntityAppeared() {
    if (Entity* focus = focusEntity.Get()) focus->AppearInstantly();
    state = EntityState::visible;
}

void EntitySwitch::EntityDisappearing() {
    // A pending switch would otherwise show the focus in the middle of the disappearance, and
    // DisappearedCheck refuses to complete while the timer runs.
    switchDelay.Stop();
    list_.ForEachPresent([](Entity& e) { e.StartDisappearing(); });
    state = EntityState::disappearing;
    DisappearedCheck();
}

void EntitySwitch::EntityHide() {
    switchDelay.Stop();
    list_.ForEachPresent([](Entity& e) { e.HideInstantly(); });
    state = EntityState::hidden;
}

void EntitySwitch::AppearedCheck() {
    // Only the focus is ever shown, so the switch has appeared once its focus has (waiting for
    // every entry would never end with two or more pages).
    const Entity* focus = focusEntity.Get();
    if (!focus || focus->state == EntityState::visible) CompleteAppearing();
}

void EntitySwitch::DisappearedCheck() {
    // Between the old focus being hidden and the new one starting, every entry can be hidden for a
    // moment; that gap must not count as the switch having disappeared.
    if (switchDelay.isRunning()) return;
    if (list_.AllIn(EntityState::hidden)) CompleteDisappearing();
}

void EntitySwitch::FillListWith(const engine::Transform& target) {
    list_.UnsubscribeAll();
    list_.entities.clear();
    EntityList::CollectChildren(target, list_.entities);
    list_.ForEachPresent([this](Entity& e) { list_.Subscribe(e); });
}

void EntitySwitchResetter::Reflect(engine::Reflector& r) {
    r.Field("entitySwitch", entitySwitch);
}

void EntitySwitchResetter::Setup() {
    Entity::Setup();
    if (EntitySwitch* target = entitySwitch.Get()) target->AppearInstantly();
}

void EntitySwitchResetter::EntityAppearing() {
    // Read before state is overwritten, because it decides whether SetIndex switches instantly.
    const bool wasHidden = state == EntityState::hidden;
    state = EntityState::appearing;
    if (EntitySwitch* target = entitySwitch.Get()) target->SetIndex(target->startIndex, wasHidden);
    CompleteAppearing();
}

void EntitySwitchResetter::EntityDisappearing() {
    state = EntityState::disappearing;
    CompleteDisappearing();
}

}  // namespace WispModules::Entities

MOODSLOPE_COMPONENT_NAMED(WispModules::Entities::EntitySwitch, "EntitySwitch")
MOODSLOPE_COMPONENT_NAMED(WispModules::Entities::EntitySwitchResetter, "EntitySwitchResetter")
