#pragma once
// Shows an entity (a "nothing here yet" note) while its list has no items.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "modules/screencontrol/ScreenElement.h"

namespace WispModules::ScreenControl {

class ListController;

class EntityEmptyList : public ScreenElement {
public:
    engine::Ref<Entities::Entity> targetEntity;

    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;

private:
    void Show();
    engine::Ref<ListController> listController_;
    engine::Subscription updated_;
};

}  // namespace WispModules::ScreenControl
