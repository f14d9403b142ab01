/*
 * Pins this object's anchors to the moving edge of an image bar's fill on each bar update. The bar
 * supplies the fill image, whose method picks the axis and whose origin picks the end it is
 * measured from. Position and anchors across that axis are written back unchanged.
 */
#include "modules/screencontrol/ValueBarElement_ImageEdge.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ValueBarElement_ImageEdge, "ValueBarElement_ImageEdge")

namespace WispModules::ScreenControl {

void ValueBarElement_ImageEdge::UpdateBarElement() {
    ValueBarElement::UpdateBarElement();
    ValueBar_Image* bar = valueBar();
    engine::UiImage* img = bar ? bar->fillImage() : nullptr;
    auto* rt = gameObject().GetComponent<engine::RectTransform>();
    if (!img || !rt) return;
    const bool horizontal = img->fillMethod == engine::FillMethod::horizontal;
    if (!horizontal && img->fillMethod != engine::FillMethod::vertical) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    // Origin 1 fills from the far end, so the edge is measured back from 1: a fill of 0.3 puts
    // both anchors at 0.7.
    const float f = img->fillOrigin == 1 ? 1.0f - img->fillAmount : img->fillAmount;
    const int axis = horizontal ? 0 : 1;
    engine::Vector2 min = rt->anchorMin(), max = rt->anchorMax(), pos = rt->anchoredPosition();
    min[axis] = f;
    max[axis] = f;
    pos[axis] = 0.0f;
    rt->SetAnchorMin(min);
    rt->SetAnchorMax(max);
    rt->SetAnchoredPosition(pos);
}

}  // namespace WispModules::ScreenControl
