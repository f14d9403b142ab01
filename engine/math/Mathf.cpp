/*
 * Scalar maths for easing, wrapping and angles. Repeat is the base of the periodic helpers:
 * PingPong folds its result, and DeltaAngle turns it into a signed difference that the other angle
 * functions build on. The functions keep no state; SmoothDamp's velocity belongs to the caller and
 * must be passed back on the next call.
 */
#include "engine/math/Mathf.h"

#include <algorithm>

namespace engine::Mathf {

float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself makes arrival exact, with no overshoot or rounding left over.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    // Floor makes negative input wrap upward: -1 with length 3 gives 2. The clamp absorbs rounding
    // at the ends; `length` must not be zero.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // For t = 5 and length 3, Repeat over 6 leaves 5, and 3 - |5 - 3| = 1.
    return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20, the short way back.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach the target is returned as given: 350 toward 10 by 30 gives 10, not 370. A
    // shorter step is not wrapped, so moving by 15 gives 365.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // Written as a negation so that a NaN step also returns here.
    if (!(deltaTime > 0.0f)) return current;
    // The closed form of a critically damped spring, with exp() replaced by a cheap and
    // accurate polynomial (Game Programming Gems 4, 1.10).
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Caps the speed by capping the distance the spring sees; `goal` keeps the real target for the
    // arrival test.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float goal = target;
    const float limitedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = limitedTarget + (change + temp) * decay;
    // Never pass the goal: arriving means stopping there.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        velocity = 0.0f;
    }
    return output;
}

bool Approximately(float a, float b) {
    // The absolute floor matters near zero: for two zeros the relative part is 0, and 0 < 0 would
    // be false.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), kEpsilon * 8.0f);
}

}  // namespace engine::Mathf
