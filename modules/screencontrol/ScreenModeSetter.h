#pragma once
// Writes a mode number into a shared integer whenever its screen starts appearing (and at
// once when the screen is already up): the layouts that relocate by mode follow the screen.

#include "engine/core/Event.h"
#include "modules/dynamicvariables/ValueReference.h"
#include "modules/screencontrol/ScreenElement.h"

namespace WispModules::ScreenControl {

class ScreenModeSetter : public ScreenElement {
public:
    DynamicVariables::IntReference modeAsset;
    int modeValue = 0;

    void SetMode() { modeAsset.SetValue(modeValue); }

    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;

private:
    engine::Subscription appearing_;
};

}  // namespace WispModules::ScreenControl
