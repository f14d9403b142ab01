#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

TimeState Time::state_;

void Time::SetTimeScale(float scale) { state_.timeScale = std::max(0.0f, scale); }

void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) state_.fixedDeltaTime = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f) state_.maximumDeltaTime = seconds;
}

void Time::SetMaximumParticleDeltaTime(float seconds) {
    if (seconds > 0.0f) state_.maximumParticleDeltaTime = seconds;
}

void Time::SetMaximumFixedStepsPerFrame(int steps) { state_.maximumFixedStepsPerFrame = std::max(1, steps); }

int Time::BeginFrame(float realSeconds) {
    TimeState& s = state_;
    s.unscaledDeltaTime = std::clamp(realSeconds, 0.0f, s.maximumDeltaTime);
    s.deltaTime = s.unscaledDeltaTime * s.timeScale;
    s.unscaledTime += s.unscaledDeltaTime;
    s.time += s.deltaTime;
    ++s.frameCount;
    if (s.timeScale <= 0.0f) return 0;
    s.fixedAccumulator += s.deltaTime;
    // A tiny tolerance so 1/60 s frames with a 1/60 s step do not drift into skipped steps.
    const double step = s.fixedDeltaTime;
    const double epsilon = step * 1e-6;
    int steps = static_cast<int>((s.fixedAccumulator + epsilon) / step);
    if (steps > s.maximumFixedStepsPerFrame) {
        // Behind by more than we may catch up on: drop the backlog instead of spiralling.
        steps = s.maximumFixedStepsPerFrame;
        s.fixedAccumulator = steps * step;
    }
    s.fixedAccumulator = std::max(0.0, s.fixedAccumulator - steps * step);
    return steps;
}

void Time::BeginFixedStep() {
    state_.inFixedStep = true;
    state_.fixedTime += state_.fixedDeltaTime;
}

void Time::EndFixedStep() { state_.inFixedStep = false; }

}  // namespace engine
