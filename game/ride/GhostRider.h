#pragma once
// The best run rides beside the player as a translucent ghost rider. Its track (BestRun) holds
// where that rider was at each moment of its run: the ghost is drawn that far ahead of (or
// behind) the player, at that height above the ground it is over now, so it rolls on the
// player's own hills whatever seed they came from. It is only drawn: no body, no collider,
// no random draws, so the player's ride is the same with a ghost and without.
//
// Stored setting "ghostRider" (1 by default, 0: off), switched on the start screen; the run
// latches it when it starts.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ride/GhostTrack.h"

namespace engine {
class SpriteRenderer;
}
class RideStatistics;

class GhostRiderController final : public engine::Component {
public:
    static constexpr const char* kSettingKey = "ghostRider";
    /// Whether the stored setting lets the ghost ride.
    static bool SwitchedOn();
    static void SetSwitchedOn(bool on);

    /// The ghost's picture (on this object or a child); drawn at `alpha`.
    engine::Ref<engine::SpriteRenderer> ghostRenderer;
    float alpha = 0.4f;
    /// The ghost's radius, for its roll.
    float radius = 0.5f;

    /// A best run was read and rides in this run.
    bool hasGhost() const { return !track_.empty(); }
    const GhostTrack& track() const { return track_; }
    /// Frames the ghost was drawn in this run.
    int shownFrames() const { return shownFrames_; }

    void Reflect(engine::Reflector& r) override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Show(bool shown);

    engine::Ref<RideStatistics> statistics_;
    GhostTrack track_;
    float runTime_ = 0.0f;
    bool started_ = false;
    bool switchedOn_ = true;
    int shownFrames_ = 0;
};
