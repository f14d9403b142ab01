#pragma once

#include "modules/dynamicvariables/TimerValue.h"
#include "modules/entities/Entity.h"

namespace WispModules::Entities {

/// Makes its object start disappearing `timeLimit` seconds after it started appearing,
/// unless it is made to disappear earlier.
class EntityTimeLimit : public Entity {
public:
    DynamicVariables::TimerValue timeLimit;

    void EntityAppearing() override;
    void EntityDisappearing() override;
    void Reflect(engine::Reflector& r) override;
    void Update() override { timeLimit.Update(deltaTime()); }
};

}  // namespace WispModules::Entities
