#pragma once
// An entity: a member of its object's visibility state machine. Every object that takes part
// has one EntityCore, which owns the state; the other Entity components on the object are its
// members. Asking any of them to appear or disappear asks the core; the core tells every
// member and counts the object visible (or hidden) once every member reported completion.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EnumNames.h"
#include "modules/utilitycollection/Enums.h"

namespace WispModules::Entities {

enum class EntityState { created = 0, appearing = 1, visible = 2, disappearing = 3, hidden = 4 };

class EntityCore;

class Entity : public engine::Component {
public:
    /// This component's own state.
    EntityState state = EntityState::created;
    bool hasSetup = false;
    bool setupCompleted = false;
    UtilityCollection::TimeType useTimeScale = UtilityCollection::TimeType::deltaTime;

    /// The object's core, found or added at set-up (which runs first if it has not).
    EntityCore* entityCore();
    /// True only while the core announces an instant transition.
    bool isInstant();
    /// Not hidden: a created entity counts as visible.
    bool visible() const { return state != EntityState::hidden; }
    bool toVisible() const { return state == EntityState::appearing || state == EntityState::visible; }
    /// Interface objects tick with the interface delta time, all others with the scaled one.
    float deltaTime() const;

    // Requests, all answered by the core.
    void StartAppearing();
    void StartDisappearing();
    void AppearInstantly();
    void DisappearInstantly();
    void HideInstantly();
    /// Starts (or with `instant` finishes) the change toward `visible` unless already heading there.
    void SetVisibility(bool visible, bool instant);
    /// A member reports that its own transition is over.
    void CompleteAppearing();
    void CompleteDisappearing();
    /// Runs Setup once: at creation, or earlier at the first call that needs it.
    void CheckSetup();

    // The transitions the core announces to its members. The base only records the state; a
    // member kind runs its own transition and calls CompleteAppearing / CompleteDisappearing.
    virtual void EntityAppearing() { state = EntityState::appearing; }
    virtual void EntityAppeared() { state = EntityState::visible; }
    virtual void EntityDisappearing() { state = EntityState::disappearing; }
    virtual void EntityDisappeared() { state = EntityState::hidden; }
    virtual void EntityHide() { state = EntityState::hidden; }

    void Awake() override { CheckSetup(); }
    void OnDestroy() override;

protected:
    virtual void Setup();

    // The core tells its members through these, so each member is set up first.
    static void OtherEntityAppearing(Entity& e);
    static void OtherEntityAppeared(Entity& e);
    static void OtherEntityDisappearing(Entity& e);
    static void OtherEntityDisappeared(Entity& e);
    static void OtherEntityHide(Entity& e);

    engine::Ref<EntityCore> core;

    friend class EntityCore;
};

}  // namespace WispModules::Entities

MOODSLOPE_ENUM_NAMES(WispModules::Entities::EntityState, "created", "appearing", "visible", "disappearing",
                     "hidden");
