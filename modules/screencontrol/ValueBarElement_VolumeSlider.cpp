/*
 * Keeps a bar and a mixer parameter in step in both directions. While enabled, parameter changes
 * become the bar's target; while the bar is being adjusted, its fraction goes to the parameter
 * instead. The adjusting state decides which side leads, and internalUpdate_ marks this element's
 * own writes.
 */
#include "modules/screencontrol/ValueBarElement_VolumeSlider.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/soundcontrol/SoundMixerParameter.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ValueBarElement_VolumeSlider,
                          "ValueBarElement_VolumeSlider")

namespace WispModules::ScreenControl {

void ValueBarElement_VolumeSlider::OnEnable() {
    if (!parameter) {
        engine::Log::Error("ValueBarElement_VolumeSlider on '{}' has no parameter", gameObject().name());
        return;
    }
    if (ValueBar* bar = valueBar()) bar->SetTarget(parameter->value());
    subscription_ = parameter->onValueChanged.Listen([this](float v) { ParameterChanged(v); });
}

void ValueBarElement_VolumeSlider::OnDisable() {
    // Replacing the subscription lets go of the listener, whose lambda holds a raw this pointer.
    subscription_ = {};
}

void ValueBarElement_VolumeSlider::ParameterChanged(float v) {
    ValueBar* bar = valueBar();
    if (!bar || internalUpdate_ || bar->isAdjusting()) return;
    bar->SetTarget(v);
}

void ValueBarElement_VolumeSlider::UpdateBarElement() {
    ValueBarElement::UpdateBarElement();
    ValueBar* bar = valueBar();
    if (!bar || !parameter || !bar->isAdjusting()) return;
    // The flag must surround the call: a change event raised inside SetValue reaches
    // ParameterChanged before SetValue returns, and there the flag stops it from setting the bar's
    // target again.
    internalUpdate_ = true;
    parameter->SetValue(bar->percentage());
    internalUpdate_ = false;
}

void ValueBarElement_VolumeSlider::Reflect(engine::Reflector& r) {
    r.Field("parameter", parameter);
}

}  // namespace WispModules::ScreenControl
