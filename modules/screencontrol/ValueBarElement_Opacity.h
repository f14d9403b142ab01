#pragma once
// Fades the image on its object by a curve over the bar's fraction (a bar that only shows
// once it fills, a warning that glows when it empties).

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "modules/screencontrol/ValueBarElement.h"

namespace engine {
class UiImage;
}

namespace WispModules::ScreenControl {

class ValueBarElement_Opacity : public ValueBarElement<> {
public:
    /// Multiplies the image's authored alpha, over the fraction 0..1.
    engine::AnimationCurve opacityOverFill;

    void UpdateBarElement() override;
    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;

private:
    engine::Ref<engine::UiImage> elementImage_;
    float baseAlpha_ = 1.0f;
};

}  // namespace WispModules::ScreenControl
