#pragma once
// Keeps the best run: while a run goes it notes where the rider is (a GhostTrack) and, as soon
// as the run has ridden farther than the kept best run, keeps it (BestRun::Keep) — at most every
// two wall seconds while it goes on beating it (less often once a long session makes writing
// slow), and once more when the run ends — so a game
// killed at any moment leaves a whole best run of a few seconds before.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ride/GhostTrack.h"

#include <chrono>

class RideStatistics;

class BestRunRecorder final : public engine::Component {
public:
    /// Seconds of run time between the track's samples: an hour of riding holds 36 000 of them
    /// (about 300 KB) at 0.1.
    float sampleInterval = 0.1f;

    /// The distance the kept best run reached when this run started (0: none kept).
    float keptDistance() const { return keptDistance_; }
    /// The track of this run so far.
    const GhostTrack& track() const { return track_; }
    /// Times this run was kept as the best.
    int kept() const { return kept_; }

    void Reflect(engine::Reflector& r) override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void KeepIfBest(bool now);

    engine::Ref<RideStatistics> statistics_;
    GhostTrack track_;
    float runTime_ = 0.0f;
    float keptDistance_ = 0.0f;
    int kept_ = 0;
    bool keptAlready_ = false;
    std::chrono::steady_clock::time_point lastKept_{};
    std::chrono::steady_clock::duration lastKeepCost_{};
};
