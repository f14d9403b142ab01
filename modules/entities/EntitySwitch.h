#pragma once
// A member that shows exactly one entity of a list at a time: the focus.

#include "engine/core/Event.h"
#include "modules/dynamicvariables/TimerValue.h"
#include "modules/entities/Entity.h"
#include "modules/entities/EntityList.h"

namespace WispModules::Entities {

class EntitySwitch : public Entity {
public:
    engine::Event<> onSwitch;
    int startIndex = 0;
    /// Pause between hiding the old focus and showing the new one.
    DynamicVariables::TimerValue switchDelay;
    /// The entity meant to be shown; none until SetIndex picks one when startIndex is not 0.
    engine::Ref<Entity> focusEntity;
    int index = 0;

    std::vector<engine::Ref<Entity>>& entities() { return list_.entities; }

    /// Shows entry `newIndex` (nothing for an invalid or the current index), whatever the
    /// switch's own state.
    void SetIndex(int newIndex, bool instant);
    void ResetSwitch(bool instant) { SetIndex(startIndex, instant); }
    void FillListWithChildren() { FillListWith(transform()); }
    void FillListWith(const engine::Transform& target);

    void EntityAppearing() override;
    void EntityAppeared() override;
    void EntityDisappearing() override;
    void EntityHide() override;

    void Reflect(engine::Reflector& r) override;
    void Update() override { switchDelay.Update(deltaTime()); }
    void OnDestroy() override;

protected:
    void Setup() override;

private:
    void AppearedCheck();
    void DisappearedCheck();

    EntityList list_;
};

/// Puts a switch back to its start page whenever its own object starts appearing: without a
/// transition when coming back from hidden, animated when interrupting a disappearance.
class EntitySwitchResetter : public Entity {
public:
    engine::Ref<EntitySwitch> entitySwitch;

    void EntityAppearing() override;
    void EntityDisappearing() override;
    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;
};

}  // namespace WispModules::Entities
