/*
 * Turns a time into a colour by evaluating the colour keys and the alpha keys separately through
 * one shared template, then joining the results. The two lists therefore need neither the same
 * times nor the same number of keys, and either may be empty.
 */
#include "engine/math/Gradient.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One channel group (rgb or alpha) of keys with a `time`, evaluated by `mode`.
template <class Key, class Value, class Get>
Value EvaluateKeys(const std::vector<Key>& keys, float time, GradientMode mode, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    auto byTime = [](const Key& a, const Key& b) { return a.time < b.time; };
    const std::vector<Key>* sorted = &keys;
    std::vector<Key> copy;
    if (!std::is_sorted(keys.begin(), keys.end(), byTime)) {
        // Unsorted keys are sorted in a local copy, which `sorted` then points to, so the gradient
        // itself stays unchanged.
        copy = keys;
        std::stable_sort(copy.begin(), copy.end(), byTime);
        sorted = &copy;
    }
    const auto& k = *sorted;
    // These two returns leave only times strictly between the end keys, so `next` is never the
    // first key and `next - 1` is valid.
    if (std::isnan(time) || time <= k.front().time) return get(k.front());
    if (time >= k.back().time) return get(k.back());
    // The first key at or after `time`.
    auto next =
        std::lower_bound(k.begin(), k.end(), time, [](const Key& key, float t) { return key.time < t; });
    // In fixed mode, keys at 0.2 and 0.6 give the 0.6 key's value for time 0.4.
    if (mode == GradientMode::fixed || next->time == time) return get(*next);
    const Key& previous = *(next - 1);
    const float span = next->time - previous.time;
    const float t = span > 0.0f ? (time - previous.time) / span : 1.0f;
    return get(previous) + (get(*next) - get(previous)) * t;
}

}  // namespace

Color Gradient::Evaluate(float time) const {
    const Vector3 rgb = EvaluateKeys(colorKeys, time, mode, Vector3(1.0f),
                                     [](const GradientColorKey& key) { return Vector3(key.color); });
    const float alpha =
        EvaluateKeys(alphaKeys, time, mode, 1.0f, [](const GradientAlphaKey& key) { return key.alpha; });
    return Color(rgb, alpha);
}

}  // namespace engine
