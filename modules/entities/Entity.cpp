/*
 * Links a component to the core of its object and forwards visibility requests to it. A request
 * first makes sure set-up has run, then calls the matching transition on the core, which announces
 * it back through the OtherEntity functions. Those set a member up before its own transition
 * method runs. Completion reports take the same way to the core and count only while the core is
 * in the matching state.
 */
#include "modules/entities/Entity.h"

#include "engine/core/GameObject.h"
#include "modules/entities/EntityCore.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

namespace WispModules::Entities {

namespace oem = UtilityCollection::ObjectExtensionMethods;

void Entity::CheckSetup() {
    if (hasSetup) return;
    // Set before Setup, because the core's set-up can announce to this entity and so call
    // CheckSetup again. setupCompleted follows only afterwards, which lets code tell that set-up
    // is still running.
    hasSetup = true;
    Setup();
    setupCompleted = true;
}

void Entity::Setup() {
    useTimeScale = oem::GetTimeType(*this);
    EntityCore* found = gameObject().GetComponent<EntityCore>();
    if (!found) found = gameObject().AddComponent<EntityCore>();
    // Stored before AddEntity, which may announce a running transition at once; the entity must
    // already know the core to answer it.
    core = found;
    if (found != this) found->AddEntity(*this);
}

EntityCore* Entity::entityCore() {
    CheckSetup();
    return core.Get();
}

bool Entity::isInstant() {
    EntityCore* c = entityCore();
    return c && c->coreInstant;
}

float Entity::deltaTime() const {
    return oem::GetDeltaTime(useTimeScale);
}

void Entity::StartAppearing() {
    if (EntityCore* c = entityCore()) c->EntityAppearing();
}
void Entity::StartDisappearing() {
    if (EntityCore* c = entityCore()) c->EntityDisappearing();
}
void Entity::AppearInstantly() {
    if (EntityCore* c = entityCore()) c->EntityAppeared();
}
void Entity::DisappearInstantly() {
    if (EntityCore* c = entityCore()) c->EntityDisappeared();
}
void Entity::HideInstantly() {
    if (EntityCore* c = entityCore()) c->EntityHide();
}

// Decides by this entity's own state, not the core's. Asking for an instant appearance while it is
// already appearing therefore changes nothing.
void Entity::SetVisibility(bool visible, bool instant) {
    CheckSetup();
    if (visible && !toVisible()) {
        if (instant) {
            AppearInstantly();
        } else {
            StartAppearing();
        }
    } else if (!visible && toVisible()) {
        if (instant) {
            DisappearInstantly();
        } else {
            StartDisappearing();
        }
    }
}

void Entity::CompleteAppearing() {
    EntityCore* c = entityCore();
    if (c && c->state == EntityState::appearing) c->CompleteStep(*this);
}

void Entity::CompleteDisappearing() {
    EntityCore* c = entityCore();
    if (c && c->state == EntityState::disappearing) c->CompleteStep(*this);
}

void Entity::OnDestroy() {
    // Reads the reference directly: entityCore() could run set-up and add a core to an object that
    // is being torn down.
    EntityCore* c = core.Get();
    // A core going away with its object drives no more transitions.
    if (c && c != this && !c->destroyRequested() && !c->gameObject().destroyRequested())
        c->RemoveEntity(*this);
}

void Entity::OtherEntityAppearing(Entity& e) {
    e.CheckSetup();
    e.EntityAppearing();
}
void Entity::OtherEntityAppeared(Entity& e) {
    e.CheckSetup();
    e.EntityAppeared();
}
void Entity::OtherEntityDisappearing(Entity& e) {
    e.CheckSetup();
    e.EntityDisappearing();
}
void Entity::OtherEntityDisappeared(Entity& e) {
    e.CheckSetup();
    e.EntityDisappeared();
}
void Entity::OtherEntityHide(Entity& e) {
    e.CheckSetup();
    e.EntityHide();
}

}  // namespace WispModules::Entities
