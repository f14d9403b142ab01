/*
 * Scales the alpha of the image on its own object by a curve read at the bar's fraction. Setup
 * keeps the alpha found at the start, and updates multiply that kept value rather than the current
 * one, so repeated updates do not compound.
 */
#include "modules/screencontrol/ValueBarElement_Opacity.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiImage.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ValueBarElement_Opacity, "ValueBarElement_Opacity")

namespace WispModules::ScreenControl {

void ValueBarElement_Opacity::Setup() {
    // The image and its alpha first: registering with the bar updates once.
    elementImage_ = engine::Ref<engine::UiImage>(gameObject().GetComponent<engine::UiImage>());
    if (engine::UiImage* img = elementImage_.Get()) baseAlpha_ = img->color.a;
    ValueBarElement::Setup();
}

void ValueBarElement_Opacity::UpdateBarElement() {
    ValueBarElement::UpdateBarElement();
    ValueBar* bar = valueBar();
    engine::UiImage* img = elementImage_.Get();
    if (!bar || !img) return;
    // With baseAlpha_ 0.8 and a curve value of 0.5 the alpha is 0.4, however often this runs. Only
    // alpha is written; red, green and blue stay free for other code.
    img->color.a = baseAlpha_ * opacityOverFill.Evaluate(bar->percentage());
}

void ValueBarElement_Opacity::Reflect(engine::Reflector& r) {
    r.Field("opacityOverFill", opacityOverFill);
}

}  // namespace WispModules::ScreenControl
