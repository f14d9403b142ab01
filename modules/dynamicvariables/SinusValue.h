#pragma once
// A sine oscillator whose frequency (radians per second) and strength (amplitude) are
// smoothed values, so both can glide to new settings. Its steps are defined here: every swaying
// tree and bobbing pickup takes one each frame, and a call apiece cost more than the step.

#include "engine/reflect/Reflector.h"
#include "engine/time/Time.h"
#include "modules/dynamicvariables/SmoothValues.h"

#include <cmath>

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
    void Update(float time) {
        Advance(time);
        ShowOutput();
    }
    /// Moves the frequency, strength and phase on by `time` (negative: this frame's step) and
    /// leaves `value` as it is: for an owner that shows nothing for a while.
    void Advance(float time) {
        if (time < 0.0f) time = engine::Time::deltaTime();
        const float oldFrequency = frequency.value;
        const float oldStrength = strength.value;
        frequency.Update(time);
        strength.Update(time);
        if (frequency.value != oldFrequency || frequency.value > 0.0f) x += time * frequency.value;
        // A strength held at 0 leaves the last output alone, so a stopped oscillator costs nothing.
        if (strength.value != oldStrength || strength.value != 0.0f) outputDue_ = true;
    }
    /// Brings `value` up to date with every Advance since: the very number a step-by-step
    /// Update would have left there.
    void ShowOutput() {
        // Only the last phase and strength count: a step the output was not worked out for
        // either had a strength of 0 (an output of 0 whatever the phase) or was followed by one
        // that had.
        if (!outputDue_) return;
        outputDue_ = false;
        value = strength.value == 0.0f ? 0.0f : strength.value * std::sin(x);
    }
    void Copy(const SinusValue& other);
    void Reflect(engine::Reflector& r);

private:
    bool outputDue_ = false;
};

}  // namespace WispModules::DynamicVariables
