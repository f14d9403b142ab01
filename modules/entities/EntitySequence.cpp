/*
 * Triggers the entries of a list one per step to make the whole list appear or disappear.
 * EntityAppearing and EntityDisappearing set the state and start a first delay; its callback picks
 * the starting point with StartStep, and each step then triggers one entry and re-arms the step
 * timer until the end of the list. Completion is judged apart from the walk, by testing the state
 * of the whole list. Both walks share step and cutDirection_, so one in the opposite direction can
 * take over where an interrupted one stopped.
 */
#include "modules/entities/EntitySequence.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>

namespace WispModules::Entities {

void EntitySequence::Reflect(engine::Reflector& r) {
    r.Field("entities", list_.entities);
    r.Field("appearStepDelay", appearStepDelay);
    r.Field("disappearStepDelay", disappearStepDelay);
    r.Field("appearDelay", appearDelay);
    r.Field("disappearDelay", disappearDelay);
    r.Field("reverseOnAppear", reverseOnAppear);
    r.Field("reverseOnDisappear", reverseOnDisappear);
}

void EntitySequence::Setup() {
    Entity::Setup();
    step = -1;
    list_.Watch(
        gameObject().name(), "EntitySequence", [this] { AppearedCheck(); }, [this] { DisappearedCheck(); });
}

void EntitySequence::OnDestroy() {
    Entity::OnDestroy();
    list_.UnsubscribeAll();
}

void EntitySequence::Update() {
    const float dt = deltaTime();
    appearDelay.Update(dt);
    disappearDelay.Update(dt);
    appearStepDelay.Update(dt);
    disappearStepDelay.Update(dt);
}

void EntitySequence::StopTimers() {
    appearDelay.Stop();
    disappearDelay.Stop();
    appearStepDelay.Stop();
    disappearStepDelay.Stop();
}

// Returns the position just before the first entry to trigger, because Trigger moves step before
// using it. With five entries, a forward walk cut short at step 2 leaves cutDirection_ at 1, so
// this returns 3 and the backward walk triggers 2 first; after a complete forward walk step is 5
// and cutDirection_ 0, so it begins with 4.
int EntitySequence::StartStep() {
    const int cut = cutDirection_;
    cutDirection_ = 0;
    if (reverseOnAppear && reverseOnDisappear) return list_.count();
    if (!reverseOnAppear && !reverseOnDisappear) return -1;
    // Opposite directions: carry on from where the interrupted walk stopped. When it was cut
    // short, the entry it triggered last is the first one the new walk turns back.
    return step + cut;
}

void EntitySequence::Trigger(int dir, bool appear) {
    step += dir;
    cutDirection_ = dir;
    Entity* entry = list_.at(step);
    if (!entry) return;
    if (appear) {
        if (isInstant()) {
            entry->AppearInstantly();
        } else {
            entry->StartAppearing();
        }
    } else if (isInstant()) {
        entry->DisappearInstantly();
    } else {
        entry->StartDisappearing();
    }
}

// ---- Appearing ----------------------------------------------------------------------------

void EntitySequence::EntityAppearing() {
    // Only an appearance from hidden starts afresh; when it interrupts a disappearance, step and
    // cutDirection_ must survive for StartStep.
    if (state == EntityState::hidden) {
        step = reverseOnAppear ? list_.count() : -1;
        cutDirection_ = 0;
    }
    state = EntityState::appearing;
    appearDelay.Run([this] { AppearStart(); });
}

void EntitySequence::AppearStart() {
    disappearDelay.Stop();
    disappearStepDelay.Stop();
    step = StartStep();
    // An empty list has no entry that could report a change, so the host completes here.
    if (list_.count() == 0) {
        CompleteAppearing();
    } else {
        AppearStep();
    }
}

void EntitySequence::AppearStep() {
    const int dir = reverseOnAppear ? -1 : 1;
    Trigger(dir, true);
    // Visible already: the entry just shown completed the host, whose appearance settled the
    // step and the timers.
    if (state != EntityState::appearing) return;
    const bool last = reverseOnAppear ? step <= 0 : step >= list_.count() - 1;
    if (last) {
        // Going one past the end marks a complete walk: with three entries step becomes 3 going
        // forward and -1 going backward.
        step += dir;
        cutDirection_ = 0;
        appearStepDelay.Stop();
        AppearedCheck();
    } else {
        appearStepDelay.Run([this] { AppearStep(); });
    }
}

// Reached from entry events as well as from the last step, since entries may still be in
// transition when the walk ends.
void EntitySequence::AppearedCheck() {
    if (list_.AllIn(EntityState::visible)) CompleteAppearing();
}

void EntitySequence::EntityAppeared() {
    StopTimers();
    // Every entry is shown now, as at the end of a whole walk: a walk back starts at its end,
    // not at an entry a stopped step timer would have passed.
    step = reverseOnAppear ? -1 : list_.count();
    cutDirection_ = 0;
    list_.ForEachPresent([](Entity& e) { e.AppearInstantly(); });
    state = EntityState::visible;
}

// ---- Disappearing -------------------------------------------------------------------------

void EntitySequence::EntityDisappearing() {
    state = EntityState::disappearing;
    disappearDelay.Run([this] { DisappearStart(); });
}

void EntitySequence::DisappearStart() {
    appearDelay.Stop();
    appearStepDelay.Stop();
    step = StartStep();
    if (list_.count() == 0) {
        CompleteDisappearing();
    } else {
        DisappearStep();
    }
}

void EntitySequence::DisappearStep() {
    const int dir = reverseOnDisappear ? -1 : 1;
    Trigger(dir, false);
    // A step timer still pending during appearDelay can get here: it triggers its entry but does
    // not re-arm, and cutDirection_ stays set so that an opposite appearing walk turns that entry
    // back first.
    if (state == EntityState::appearing || state == EntityState::visible) return;
    const bool last = reverseOnDisappear ? step <= 0 : step >= list_.count() - 1;
    if (last) {
        step += dir;
        cutDirection_ = 0;
        disappearStepDelay.Stop();
        DisappearedCheck();
    } else {
        disappearStepDelay.Run([this] { DisappearStep(); });
    }
}

void EntitySequence::DisappearedCheck() {
    if (list_.AllIn(EntityState::hidden)) CompleteDisappearing();
}

void EntitySequence::EntityHide() {
    StopTimers();
    // At -1 no index passes the test in InsertEntity, so an entry added while hidden is not shown.
    step = -1;
    cutDirection_ = 0;
    list_.ForEachPresent([](Entity& e) { e.HideInstantly(); });
    state = EntityState::hidden;
}

// ---- The list -----------------------------------------------------------------------------

void EntitySequence::AddEntity(Entity* entityCore, bool optimized) {
    if (!entityCore || (!optimized && list_.Contains(*entityCore))) return;
    list_.entities.emplace_back(entityCore);
    list_.Subscribe(*entityCore);
}

void EntitySequence::InsertEntity(int index, Entity* entityCore, bool optimized) {
    if (!entityCore || (!optimized && list_.Contains(*entityCore))) return;
    index = std::clamp(index, 0, list_.count());
    list_.entities.insert(list_.entities.begin() + index, entityCore);
    list_.Subscribe(*entityCore);
    // With step at 1, inserting at 1 shows the new entry and moves step to 2, where the entry
    // triggered last now sits.
    if (step >= index) {
        entityCore->StartAppearing();
        ++step;
    }
}

void EntitySequence::RemoveEntity(Entity* entityCore) {
    if (!entityCore) return;
    const int index = list_.IndexOf(*entityCore);
    if (index < 0) return;
    list_.entities.erase(list_.entities.begin() + index);
    list_.Unsubscribe(*entityCore);
    // Removing entry 0 while step is 2 gives 1, the new index of the same entry.
    if (step >= index && step > 0) --step;
}

void EntitySequence::ClearSequence() {
    list_.UnsubscribeAll();
    list_.entities.clear();
}

void EntitySequence::FillListWith(const engine::Transform& target) {
    ClearSequence();
    // Collected separately because AddEntity does the appending and subscribing; passing true
    // skips its duplicate lookup.
    std::vector<engine::Ref<Entity>> found;
    EntityList::CollectChildren(target, found);
    for (auto& e : found) AddEntity(e.Get(), true);
}

}  // namespace WispModules::Entities

MOODSLOPE_COMPONENT_NAMED(WispModules::Entities::EntitySequence, "EntitySequence")
