/*
 * Runs a countdown: Run stores the callback and duration, Update subtracts scaled time, and on
 * reaching zero the timer is stopped or wound up again before Complete calls back. A timer above 0
 * is the only mark of a running countdown.
 */
#include "modules/dynamicvariables/TimerValue.h"

#include "engine/time/Time.h"

namespace WispModules::DynamicVariables {

TimerValue::TimerValue(float useTime, std::function<void()> completeCallback, bool loopTimer)
    : time(useTime) {
    Run(useTime, std::move(completeCallback), loopTimer);
}

void TimerValue::Run(float useTime, std::function<void()> completeCallback, bool loopTimer) {
    onCompleteCallback = std::move(completeCallback);
    totalTime = timer = useTime;
    loop = loopTimer;
    if (useTime == 0.0f && onCompleteCallback) Complete();
}

void TimerValue::Run(std::function<void()> completeCallback, bool loopTimer) {
    Run(time.value(), std::move(completeCallback), loopTimer);
}

void TimerValue::Update(float deltaTime) {
    if (deltaTime < 0.0f) deltaTime = engine::Time::deltaTime();
    // An idle or stopped timer leaves here, so it does not complete a second time.
    if (timer <= 0.0f) return;
    timer -= deltaTime * speed;
    if (timer > 0.0f) return;
    // With a totalTime of 2, a looping timer at -0.5 goes on from 1.5.
    if (loop) {
        // The overshoot carries into the next run, but one update never fires twice.
        timer += totalTime;
        if (timer <= 0.0f) timer = 0.0f;
    } else {
        timer = 0.0f;
    }
    // Comes last, so that a Run made by the callback is not overwritten here.
    Complete();
}

void TimerValue::Complete() {
    if (!onCompleteCallback) return;
    // The callback may run the timer again with another callback: call a copy.
    auto callback = onCompleteCallback;
    callback();
}

// The callback is not taken over; the copy keeps its own.
void TimerValue::Copy(const TimerValue& other) {
    time.Copy(other.time);
    speed = other.speed;
    loop = other.loop;
    timer = 0.0f;
}

void TimerValue::Reflect(engine::Reflector& r) {
    r.Field("time", time);
    r.Field("speed", speed);
    r.Field("loop", loop);
}

}  // namespace WispModules::DynamicVariables
