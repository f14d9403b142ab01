#include "game/scenery/ConstantWiggle.h"

#include "engine/core/RuntimeReset.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/scenery/LooksRandom.h"
#include "game/weather/WeatherController.h"
#include "game/world/ViewCulling.h"

#include <limits>
#include <memory>
#include <vector>

MOODSLOPE_COMPONENT(ConstantWiggle)

// How far the sway of one kind of tree has gone: the sum over frames of each frame's step times
// the frequency factor of that kind's curve at the frame's weather. Kept once for all trees of
// the kind (a template's trees share their curve), so a tree that rested out of the view takes
// up what the frames gone by would have added to its phase, the weather's changes included.
struct ConstantWiggle::SwayClock {
    engine::AnimationCurve curve;
    std::int64_t frame = -1;
    double untilLastFrame = 0.0;
    double untilThisFrame = 0.0;
    float intensity = std::numeric_limits<float>::quiet_NaN();
    float factor = 1.0f;
};

namespace {
std::vector<std::unique_ptr<ConstantWiggle::SwayClock>>& Clocks() {
    static std::vector<std::unique_ptr<ConstantWiggle::SwayClock>> clocks;
    return clocks;
}
}  // namespace

MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("sway clocks", [] { Clocks().clear(); })

ConstantWiggle::SwayClock& ConstantWiggle::Clock() {
    if (clock_) return *clock_;
    for (auto& clock : Clocks())
        if (clock->curve == frequencyPerWeatherIntensity) return *(clock_ = clock.get());
    Clocks().push_back(std::make_unique<SwayClock>());
    clock_ = Clocks().back().get();
    clock_->curve = frequencyPerWeatherIntensity;
    return *clock_;
}

void ConstantWiggle::AdvanceClock(SwayClock& clock, float intensity) {
    if (clock.frame == engine::Time::frameCount()) return;
    clock.frame = engine::Time::frameCount();
    clock.untilLastFrame = clock.untilThisFrame;
    if (intensity != clock.intensity) {
        clock.intensity = intensity;
        clock.factor = clock.curve.Evaluate(intensity);
    }
    clock.untilThisFrame += static_cast<double>(engine::Time::deltaTime()) * clock.factor;
}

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
    clock_ = nullptr;
    resting_ = false;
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
    SwayClock& clock = Clock();
    AdvanceClock(clock, i);

    // Out of sight the sway rests and its kind's clock runs on: the frame it shows again takes
    // up the time gone by in one step and looks as if it had swayed all along. The view is
    // asked every eighth frame, at a different frame for each object: its edge moves less than
    // the culling's margin meanwhile.
    bool catchUp = false;
    if ((++viewChecks_ & 7u) == 0u) {
        const bool inView = ViewCulling::InView(*this, transform().position());
        if (!inView && !resting_) {
            resting_ = true;
            restingFrom_ = clock.untilLastFrame;
        } else if (inView && resting_) {
            resting_ = false;
            catchUp = true;
        }
    }
    if (resting_) return;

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
    if (catchUp) {
        // This frame's step is in the clock too.
        wiggle.x += originalFrequency * static_cast<float>(clock.untilThisFrame - restingFrom_);
        wiggle.Update(0.0f);
    } else {
        wiggle.Update(engine::Time::deltaTime());
    }
    transform().SetLocalRotationZ(wiggle.value);
}
