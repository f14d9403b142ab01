/*
 * Turns a list of shared factors into one engine time scale. The static calls reach the instance
 * through Ready(), which completes the setup first, and then add a factor or change the base one.
 * Nothing takes effect until UpdateTimeScale next runs: it eases the factors, multiplies them and
 * passes a changed product on to the engine.
 */
#include "modules/timecontrol/TimeMorpher.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "modules/utilitycollection/WispUtility.h"

#include <cmath>

namespace WispModules::TimeControl {

// At speed 2 and a frame of 0.1 s the step is 0.2, so a factor going from 1 to 0.5 passes 0.8 and
// 0.6.
void TimeScale::Update() {
    if (timeScale == target) return;
    if (speed > 0.0f) {
        const float step = speed * UtilityCollection::WispUtility::interfaceDeltaTime();
        const float gap = target - timeScale;
        if (std::abs(gap) > step) {
            timeScale += gap >= 0.0f ? step : -step;
        } else {
            // Landing exactly on the target avoids overshooting and lets the equality test at the
            // top end the easing.
            timeScale = target;
        }
    } else {
        timeScale = target;
    }
}

TimeValue::TimeValue() : TimeScale(TimeMorpherConfig::instance()->defaultTimeValueSpeed) {}

void TimeMorpherConfig::Reflect(engine::Reflector& r) {
    r.Field("mixer", mixer);
    r.Field("pitchParameter", pitchParameter);
    r.Field("minimumPitch", minimumPitch);
    r.Field("defaultTimeValueSpeed", defaultTimeValueSpeed);
    r.Field("smoothOutFixedDeltaTime", smoothOutFixedDeltaTime);
}

void TimeMorpher::Setup() {
    if (isSetup_) return;
    // Set before the base call, so a nested or repeated Setup returns at once and keeps the
    // existing factors.
    isSetup_ = true;
    Singleton::Setup();
    timeScales_.clear();
    baseTimeScale_ = Add(std::make_shared<TimeScale>(config()->defaultTimeValueSpeed));
    // Kept as the fixed reference: scaling the engine's current step instead would compound with
    // every change.
    fixedTimeStep_ = engine::Time::fixedDeltaTime();
}

TimeMorpher& TimeMorpher::Ready() {
    // One placed in a scene by hand is found, not made: it sets up on first use instead.
    TimeMorpher* morpher = instance();
    morpher->Setup();
    return *morpher;
}

std::shared_ptr<TimeScale> TimeMorpher::Add(std::shared_ptr<TimeScale> factor) {
    timeScales_.push_back(factor);
    return factor;
}

std::shared_ptr<TimeScale> TimeMorpher::AddTimeScale() {
    return AddTimeScale(config()->defaultTimeValueSpeed);
}

std::shared_ptr<TimeScale> TimeMorpher::AddTimeScale(float speed) {
    return Ready().Add(std::make_shared<TimeScale>(speed));
}

void TimeMorpher::MorphTimeScale(float target) {
    Ready().baseTimeScale_->target = target;
}

// The speed stays in force for later calls that pass only a target.
void TimeMorpher::MorphTimeScale(float target, float speed) {
    MorphTimeScale(target);
    Ready().baseTimeScale_->speed = speed;
}

void TimeMorpher::UpdateTimeScale() {
    float product = 1.0f;
    for (std::size_t i = 0; i < timeScales_.size();) {
        TimeScale& factor = *timeScales_[i];
        if (factor.flagDestroy()) {
            // Erasing moves the next factor to index i, so i must not advance here.
            timeScales_.erase(timeScales_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        factor.Update();
        product *= factor.timeScale;
        ++i;
    }
    // An unchanged product leaves the physics step and the pitch alone too, so edited settings
    // show only at the next change.
    if (engine::Time::timeScale() == product) return;
    engine::Time::SetTimeScale(product);
    const TimeMorpherConfig& settings = *config();
    // The engine keeps its last step for a product of 0; no step runs while the world stands.
    if (settings.smoothOutFixedDeltaTime) engine::Time::SetFixedDeltaTime(product * fixedTimeStep_);
    // With a minimum of 0.4, a product of 0.5 gives pitch 0.7; a product of 1 gives 1 whatever the
    // minimum.
    if (settings.mixer)
        settings.mixer->SetFloat(settings.pitchParameter,
                                 settings.minimumPitch + product * (1.0f - settings.minimumPitch));
}

}  // namespace WispModules::TimeControl

MOODSLOPE_COMPONENT_NAMED(WispModules::TimeControl::TimeMorpher, "TimeMorpher")
MOODSLOPE_ASSET_NAMED(WispModules::TimeControl::TimeMorpherConfig, "TimeMorpherConfig")
