#pragma once
// A bar of pips: with n pips, pip k (from 1) is on while the fraction × n reaches k.

#include "engine/core/Ref.h"
#include "modules/screencontrol/ValueBar.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace WispModules::ScreenControl {

class ValueBar_Bits : public ValueBar {
public:
    std::vector<engine::Ref<engine::GameObject>> bits;

    /// Authoring help: the bar's direct children become its pips, in order.
    void FillBits();
    void Reflect(engine::Reflector& r) override;

protected:
    void UpdateValueBar() override;
};

}  // namespace WispModules::ScreenControl
