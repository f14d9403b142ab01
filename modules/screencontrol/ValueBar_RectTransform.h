#pragma once
// A bar drawn by the anchors of a rectangle: the target fills its parent from one side by the
// bar's fraction. As a slider, the pointer's place along that side sets the target.

#include "engine/core/Ref.h"
#include "modules/screencontrol/ValueBar.h"
#include "modules/utilitycollection/Enums.h"

namespace engine {
class RectTransform;
}

namespace WispModules::ScreenControl {

class ValueBar_RectTransform : public ValueBar {
public:
    engine::Ref<engine::RectTransform> targetTransform;
    /// The way the bar grows; none and any fill the parent whole.
    UtilityCollection::Direction direction = UtilityCollection::Direction::right;

    void Reflect(engine::Reflector& r) override;

protected:
    void UpdateValueBar() override;
    void UpdateInteraction() override;
    int MoveSign(engine::MoveDirection dir) override;
};

}  // namespace WispModules::ScreenControl
