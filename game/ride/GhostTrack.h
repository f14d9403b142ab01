#pragma once
// Where a run's rider was, so it can ride again as a ghost on other hills: every `interval`
// seconds of run time (scaled game time since the run started, so pauses and slow motion
// keep in step) the distance ridden so far and the height above the ground under the rider.
// Heights rather than positions: a ghost from another seed still rolls on the rails it meets
// and flies where the best run flew.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct GhostSample {
    /// World units ridden to the right since the run started (recentering included).
    float distance = 0.0f;
    /// World units above the main ground layer's outline under the rider.
    float height = 0.0f;
};

struct GhostTrack {
    /// Seconds of run time between samples.
    float interval = 0.1f;
    std::vector<GhostSample> samples;

    bool empty() const { return samples.empty(); }
    /// The run's length in seconds of run time.
    float seconds() const;
    /// The distance the run reached (its last sample's).
    float distance() const { return samples.empty() ? 0.0f : samples.back().distance; }
    /// The rider at `runTime`, between the two samples around it; false before the start and
    /// after the end.
    bool At(float runTime, GhostSample& out) const;

    nlohmann::ordered_json ToJson() const;
    /// Reads a track written by ToJson; false (with `error`) for anything else: a wrong
    /// interval, samples that are not pairs of finite numbers, a distance that goes back.
    static bool FromJson(const nlohmann::ordered_json& j, GhostTrack& out, std::string& error);
};
