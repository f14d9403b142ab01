/*
 * Runs the visibility state machine of one object. A gradual transition sets the state, copies the
 * member list into progress_, then tells the members and raises the event. Each completion report
 * takes a member out of progress_, and when it is empty CheckCompletion requests the instant form,
 * which finishes the transition. Called without a running transition, the instant form announces
 * the start phase too, with coreInstant set. Disappearing ends with the members hidden and
 * DeactivateEntity called, the step that derived cores replace.
 */
#include "modules/entities/EntityCore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>

namespace WispModules::Entities {

namespace {
bool Contains(const std::vector<engine::Ref<Entity>>& list, const Entity& entity) {
    return std::any_of(list.begin(), list.end(),
                       [&](const engine::Ref<Entity>& e) { return e.Get() == &entity; });
}
// Also drops references whose entity is gone, so a destroyed member cannot keep progress_ from
// running empty once another one reports.
void Erase(std::vector<engine::Ref<Entity>>& list, const Entity& entity) {
    std::erase_if(list, [&](const engine::Ref<Entity>& e) { return e.Get() == &entity || !e; });
}
}  // namespace

void EntityCore::Reflect(engine::Reflector& r) {
    r.Field("startState", startState);
}

std::vector<Entity*> EntityCore::Members() const {
    std::vector<Entity*> members;
    members.reserve(entities_.size());
    for (auto& e : entities_)
        if (Entity* member = e.Get()) members.push_back(member);
    return members;
}

bool EntityCore::InProgress(const Entity& entity) const {
    return progress_ && Contains(*progress_, entity);
}

// The base set-up comes first because it fills `core`, which the requests and the second-core
// check below rely on. The member list must be complete before hiding, so that the members are
// hidden along with the core. The start state comes last and so begins from hidden, switching the
// object active again if needed.
void EntityCore::Setup() {
    Entity::Setup();
    entities_.clear();
    std::vector<Entity*> all;
    gameObject().GetComponents<Entity>(all);
    entities_.assign(all.begin(), all.end());
    EntitiesListSetup();
    if (state == EntityState::created && HideOnSetup()) {
        // Assigned directly, as nothing was visible yet: no disappearing events are raised, only
        // onHidden. setupCompleted is still false here, which keeps EntityObject from destroying
        // its object.
        state = EntityState::hidden;
        InvokeSafeHidden();
        DeactivateEntity();
    }
    // Entity::Setup took the object's first core, so a second one knows it is not that core,
    // also when it joins an object set up long before. A second core that came with the
    // object may never set up (the first hides the object), so the first reports it too.
    if (core.Get() != this) {
        ReportSecondCore();
    } else {
        std::vector<EntityCore*> cores;
        gameObject().GetComponents<EntityCore>(cores);
        for (EntityCore* other : cores)
            if (other != this && !other->hasSetup) other->ReportSecondCore();
    }
    switch (startState) {
        case StartState::visible:
            AppearInstantly();
            break;
        case StartState::appearing:
            StartAppearing();
            break;
        case StartState::hidden:
            break;
    }
}

void EntityCore::ReportSecondCore() {
    if (reportedAsSecond_) return;
    reportedAsSecond_ = true;
    engine::Log::Error(
        "Multiple Entity Core scripts are attached to {}! This is not recommended and can lead to strange "
        "behaviour.",
        gameObject().name());
}

void EntityCore::EntitiesListSetup() {
    // Not only itself: a second core on the object is no member either. Each would otherwise
    // announce every transition to the other, back and forth without end.
    std::erase_if(entities_,
                  [](const engine::Ref<Entity>& e) { return !e || dynamic_cast<EntityCore*>(e.Get()); });
    for (Entity* member : Members()) member->core = this;
}

void EntityCore::AddEntity(Entity& entity) {
    // Set-up may already collect this entity from the object, in which case the check below finds
    // it and returns.
    CheckSetup();
    if (dynamic_cast<EntityCore*>(&entity) || Contains(entities_, entity)) return;
    entities_.emplace_back(&entity);
    switch (state) {
        case EntityState::appearing:
            // The running transition now waits for the newcomer too. It has to be listed before it
            // is told, since it may report completion from inside that call and CompleteStep
            // ignores entities that are not listed.
            if (progress_ && !InProgress(entity)) progress_->emplace_back(&entity);
            OtherEntityAppearing(entity);
            break;
        case EntityState::visible:
            // Both phases are played, so the newcomer gets its start step before its end step, as
            // the other members did.
            OtherEntityAppearing(entity);
            OtherEntityAppeared(entity);
            break;
        case EntityState::disappearing:
            if (progress_ && !InProgress(entity)) progress_->emplace_back(&entity);
            OtherEntityDisappearing(entity);
            break;
        case EntityState::hidden:
            OtherEntityHide(entity);
            break;
        case EntityState::created:
            break;
    }
}

void EntityCore::RemoveEntity(Entity& entity) {
    Erase(entities_, entity);
    // Only a member still being waited for can finish the transition by leaving. If A has reported
    // and B is destroyed, progress_ runs empty and the transition completes.
    if (InProgress(entity)) {
        Erase(*progress_, entity);
        CheckCompletion();
    }
}

void EntityCore::CompleteAppearStep(Entity& entity) {
    if (state == EntityState::appearing) CompleteStep(entity);
}

void EntityCore::CompleteDisappearStep(Entity& entity) {
    if (state == EntityState::disappearing) CompleteStep(entity);
}

void EntityCore::CompleteStep(Entity& entity) {
    if (!progress_ || &entity == this) return;
    CheckSetup();
    // A second report from the same member, or one from an entity that joined no transition, ends
    // here and cannot complete anything twice.
    if (!InProgress(entity)) return;
    Erase(*progress_, entity);
    CheckCompletion();
}

// Completes through the instant request. The state is still appearing or disappearing at that
// point, so the start phase is not announced a second time.
void EntityCore::CheckCompletion() {
    if (!progress_ || !progress_->empty()) return;
    if (state == EntityState::disappearing) {
        DisappearInstantly();
    } else if (state == EntityState::appearing) {
        AppearInstantly();
    }
}

void EntityCore::EntityAppearing() {
    if (state == EntityState::appearing || state == EntityState::visible) return;
    state = EntityState::appearing;
    // State and progress_ are set before the announcement because a member may complete while
    // being told. Turning back from a disappearance refills the list, so every member has to
    // report again. With no members it is empty and the appearance finishes right away.
    progress_ = entities_;
    InvokeAppearing();
    // Only while this appearance still runs: a listener may have started another transition.
    if (state == EntityState::appearing && progress_->empty()) AppearInstantly();
}

void EntityCore::EntityAppeared() {
    if (state == EntityState::visible) return;
    // Members that ask isInstant() during this announcement learn that they should not animate.
    // The core's state has not changed yet, so a CompleteAppearing call made in answer is ignored.
    coreInstant = true;
    if (state != EntityState::appearing) InvokeAppearing();
    coreInstant = false;
    state = EntityState::visible;
    InvokeAppeared();
}

void EntityCore::EntityDisappearing() {
    if (state == EntityState::disappearing || state == EntityState::hidden) return;
    state = EntityState::disappearing;
    progress_ = entities_;
    InvokeDisappearing();
    if (state == EntityState::disappearing && progress_->empty()) DisappearInstantly();
}

void EntityCore::EntityDisappeared() {
    if (state == EntityState::hidden) return;
    coreInstant = true;
    if (state != EntityState::disappearing) InvokeDisappearing();
    coreInstant = false;
    state = EntityState::hidden;
    InvokeDisappeared();
    // A listener may have started a new appearance.
    if (state == EntityState::hidden) {
        InvokeSafeHidden();
        DeactivateEntity();
    }
}

// Unlike the other transitions this has no check for the current state: hiding a hidden object
// tells the members and raises onHidden again. No disappearing or disappeared step is announced.
void EntityCore::EntityHide() {
    state = EntityState::hidden;
    InvokeSafeHidden();
    DeactivateEntity();
}

void EntityCore::InvokeAppearing() {
    // The object is switched on first, so that members are told while it is active and can start
    // their own work.
    ActivateEntity();
    for (Entity* member : Members()) OtherEntityAppearing(*member);
    onAppearing.Raise();
}

void EntityCore::InvokeAppeared() {
    ActivateEntity();
    for (Entity* member : Members()) OtherEntityAppeared(*member);
    onAppeared.Raise();
}

void EntityCore::InvokeDisappearing() {
    for (Entity* member : Members()) OtherEntityDisappearing(*member);
    onDisappearing.Raise();
}

void EntityCore::InvokeDisappeared() {
    for (Entity* member : Members()) OtherEntityDisappeared(*member);
    onDisappeared.Raise();
}

void EntityCore::InvokeHidden() {
    InvokeSafeHidden();
    DeactivateEntity();
}

void EntityCore::InvokeSafeHidden() {
    for (Entity* member : Members()) OtherEntityHide(*member);
    onHidden.Raise();
}

void EntityCore::ActivateEntity() {
    if (gameObject().activeSelf()) return;
    gameObject().SetActive(true);
    onActivate.Raise();
}

void EntityCore::DeactivateEntity() {
    gameObject().SetActive(false);
}

void EntityObject::DeactivateEntity() {
    // Set-up itself hides the object; without this check every such object would be destroyed as
    // it is created.
    if (setupCompleted) engine::Destroy(&gameObject());
}

}  // namespace WispModules::Entities

// The derived cores inherit Reflect, so startState is read for them as well.
MOODSLOPE_COMPONENT_NAMED(WispModules::Entities::EntityCore, "EntityCore")
MOODSLOPE_COMPONENT_NAMED(WispModules::Entities::EntityAlwaysActive, "EntityAlwaysActive")
MOODSLOPE_COMPONENT_NAMED(WispModules::Entities::EntityObject, "EntityObject")
