/*
 * Moves a number, vector or rotation one step toward a target, first by a fraction of the
 * remaining gap and then by a fixed distance. Either part is skipped when its speed is not
 * positive or the mode excludes it. The caller keeps the current value and passes it in again each
 * step.
 */
#include "modules/dynamicvariables/LerpMoveValue.h"

#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace WispModules::DynamicVariables {
namespace {
constexpr float kVectorEpsilon = 9.99999944e-11f;
constexpr float kQuaternionSame = 0.999999f;

float FrameStep(float dt) {
    return dt < 0.0f ? engine::Time::deltaTime() : dt;
}
float Clamp01(float f) {
    return std::clamp(f, 0.0f, 1.0f);
}

engine::Quaternion NormalizedLerp(const engine::Quaternion& a, engine::Quaternion b, float f) {
    if (glm::dot(a, b) < 0.0f) b = -b;  // the shortest way round
    return glm::normalize(a * (1.0f - f) + b * f);
}
}  // namespace

bool LerpMoveValue::useLerp() const {
    return lerpSpeed.value() > 0.0f && (mode == LerpMoveMode::both || mode == LerpMoveMode::lerp);
}

bool LerpMoveValue::useMove() const {
    return moveSpeed.value() > 0.0f && (mode == LerpMoveMode::both || mode == LerpMoveMode::move);
}

float LerpMoveValue::Move(float v, float t, float dt) const {
    if (v == t) return v;
    dt = FrameStep(dt);
    // The fraction is capped at 1 so that a long step cannot overshoot. From 0 to 10 with lerp
    // speed 2, move speed 4 and step 0.25, this reaches 5 and the move below adds 1, giving 6.
    if (useLerp()) v += (t - v) * Clamp01(dt * lerpSpeed.value());
    if (useMove()) {
        const float step = dt * moveSpeed.value();
        const float d = t - v;
        if (std::abs(d) <= step) {
            v = t;
        } else {
            v += d >= 0.0f ? step : -step;
        }
    }
    return v;
}

template <class V>
V LerpMoveValue::MoveVector(V v, const V& t, float dt) const {
    const V gap = t - v;
    // Compares the squared length and returns v, not t, so a vector can come to rest very slightly
    // off its target.
    if (glm::dot(gap, gap) < kVectorEpsilon) return v;
    dt = FrameStep(dt);
    if (useLerp()) v += (t - v) * Clamp01(dt * lerpSpeed.value());
    if (useMove()) {
        const V d = t - v;
        const float squared = glm::dot(d, d);
        const float step = dt * moveSpeed.value();
        // The lerp may have landed exactly on t; returning here avoids dividing by a zero length
        // below.
        if (squared == 0.0f || (step >= 0.0f && squared <= step * step)) return t;
        return v + d / std::sqrt(squared) * step;
    }
    return v;
}

engine::Vector2 LerpMoveValue::Move(const engine::Vector2& v, const engine::Vector2& t, float dt) const {
    return MoveVector(v, t, dt);
}

engine::Vector3 LerpMoveValue::Move(const engine::Vector3& v, const engine::Vector3& t, float dt) const {
    return MoveVector(v, t, dt);
}

engine::Quaternion LerpMoveValue::Move(const engine::Quaternion& v, const engine::Quaternion& t,
                                       float dt) const {
    if (glm::dot(v, t) > kQuaternionSame) return v;
    dt = FrameStep(dt);
    engine::Quaternion q = v;
    if (useLerp()) q = NormalizedLerp(q, t, Clamp01(dt * lerpSpeed.value()));
    if (useMove()) {
        // A quaternion and its negative are the same rotation, hence the absolute value; the cap
        // keeps acos within its domain.
        const float c = std::min(std::abs(glm::dot(q, t)), 1.0f);
        const float angle = c > kQuaternionSame ? 0.0f : 2.0f * std::acos(c) * 57.29578f;
        if (angle == 0.0f) return t;
        // Move speed is in degrees per second here: a 90 degree gap at speed 45 and step 0.5 gives
        // a slerp fraction of 0.25.
        q = glm::slerp(q, t, std::min(1.0f, dt * moveSpeed.value() / angle));
    }
    return q;
}

void LerpMoveValue::Copy(const LerpMoveValue& other) {
    lerpSpeed.Copy(other.lerpSpeed);
    moveSpeed.Copy(other.moveSpeed);
}

void LerpMoveValue::Reflect(engine::Reflector& r) {
    r.Field("mode", mode);
    r.Field("lerpSpeed", lerpSpeed);
    r.Field("moveSpeed", moveSpeed);
}

}  // namespace WispModules::DynamicVariables
