#pragma once
// A bar of entities that appear one by one: with n entities, entity k (from 1) appears while
// the fraction × n reaches k and disappears below it, each through its own transition.

#include "engine/core/Ref.h"
#include "modules/screencontrol/ValueBar.h"

#include <vector>

namespace WispModules::Entities {
class Entity;
}

namespace WispModules::ScreenControl {

class ValueBar_Entities : public ValueBar {
public:
    std::vector<engine::Ref<Entities::Entity>> entities;

    /// Authoring help: the bar's direct children that carry an entity, in order.
    void FillEntities();
    void Reflect(engine::Reflector& r) override;

protected:
    void UpdateValueBar() override;
};

}  // namespace WispModules::ScreenControl
