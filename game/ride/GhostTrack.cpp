/*
 * Stores a ride as samples evenly spaced in time, reads it back at any moment by interpolation,
 * and converts it to and from JSON. FromJson's range check on the interval keeps the division in
 * At valid for loaded tracks.
 */
#include "game/ride/GhostTrack.h"

#include <cmath>

namespace {
// A ridden step can move the rider back a little (a bounce against a climb), never far.
constexpr float kBacktrackAllowed = 5.0f;
}  // namespace

float GhostTrack::seconds() const {
    // Time lies between samples: four of them at 0.1 s span 0.3 s, and a single one spans 0.
    return samples.empty() ? 0.0f : interval * static_cast<float>(samples.size() - 1);
}

bool GhostTrack::At(float runTime, GhostSample& out) const {
    // The negated comparison also rejects NaN, which must not reach the cast to an index below.
    if (samples.empty() || !(runTime >= 0.0f) || runTime > seconds()) return false;
    const float at = runTime / interval;
    const auto index = static_cast<std::size_t>(at);
    // At the very end of the track there is no following sample to blend with, so the last one is
    // returned as it is.
    if (index + 1 >= samples.size()) {
        out = samples.back();
        return true;
    }
    // With interval 0.1 a runTime of 0.25 gives 2.5: index 2 and t 0.5, halfway between samples 2
    // and 3.
    const float t = at - static_cast<float>(index);
    const GhostSample& a = samples[index];
    const GhostSample& b = samples[index + 1];
    out.distance = a.distance + (b.distance - a.distance) * t;
    out.height = a.height + (b.height - a.height) * t;
    return true;
}

nlohmann::ordered_json GhostTrack::ToJson() const {
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    // Centimetres are plenty for a translucent rider: the file stays small.
    const auto round = [](float v) { return std::round(v * 100.0f) / 100.0f; };
    for (const GhostSample& s : samples) points.push_back({round(s.distance), round(s.height)});
    return {{"interval", interval}, {"samples", points}};
}

bool GhostTrack::FromJson(const nlohmann::ordered_json& j, GhostTrack& out, std::string& error) {
    // Set up front so that each early return carries it, and cleared only on success. After a
    // false return, out may be partly filled and should not be used.
    error = "its ghost track is unusable";
    if (!j.is_object()) return false;
    const auto& interval = j.value("interval", nlohmann::ordered_json());
    if (!interval.is_number()) return false;
    out.interval = interval.get<float>();
    if (!std::isfinite(out.interval) || out.interval < 0.001f || out.interval > 10.0f) return false;
    const auto& samples = j.value("samples", nlohmann::ordered_json());
    if (!samples.is_array()) return false;
    out.samples.clear();
    out.samples.reserve(samples.size());
    for (const auto& s : samples) {
        if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number()) return false;
        const GhostSample sample{s[0].get<float>(), s[1].get<float>()};
        if (!std::isfinite(sample.distance) || !std::isfinite(sample.height)) return false;
        // Compared with the previous sample only: after 100, a distance of 95 passes and 94 is
        // refused.
        if (!out.samples.empty() && sample.distance < out.samples.back().distance - kBacktrackAllowed)
            return false;
        out.samples.push_back(sample);
    }
    error.clear();
    return true;
}
