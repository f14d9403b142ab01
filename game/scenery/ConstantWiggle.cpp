#include "game/scenery/ConstantWiggle.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/scenery/LooksRandom.h"
#include "game/weather/WeatherController.h"

MOODSLOPE_COMPONENT(ConstantWiggle)

void ConstantWiggle::Reflect(engine::Reflector& r) {
    r.Field("wiggle", wiggle);
    r.Field("frequencyPerWeatherIntensity", frequencyPerWeatherIntensity);
    r.Field("strengthPerWeatherIntensity", strengthPerWeatherIntensity);
}

void ConstantWiggle::Awake() {
    originalFrequency = wiggle.frequency.value;
    originalStrength = wiggle.strength.value;
    ResetPhase();
}

void ConstantWiggle::OnEnable() {
    weatherLooked_ = false;  // a pooled object may come back in another scene
    curvesKnown_ = false;    // and its curves may have been set anew
    ResetPhase();
}

void ConstantWiggle::ResetPhase() {
    // Neighbours must not sway in step.
    wiggle.Reset(6.2831853f * LooksRandom(transform().position(), ++uses_));
}

void ConstantWiggle::Update() {
    // Looked up once: every tree and tuft sways each frame.
    if (!weather_ && !weatherLooked_) {
        weatherLooked_ = true;
        if (WeatherController::Exists(*this)) weather_ = WeatherController::GetInstance(*this);
    }
    const WeatherController* weather = weather_.Get();
    const float i = weather ? weather->intensity() : 0.0f;
    // The curves only when the weather moved: it holds still for long stretches, and two curve
    // lookups for every tree and tuft each frame were a good part of the ride's time.
    if (!curvesKnown_ || i != curvesIntensity_) {
        curvesKnown_ = true;
        curvesIntensity_ = i;
        frequencyFactor_ = frequencyPerWeatherIntensity.Evaluate(i);
        strengthFactor_ = strengthPerWeatherIntensity.Evaluate(i);
    }
    wiggle.frequency.value = originalFrequency * frequencyFactor_;
    wiggle.strength.value = originalStrength * strengthFactor_;
    wiggle.Update(engine::Time::deltaTime());
    transform().SetLocalRotation(engine::QuaternionAngleZ(wiggle.value));
}
