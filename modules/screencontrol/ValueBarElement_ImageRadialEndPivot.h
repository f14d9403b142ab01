#pragma once
// An end cap turning with a radial image bar: it points at the start or the end of the fill.

#include "engine/reflect/EnumNames.h"
#include "modules/screencontrol/ValueBarElement.h"
#include "modules/screencontrol/ValueBar_Image.h"

namespace WispModules::ScreenControl {

enum class PivotType { start = 0, end = 1 };

class ValueBarElement_ImageRadialEndPivot : public ValueBarElement<ValueBar_Image> {
public:
    PivotType pivotType = PivotType::end;

    void UpdateBarElement() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace WispModules::ScreenControl

MOODSLOPE_ENUM_NAMES(WispModules::ScreenControl::PivotType, "start", "end");
