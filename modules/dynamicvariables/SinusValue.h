#pragma once
// A sine oscillator whose frequency (radians per second) and strength (amplitude) are
// smoothed values, so both can glide to new settings.

#include "engine/reflect/Reflector.h"
#include "modules/dynamicvariables/SmoothValues.h"

namespace WispModules::DynamicVariables {

class SinusValue {
public:
    /// Frequency and strength held constant.
    SinusValue() = default;
    /// Both steps are shared with the caller, not copied.
    SinusValue(std::shared_ptr<LerpMoveValue> frequencySpeed, std::shared_ptr<LerpMoveValue> strengthSpeed)
        : frequency(0.0f, std::move(frequencySpeed)), strength(0.0f, std::move(strengthSpeed)) {}

    SmoothValue frequency;
    SmoothValue strength;
    /// Phase, radians.
    float x = 0.0f;
    /// The last output.
    float value = 0.0f;

    void Reset(float phase) { x = phase; }
    /// A uniformly random phase in 0..2π.
    void RandomReset();
    /// Advance, then ShowOutput.
    void Update(float time);
    /// Moves the frequency, strength and phase on by `time` (negative: this frame's step) and
    /// leaves `value` as it is: for an owner that shows nothing for a while.
    void Advance(float time);
    /// Brings `value` up to date with every Advance since: the very number a step-by-step
    /// Update would have left there.
    void ShowOutput();
    void Copy(const SinusValue& other);
    void Reflect(engine::Reflector& r);

private:
    bool outputDue_ = false;
};

}  // namespace WispModules::DynamicVariables
