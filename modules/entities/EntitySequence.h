#pragma once
// A member that makes a list of other objects' entities appear one after the other (and
// disappear in turn), with delays before the first and between the steps.

#include "modules/dynamicvariables/TimerValue.h"
#include "modules/entities/Entity.h"
#include "modules/entities/EntityList.h"

namespace WispModules::Entities {

class EntitySequence : public Entity {
public:
    DynamicVariables::TimerValue appearStepDelay;
    DynamicVariables::TimerValue disappearStepDelay;
    DynamicVariables::TimerValue appearDelay;
    DynamicVariables::TimerValue disappearDelay;
    bool reverseOnAppear = false;
    bool reverseOnDisappear = false;
    /// Index of the entry triggered last; -1 before the first.
    int step = -1;

    /// Normally members or cores of other objects.
    std::vector<engine::Ref<Entity>>& entities() { return list_.entities; }
    /// Disappearing walks the list in the opposite order to appearing.
    bool sequenceReverse() const { return reverseOnAppear != reverseOnDisappear; }

    /// Appends (unless already listed, when not `optimized`).
    void AddEntity(Entity* entityCore, bool optimized = false);
    /// Inserts at `index`; an entry inserted before the current step starts appearing at once.
    void InsertEntity(int index, Entity* entityCore, bool optimized = false);
    void RemoveEntity(Entity* entityCore);
    void ClearSequence();
    void FillListWithChildren() { FillListWith(transform()); }
    void FillListWith(const engine::Transform& target);

    void EntityAppearing() override;
    void EntityAppeared() override;
    void EntityDisappearing() override;
    void EntityHide() override;

    void Reflect(engine::Reflector& r) override;
    void Update() override;
    void OnDestroy() override;

protected:
    void Setup() override;

private:
    void StopTimers();
    /// Where a new walk starts from, by the reverse flags.
    int StartStep();
    /// A walk step: triggers the next entry in direction `dir`.
    void Trigger(int dir, bool appear);
    void AppearStart();
    void AppearStep();
    void AppearedCheck();
    void DisappearStart();
    void DisappearStep();
    void DisappearedCheck();

    EntityList list_;
    /// Non-zero while `step` is an entry that the last walk triggered without going on past it
    /// (the walk was cut short): that walk's direction.
    int cutDirection_ = 0;
};

}  // namespace WispModules::Entities
