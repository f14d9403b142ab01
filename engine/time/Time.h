#pragma once
// Frame time, the global time scale and the fixed step. The runtime advances it once a
// frame; everything else reads it through Time.

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0.0f;          // scaled frame time
    float unscaledDeltaTime = 0.0f;  // real frame time, capped by maximumDeltaTime
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;  // length of one fixed step, in scaled seconds
    float maximumDeltaTime = 1.0f / 3.0f;
    float maximumParticleDeltaTime = 0.03f;
    int maximumFixedStepsPerFrame = 8;
    double time = 0.0;          // scaled seconds since start
    double unscaledTime = 0.0;  // real seconds since start
    double fixedTime = 0.0;     // scaled seconds of fixed steps taken
    double fixedAccumulator = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    /// The scaled step of the current call-in: the frame's, or the fixed step inside FixedUpdate.
    static float deltaTime() { return state_.inFixedStep ? state_.fixedDeltaTime : state_.deltaTime; }
    static float unscaledDeltaTime() { return state_.unscaledDeltaTime; }
    static float timeScale() { return state_.timeScale; }
    static float fixedDeltaTime() { return state_.fixedDeltaTime; }
    static float maximumDeltaTime() { return state_.maximumDeltaTime; }
    static float maximumParticleDeltaTime() { return state_.maximumParticleDeltaTime; }
    static double time() { return state_.inFixedStep ? state_.fixedTime : state_.time; }
    static double unscaledTime() { return state_.unscaledTime; }
    static double fixedTime() { return state_.fixedTime; }
    static std::int64_t frameCount() { return state_.frameCount; }
    static bool inFixedStep() { return state_.inFixedStep; }

    /// Negative values are clamped to 0.
    static void SetTimeScale(float scale);
    /// Ignored unless positive.
    static void SetFixedDeltaTime(float seconds);
    static void SetMaximumDeltaTime(float seconds);
    static void SetMaximumParticleDeltaTime(float seconds);
    static void SetMaximumFixedStepsPerFrame(int steps);

    /// Starts a frame of `realSeconds`; returns how many fixed steps it runs. Only the runtime
    /// calls these.
    static int BeginFrame(float realSeconds);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset() { state_ = TimeState{}; }
    static const TimeState& state() { return state_; }

private:
    static TimeState state_;
};

}  // namespace engine
