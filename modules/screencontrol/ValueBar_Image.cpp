/*
 * Draws the bar's fraction as the fill amount of an image and, as a slider, turns pointer and
 * arrow input back into a fraction. Redraw, pointer and key handling all get the image through
 * fillImage(), which may search for it. For a full-circle fill the redraw also turns the image and
 * stores the start angle in z_ for elements that follow the fill.
 */
#include "modules/screencontrol/ValueBar_Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "modules/screencontrol/ScreenInteractable.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ValueBar_Image, "ValueBar_Image")

namespace WispModules::ScreenControl {

// Methods other than radial360 yield 0, which UpdateValueBar takes as nothing to turn.
float RadialFillRange(const engine::UiImage& image) {
    return image.fillMethod == engine::FillMethod::radial360 ? 360.0f : 0.0f;
}

engine::UiImage* ValueBar_Image::fillImage() {
    // The flag is set whether or not the search succeeds, so a bar without an image searches its
    // children once rather than on every redraw. An image added below the bar after that is used
    // only if it is assigned to the field.
    if (!image && !imageLooked_) {
        imageLooked_ = true;
        image = engine::Ref<engine::UiImage>(gameObject().GetComponentInChildren<engine::UiImage>(true));
    }
    return image.Get();
}

void ValueBar_Image::UpdateValueBar() {
    engine::UiImage* img = fillImage();
    if (!img) return;
    const float p = percentage();
    img->fillAmount = p;
    const float range = RadialFillRange(*img);
    if (range <= 0.0f) return;
    float r = 0.0f;
    // Turning back by half the filled angle centres the fill on its origin: clockwise at 0.5, r is
    // 360 × 0.5 / 2 = 90, and the 180 filled degrees run from +90 to -90 about it.
    if (bidirectional) r = range * p / 2.0f * (img->fillClockwise ? 1.0f : -1.0f);
    // Each fillOrigin step moves the start by a quarter turn: r 90 with origin 1 gives 180. The
    // image itself gets only r, as its fill already accounts for the origin.
    z_ = r + 90.0f * static_cast<float>(img->fillOrigin);
    engine::Transform& t = img->transform();
    engine::Vector3 euler = t.localEulerAngles();
    euler.z = r;
    t.SetLocalEulerAngles(euler);
}

void ValueBar_Image::UpdateInteraction() {
    engine::UiImage* img = fillImage();
    engine::RectTransform* rt = img ? img->rectTransform() : nullptr;
    if (!rt) return;
    const engine::Vector3 local =
        img->transform().InverseTransformPoint(engine::Vector3(interactable()->inputPosition(), 0.0f));
    const engine::Rect r = rt->rect();
    const bool far = img->fillOrigin == 1;
    float fraction = 0.0f;
    if (img->fillMethod == engine::FillMethod::horizontal && r.width > 0.0f) {
        // The rectangle need not begin at local 0, so its x is taken off first: x -50, width 200
        // and a pointer at 0 give 50 / 200 = 0.25, or 0.75 from the far end. A pointer outside the
        // rectangle gives a fraction below 0 or above 1.
        fraction = far ? (r.x + r.width - local.x) / r.width : (local.x - r.x) / r.width;
    } else if (img->fillMethod == engine::FillMethod::vertical && r.height > 0.0f) {
        fraction = far ? (r.y + r.height - local.y) / r.height : (local.y - r.y) / r.height;
    } else {
        return;
    }
    SetTargetFraction(fraction);
}

int ValueBar_Image::MoveSign(engine::MoveDirection dir) {
    engine::UiImage* img = fillImage();
    if (!img || img->fillMethod != engine::FillMethod::vertical) {
        const int sign = ValueBar::MoveSign(dir);
        return img && img->fillMethod == engine::FillMethod::horizontal && img->fillOrigin == 1 ? -sign
                                                                                                : sign;
    }
    // A vertical fill takes up and down instead of the base mapping, and gives 0 for other
    // directions. Origin 1 flips the sign, so the arrow pointing the way the fill grows raises the
    // bar.
    const int sign = dir == engine::MoveDirection::up ? 1 : dir == engine::MoveDirection::down ? -1 : 0;
    return img->fillOrigin == 1 ? -sign : sign;
}

void ValueBar_Image::Reflect(engine::Reflector& r) {
    ValueBar::Reflect(r);
    r.Field("image", image);
    r.Field("bidirectional", bidirectional);
}

}  // namespace WispModules::ScreenControl
