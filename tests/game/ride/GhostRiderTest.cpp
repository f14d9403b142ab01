// The ghost rider where a player sees it, on the real game scene ridden headless: the best run
// ridden again on the same hills with the same input must roll exactly with the player, and it
// only ever draws (the path is the same with it and without).

#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/PlayerCharacterController.h"
#include "game/ride/BestRun.h"
#include "game/ride/BestRunRecorder.h"
#include "game/ride/GhostRider.h"
#include "game/world/WorldProgressionController.h"
#include "tests/scenarios/ride/HeadlessRide.h"
#include "tests/support/PrivateTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using moodslope::scenarios::HeadlessRide;
using moodslope::scenarios::RideSetup;

namespace {

// A headless ride whose input is recorded as the game records a session.
struct RecordedRide {
    RunRecording recording;
    std::unique_ptr<HeadlessRide> ride;
    explicit RecordedRide(std::uint32_t seed) {
        recording.version = "test";
        RideSetup setup;
        setup.seed = seed;
        setup.record = &recording;
        BestRun::SetSessionRecording(&recording);
        ride = std::make_unique<HeadlessRide>(setup);
    }
    ~RecordedRide() {
        ride.reset();
        BestRun::SetSessionRecording(nullptr);
    }
};

}  // namespace

TEST(GhostRiderTest, TheBestRunRiddenAgainOnItsOwnHillsRollsWithThePlayer) {
    testsupport::PrivateTempDir keep("moodslope-ghost");
    std::uint64_t firstPath = 0;
    {
        RecordedRide first(3);
        first.ride->Ride(20.0);
        firstPath = first.ride->Figures().ride.pathHash;
        // The run ends (its recorder goes, as with a restart or quit): its best run is kept.
        auto* recorder = engine::FindObjectOfType<BestRunRecorder>();
        ASSERT_NE(recorder, nullptr);
        engine::Destroy(&recorder->gameObject());
        first.ride->Ride(1.0 / 60.0);
        ASSERT_TRUE(std::filesystem::exists(BestRun::File()));
        std::filesystem::copy_file(BestRun::File(), keep / "best-run.json");
    }
    RecordedRide again(3);
    std::filesystem::copy_file(keep / "best-run.json", BestRun::File());
    float farthest = 0.0f, highest = 0.0f;
    int compared = 0;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        again.ride->Ride(1.0 / 60.0);
        const auto* ghost = engine::FindObjectOfType<GhostRiderController>();
        ASSERT_NE(ghost, nullptr);
        if (ghost->shownFrames() == 0 || !ghost->GetComponentInChildren<engine::SpriteRenderer>()->enabled())
            continue;
        const engine::Vector3 g = ghost->transform().position();
        const engine::Vector3 p = WorldProgressionController::instance()->player()->transform().position();
        farthest = std::max(farthest, std::abs(g.x - p.x));
        highest = std::max(highest, std::abs(g.y - p.y));
        ++compared;
    }
    const auto* ghost = engine::FindObjectOfType<GhostRiderController>();
    ASSERT_TRUE(ghost->hasGhost());
    EXPECT_GT(compared, 900) << "it rode along nearly all the way";
    // Within what a rider travels between two of the track's samples (up to 1.5 m a sample at
    // top speed, less than that up or down).
    EXPECT_LT(farthest, 2.0f);
    EXPECT_LT(highest, 1.5f);
    EXPECT_EQ(again.ride->Figures().ride.pathHash, firstPath) << "and the ride is the first one";
}
