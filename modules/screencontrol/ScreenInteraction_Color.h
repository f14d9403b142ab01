#pragma once
// Recolours the control's graphic: colour layers for pressed, selected and locked fade in and
// out on the interface time and are combined over the base colour.

#include "modules/dynamicvariables/ColorSetting.h"
#include "modules/dynamicvariables/OptionalValues.h"
#include "modules/screencontrol/ScreenInteraction.h"

namespace engine {
class Graphic;
}

namespace WispModules::ScreenControl {

class ScreenInteraction_Color : public ScreenInteraction {
public:
    /// The graphic on the same object (found at set-up).
    engine::Ref<engine::Graphic> graphic;
    DynamicVariables::OptionalColor baseColor;
    DynamicVariables::ColorSettingMoving pressedColor;
    DynamicVariables::ColorSettingMoving selectedColor;
    DynamicVariables::ColorSettingMoving lockedColor;
    /// The graphic's own colour at set-up.
    engine::Color graphicColor{1.0f};

    void Update() override;
    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;
};

}  // namespace WispModules::ScreenControl
