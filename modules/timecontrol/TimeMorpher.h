#pragma once
// The time control: independent parties each own a TimeScale factor; every frame the
// product of all factors becomes the engine's time scale, the physics step is rescaled with
// it and the mixer pitch follows it. Created on first use, kept across scene loads.

#include "modules/singletons/Singleton.h"
#include "modules/timecontrol/TimeMorpherConfig.h"
#include "modules/timecontrol/TimeScale.h"

#include <memory>
#include <vector>

namespace WispModules::TimeControl {

class TimeMorpher final : public Singletons::Singleton<TimeMorpher, TimeMorpherConfig> {
public:
    /// A new factor (1, target 1) with the configured default speed. The caller keeps it and
    /// moves its target; Destroy() it when the caller goes away.
    static std::shared_ptr<TimeScale> AddTimeScale();
    static std::shared_ptr<TimeScale> AddTimeScale(float speed);
    /// Moves the base factor's target (and speed).
    static void MorphTimeScale(float target);
    static void MorphTimeScale(float target, float speed);

    /// In order of creation; the base factor first.
    const std::vector<std::shared_ptr<TimeScale>>& timeScales() const { return timeScales_; }
    const std::shared_ptr<TimeScale>& baseTimeScale() const { return baseTimeScale_; }
    /// The engine's physics step when the time control was set up; the step is rescaled
    /// from it.
    float fixedTimeStep() const { return fixedTimeStep_; }

    /// Eases every factor, drops destroyed ones and applies their product (once a frame).
    void UpdateTimeScale();

    void Setup() override;
    void Update() override { UpdateTimeScale(); }

private:
    static TimeMorpher& Ready();
    std::shared_ptr<TimeScale> Add(std::shared_ptr<TimeScale> factor);

    std::vector<std::shared_ptr<TimeScale>> timeScales_;
    std::shared_ptr<TimeScale> baseTimeScale_;
    float fixedTimeStep_ = 0.02f;
    bool isSetup_ = false;
};

}  // namespace WispModules::TimeControl
