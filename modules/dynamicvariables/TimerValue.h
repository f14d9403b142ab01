#pragma once
// A countdown with a completion callback. The owner calls Update every frame; a negative
// step means this frame's scaled step.

#include "engine/reflect/Reflector.h"
#include "modules/dynamicvariables/ValueReference.h"

#include <functional>

namespace WispModules::DynamicVariables {

class TimerValue {
public:
    TimerValue() = default;
    /// Runs at once for `useTime` seconds (also the authored duration from then on).
    TimerValue(float useTime, std::function<void()> completeCallback = {}, bool loopTimer = false);

    /// Called once per expiry; may be empty. It may run the timer again.
    std::function<void()> onCompleteCallback;
    /// The authored duration used by Run(callback, loop).
    FloatReference time;
    /// Multiplier applied to elapsed time.
    float speed = 1.0f;
    bool loop = false;
    /// Duration of the current run.
    float totalTime = 0.0f;
    /// Remaining time of the current run.
    float timer = 0.0f;

    /// The remaining fraction: 1 at the start of a run, 0 at its end (or when idle).
    float percent() const { return totalTime > 0.0f ? timer / totalTime : 0.0f; }
    bool isRunning() const { return timer > 0.0f; }

    /// A zero duration calls back at once and leaves the timer idle; a negative one is idle.
    void Run(float useTime, std::function<void()> completeCallback = {}, bool loopTimer = false);
    /// Runs for the authored `time`.
    void Run(std::function<void()> completeCallback, bool loopTimer = false);
    /// Idle without calling back.
    void Stop() { timer = 0.0f; }
    void Update(float deltaTime);
    /// Takes the other's settings; the copy is stopped.
    void Copy(const TimerValue& other);
    void Reflect(engine::Reflector& r);

private:
    void Complete();
};

}  // namespace WispModules::DynamicVariables
