#pragma once
// Authored curves: keyframes with tangents, evaluated the way a curve editor draws them.

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    /// Slopes (value per unit of time) arriving at and leaving the key. An infinite tangent on
    /// either side of an interval holds the left key's value until the right key (a step).
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

/// What a curve does outside its keys' time range.
enum class WrapMode { clamp, loop, pingPong };

class AnimationCurve {
public:
    /// Sorted by time. Evaluate copes with unsorted keys (authored by hand), but slower.
    std::vector<Keyframe> keys;
    WrapMode preWrapMode = WrapMode::clamp;
    WrapMode postWrapMode = WrapMode::clamp;

    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {}

    /// Cubic Hermite between neighbouring keys, the tangents scaled by the interval's length.
    /// No keys: 0; one key: its value everywhere.
    float Evaluate(float time) const;

    /// Inserts the key in time order (sorting the others first if need be); returns its index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    /// Puts the keys in time order (after editing `keys` directly).
    void SortKeys();

    /// A straight line from (t0, v0) to (t1, v1), flat outside.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    /// An S-curve from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    bool operator==(const AnimationCurve&) const = default;

private:
    float EvaluateSorted(const std::vector<Keyframe>& sorted, float time) const;
};

}  // namespace engine
