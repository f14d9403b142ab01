/*
 * Evaluates keyframed curves by finding the two keys around a time and joining them with a cubic.
 * Evaluate settles empty, one-key and unsorted curves, then passes sorted keys to EvaluateSorted,
 * which maps outside times back into range by the wrap mode before it looks for the interval. The
 * static builders make curves of one or two keys and shape them through the tangents alone.
 */
#include "engine/math/AnimationCurve.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

float Hermite(const Keyframe& a, const Keyframe& b, float time) {
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    // Tangents are per unit of time but s runs from 0 to 1, hence the scaling. Keys (0, 0) and (2,
    // 4) with facing slopes of 2 give m0 = m1 = 4, and time 1 yields 0.5 + 2 - 0.5 = 2, on the
    // straight line.
    const float m0 = a.outTangent * span;
    const float m1 = b.inTangent * span;
    // Must come before the polynomial, where an infinite tangent times a zero weight would give
    // NaN.
    if (std::isinf(m0) || std::isinf(m1)) return a.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * m0 +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * m1;
}

float Wrap(WrapMode mode, float time, float start, float length) {
    // With start 1 and length 2, time 3.5 loops to 1.5 and ping-pongs to 2.5.
    switch (mode) {
        case WrapMode::loop:
            return start + Mathf::Repeat(time - start, length);
        case WrapMode::pingPong:
            return start + Mathf::PingPong(time - start, length);
        case WrapMode::clamp:
            break;
    }
    return Mathf::Clamp(time, start, start + length);
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (keys.size() == 1) return keys.front().value;
    if (std::is_sorted(keys.begin(), keys.end(), ByTime)) return EvaluateSorted(keys, time);
    std::vector<Keyframe> sorted = keys;
    // Sorts a copy, because a const evaluation must leave `keys` as authored.
    std::stable_sort(sorted.begin(), sorted.end(), ByTime);
    return EvaluateSorted(sorted, time);
}

float AnimationCurve::EvaluateSorted(const std::vector<Keyframe>& sorted, float time) const {
    const Keyframe& first = sorted.front();
    const Keyframe& last = sorted.back();
    const float length = last.time - first.time;
    // NaN fails every comparison below and would carry the search past the last key; a zero length
    // would be a division by zero in the wrapping.
    if (std::isnan(time) || length <= 0.0f) return first.value;
    if (time < first.time) time = Wrap(preWrapMode, time, first.time, length);
    if (time > last.time) time = Wrap(postWrapMode, time, first.time, length);
    // Past these two returns the time lies strictly between the end keys, so the search can yield
    // neither begin nor end and `it - 1` is valid.
    if (time <= first.time) return first.value;
    if (time >= last.time) return last.value;
    // The first key after `time`; the interval is [it - 1, it].
    auto it = std::upper_bound(sorted.begin(), sorted.end(), time,
                               [](float t, const Keyframe& key) { return t < key.time; });
    return Hermite(*(it - 1), *it, time);
}

int AnimationCurve::AddKey(Keyframe key) {
    if (!std::is_sorted(keys.begin(), keys.end(), ByTime)) SortKeys();
    // The search needs sorted keys. A key with an already used time goes after its equals: adding
    // time 1 to keys at 0, 1, 1, 2 returns index 3.
    auto it = std::upper_bound(keys.begin(), keys.end(), key, ByTime);
    it = keys.insert(it, key);
    return static_cast<int>(it - keys.begin());
}

void AnimationCurve::SortKeys() {
    // Stable, so keys sharing a time keep their order, which decides the values on either side of
    // the jump.
    std::stable_sort(keys.begin(), keys.end(), ByTime);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart}});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // Only the two tangents facing the interval shape the line; the outer ones are not read.
    return AnimationCurve(
        {Keyframe{timeStart, valueStart, 0.0f, slope}, Keyframe{timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({Keyframe{timeStart, value}, Keyframe{timeEnd, value}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart}});
    // The default zero tangents make the S: going from 0 to 10, a quarter of the way in time gives
    // 1.5625 and half way gives 5.
    return AnimationCurve({Keyframe{timeStart, valueStart}, Keyframe{timeEnd, valueEnd}});
}

}  // namespace engine
