#pragma once
// The one core of an object: owns its visibility state, announces transitions to its members
// and completes them once every member has. A hidden object is switched inactive.

#include "engine/core/Event.h"
#include "modules/entities/Entity.h"

#include <optional>
#include <vector>

namespace WispModules::Entities {

class EntityCore : public Entity {
public:
    enum class StartState { hidden = 0, appearing = 1, visible = 2 };

    engine::Event<> onAppearing;
    engine::Event<> onAppeared;
    engine::Event<> onDisappearing;
    engine::Event<> onDisappeared;
    engine::Event<> onHidden;
    engine::Event<> onActivate;

    /// What the object does right after set-up.
    StartState startState = StartState::hidden;
    /// True only while an instant transition is being announced.
    bool coreInstant = false;

    /// Every other Entity component of the object, in component order.
    const std::vector<engine::Ref<Entity>>& entities() const { return entities_; }
    /// Members that have not completed the current transition (absent before the first).
    const std::optional<std::vector<engine::Ref<Entity>>>& progress() const { return progress_; }

    /// Adds a member and brings it to the core's current state.
    void AddEntity(Entity& entity);
    /// Drops a member (it is being destroyed); the transition may complete without it.
    void RemoveEntity(Entity& entity);
    void CompleteAppearStep(Entity& entity);
    void CompleteDisappearStep(Entity& entity);
    void CompleteStep(Entity& entity);
    void CheckCompletion();

    void InvokeAppearing();
    void InvokeAppeared();
    void InvokeDisappearing();
    void InvokeDisappeared();
    /// InvokeSafeHidden, then DeactivateEntity.
    void InvokeHidden();
    /// Every member's EntityHide, then onHidden.
    void InvokeSafeHidden();
    void InvokeActivate() { onActivate.Raise(); }

    void EntityAppearing() override;
    void EntityAppeared() override;
    void EntityDisappearing() override;
    void EntityDisappeared() override;
    void EntityHide() override;

    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;
    virtual void EntitiesListSetup();
    virtual bool HideOnSetup() { return true; }
    /// Switches the object active (raising onActivate) when it is not active by itself.
    virtual void ActivateEntity();
    virtual void DeactivateEntity();

private:
    /// A copy: members may join or leave while being told.
    std::vector<Entity*> Members() const;
    bool InProgress(const Entity& entity) const;
    /// Says once for this core that it is a second one on its object.
    void ReportSecondCore();

    bool reportedAsSecond_ = false;

    std::vector<engine::Ref<Entity>> entities_;
    std::optional<std::vector<engine::Ref<Entity>>> progress_;
};

/// Stays active while hidden.
class EntityAlwaysActive : public EntityCore {
protected:
    void DeactivateEntity() override {}
};

/// Destroys its object when hidden, except for the hiding done during its own set-up.
class EntityObject : public EntityCore {
protected:
    void DeactivateEntity() override;
};

}  // namespace WispModules::Entities

MOODSLOPE_ENUM_NAMES(WispModules::Entities::EntityCore::StartState, "hidden", "appearing", "visible");
