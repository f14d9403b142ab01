#pragma once
// One party's factor of the global time scale. It eases toward its target on unscaled
// interface time, so a factor can rise again while the world stands at time scale 0.

namespace WispModules::TimeControl {

class TimeScale {
public:
    TimeScale() = default;
    explicit TimeScale(float changeSpeed) : speed(changeSpeed) {}
    virtual ~TimeScale() = default;

    /// The current factor.
    float timeScale = 1.0f;
    /// Where the factor eases to.
    float target = 1.0f;
    /// Change per second of interface time; 0 or less jumps to the target.
    float speed = 2.0f;

    bool flagDestroy() const { return flagDestroy_; }
    /// Marks the factor for removal; the time control drops it at its next update.
    void Destroy() { flagDestroy_ = true; }
    /// One easing step.
    void Update();

private:
    bool flagDestroy_ = false;
};

/// A twin of TimeScale whose default speed comes from the time control's configuration.
class TimeValue : public TimeScale {
public:
    TimeValue();
    explicit TimeValue(float changeSpeed) : TimeScale(changeSpeed) {}
};

}  // namespace WispModules::TimeControl
