#pragma once
// Sways its object about z (a tree in the wind): a sine whose speed and size grow with the
// weather's intensity along authored curves.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "modules/dynamicvariables/SinusValue.h"

class WeatherController;

class ConstantWiggle final : public engine::Component {
public:
    /// Its authored frequency (radians per second) and strength (degrees) are the calm values.
    WispModules::DynamicVariables::SinusValue wiggle;
    /// Multipliers of the calm frequency and strength over weather intensity 0..1.
    engine::AnimationCurve frequencyPerWeatherIntensity;
    engine::AnimationCurve strengthPerWeatherIntensity;
    float originalFrequency = 0.0f;
    float originalStrength = 0.0f;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    struct SwayClock;
    struct CurveAtIntensity;
    class Rests;

private:
    /// The clock of this tree's kind (those with its frequency curve as it is when enabled),
    /// made on first use.
    SwayClock& Clock() { return clock_ ? *clock_ : FindClock(); }
    SwayClock& FindClock();
    static void AdvanceClock(SwayClock& clock, float intensity);
    float WeatherIntensity();
    /// Sways for this frame; `catchUp` takes up the frames rested since restingFrom_ as well.
    void Sway(float intensity, bool catchUp);
    /// Back from a rest out of the view (called by Rests after the updates).
    void Wake();
    SwayClock* clock_ = nullptr;
    void ResetPhase();
    unsigned uses_ = 0;
    engine::Ref<WeatherController> weather_;
    bool weatherLooked_ = false;
    // The curves' values, shared with every tree that has the same curve (made on first use
    // after each enable).
    CurveAtIntensity* frequencyAt_ = nullptr;
    CurveAtIntensity* strengthAt_ = nullptr;
    // Out of the view since its kind's clock stood at restingFrom_, its frame call-ins
    // suspended and its place in Rests at restSlot_.
    bool resting_ = false;
    double restingFrom_ = 0.0;
    int restSlot_ = -1;
    unsigned viewChecks_ = 0;
};
