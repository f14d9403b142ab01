/*
 * Turns this object about z to point at one end of a radial fill. It reads the angle that
 * ValueBar_Image stores in z() while redrawing, so the bar has to redraw first or the cap shows
 * the previous fill.
 */
#include "modules/screencontrol/ValueBarElement_ImageRadialEndPivot.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiImage.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ValueBarElement_ImageRadialEndPivot,
                          "ValueBarElement_ImageRadialEndPivot")

namespace WispModules::ScreenControl {

void ValueBarElement_ImageRadialEndPivot::UpdateBarElement() {
    ValueBarElement::UpdateBarElement();
    ValueBar_Image* bar = valueBar();
    engine::UiImage* img = bar ? bar->fillImage() : nullptr;
    if (!img) return;
    const bool atStart = img->fillClockwise == (pivotType == PivotType::start);
    // For a clockwise fill the end cap lies the filled angle behind z: with z 90, radial360 and
    // fill 0.25 it turns to 90 - 360 × 0.25 = 0 degrees.
    const float z = atStart ? bar->z() : bar->z() - RadialFillRange(*img) * img->fillAmount;
    engine::Vector3 euler = transform().localEulerAngles();
    euler.z = z;
    transform().SetLocalEulerAngles(euler);
}

void ValueBarElement_ImageRadialEndPivot::Reflect(engine::Reflector& r) {
    r.Field("pivotType", pivotType);
}

}  // namespace WispModules::ScreenControl
