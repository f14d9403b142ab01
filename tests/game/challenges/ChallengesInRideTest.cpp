// Challenges in the real game scene, ridden headless: the cycle of delay, choice, upward
// start, completion and cooldown, and the progress rules of the kinds.

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/challenges/ChallengeController.h"
#include "game/challenges/ChallengeKinds.h"
#include "game/challenges/ChallengeText.h"
#include "game/player/PlayerChallengeBoostController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/weather/WeatherController.h"
#include "game/world/WorldProgressionController.h"
#include "tests/scenarios/ride/HeadlessRide.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Tests here either wait for the scene's own cycle or bypass it, putting challenges from their own
// stack into the controller and then feeding them landings, positions or progress by hand. SetUp
// takes the controller and its rider from the scene after one frame, and a listener gathers every
// reported progress change in deltas. Run does the binding, choosing and starting in one go, so a
// test can begin with a challenge already active. TearDown clears the controller's pointers, since
// those challenges die with the test body while the scene lives on in the fixture.
class ChallengesInRideTest : public ::testing::Test {
protected:
    void SetUp() override {
        ride.Ride(1.0 / 60.0);  // every component started
        controller = ChallengeController::instance();
        ASSERT_NE(controller, nullptr) << "the game scene offers no challenges";
        rider = controller->rider();
        ASSERT_NE(rider, nullptr);
        progress = controller->onChallengeProgress.Listen(
            [this](Challenge*, float delta) { deltas.push_back(delta); });
    }

    // The challenges of a test live on its stack: the scene must not hold them past it.
    void TearDown() override {
        // GoogleTest calls TearDown even when an assertion in SetUp failed, so the controller can
        // still be null here.
        if (!controller) return;
        controller->challenges.clear();
        controller->activeChallenge = nullptr;
        // Completing a challenge stores it here, so this pointer can outlast the test's stack just
        // as the active one can.
        controller->previousChallenge = nullptr;
    }

    /// Replaces the scene's list with `list`, binds it, and makes `chosen` the running one.
    void Run(std::vector<Challenge*> list, Challenge& chosen) {
        // Setting the active challenge and starting it directly skips the delay, the choice and
        // the wait for an upward launch. A failed assertion here returns from Run only; the
        // calling test carries on.
        controller->challenges = std::move(list);
        ASSERT_TRUE(controller->BindChallenges());
        controller->activeChallenge = &chosen;
        controller->StartChallenge();
        ASSERT_TRUE(chosen.isActive());
    }

    moodslope::scenarios::HeadlessRide ride{4};
    ChallengeController* controller = nullptr;
    PlayerCharacterController* rider = nullptr;
    std::vector<float> deltas;
    // Declared last and so destroyed first, before the deltas its listener writes to and the ride
    // whose controller raises the event.
    engine::Subscription progress;
};

}  // namespace

TEST_F(ChallengesInRideTest, TheFirstIsChosenAfterTheDelayAndStartsOnlyOnAnUpwardLaunch) {
    const float delay = controller->firstChallengeDelay.time.value();
    // With a delay of zero the later check on chosenAt would hold for any choice, however early.
    ASSERT_GT(delay, 0.0f);
    double chosenAt = -1.0;
    bool startedUpward = false;
    int completions = 0;
    auto started = controller->onChallengeStart.Listen([&](Challenge*) {
        // Read inside the listener, at the moment of the start, because the rider may have landed
        // again by the time the frame returns.
        startedUpward = rider->state() == RailPhysicsState::physics &&
                        rider->velocity().y > controller->minimumUpwardVelocity;
    });
    auto done = controller->onChallengeCompleted.Listen([&](Challenge*) { ++completions; });
    for (int frame = 0; frame < 60 * 120 && !startedUpward; ++frame) {
        ride.Ride(1.0 / 60.0);
        // Only the first choice is timed; the negative start value marks that none has been seen
        // yet.
        if (chosenAt < 0.0 && controller->activeChallenge) chosenAt = engine::Time::time();
    }
    ASSERT_GE(chosenAt, 0.0) << "no challenge was ever chosen";
    // The small allowance covers rounding, as the clock is a sum of many frame steps compared with
    // a float delay.
    EXPECT_GE(chosenAt + 1e-3, delay) << "chosen before the first delay ran out";
    EXPECT_TRUE(startedUpward) << "a challenge started other than on an upward launch";

    // Ride on: completions follow, the reward stream charging the rider's boost after each,
    // none repeating at once.
    PlayerChallengeBoostController* boost = rider->challengeBoost.Get();
    ASSERT_NE(boost, nullptr);
    bool charged = false;
    Challenge* last = nullptr;
    bool repeated = false;
    // The start is compared with the last completed challenge, which the listener below records.
    // It is null until the first completion, so the challenge already running is not judged.
    auto next = controller->onChallengeStart.Listen([&](Challenge* c) { repeated = repeated || c == last; });
    auto after = controller->onChallengeCompleted.Listen([&](Challenge* c) { last = c; });
    // A challenge takes a good rider a minute or two.
    for (int frame = 0; frame < 60 * 480 && (completions < 3 || !charged); ++frame) {
        ride.Ride(1.0 / 60.0);
        // Latched, so a charge seen after any one frame still counts if the flag has dropped again
        // by the end of the loop.
        charged = charged || boost->isCharged;
    }
    EXPECT_GE(completions, 3);
    EXPECT_TRUE(charged) << "a completion did not charge the boost";
    EXPECT_FALSE(repeated) << "the challenge just completed was chosen again";
}

TEST_F(ChallengesInRideTest, ChoiceHoldsToCompletionsAndNeverRepeatsTheLastOne) {
    ChallengePickups only;
    ChallengePickups later;
    // With no completions yet, this one is barred and the other is the sole candidate. Repeating
    // the choice fifty times gives a wrong pick many chances to show.
    later.minimumCompletedChallenges = 2;
    controller->challenges = {&only, &later};
    ASSERT_TRUE(controller->BindChallenges());
    for (int i = 0; i < 50; ++i) {
        controller->ReadyChallenge();
        EXPECT_EQ(controller->activeChallenge, &only) << "chosen before two completions";
    }
    controller->StartChallenge();
    only.IncreaseProgress(1.0f);  // requiredProgress 1: done at once
    EXPECT_EQ(controller->completed, 1);
    EXPECT_EQ(controller->previousChallenge, &only);
    // Both candidates are now barred: one has just been completed, and the other needs two
    // completions while the count stands at 1. The choice must then leave no active challenge
    // rather than fall back on either.
    controller->ReadyChallenge();
    EXPECT_EQ(controller->activeChallenge, nullptr)
        << "only the one just completed, which may not follow itself";
    EXPECT_TRUE(deltas.empty()) << "a challenge of requiredProgress 1 reports no progress";
}

TEST_F(ChallengesInRideTest, ProgressDeltasIncludeResetsAndCompletionNeedsTheRequiredValue) {
    ChallengeJumps jumps;
    // Higher than the cases below ever reach (their peak is 4), so the challenge stays active
    // through all of them.
    jumps.requiredProgress = 10.0f;
    jumps.crashPower = 0.5f;
    // Together with the next value this makes three bands: a 2 unit hop is ignored, a 6 unit jump
    // resets the progress, and one of 9 or 10 units scores if its landing power is below 0.5.
    jumps.minimumJumpLength = 8.0f;
    jumps.minimumCheckLength = 4.0f;
    jumps.resetOnCrash = true;
    Run({&jumps}, jumps);

    auto land = [&](float length, float powerPerSpeed) {
        // The rider stays where it is; moving the detach point back by the wanted length makes the
        // landing look like the end of such a jump.
        rider->lastDetachPosition = rider->transform().position() - engine::Vector3(length, 0.0f, 0.0f);
        rider->onLanding.Raise(powerPerSpeed);
    };
    // The order matters, because progress carries over from one case to the next and each expected
    // value is the running total.
    struct Case {
        float length, power, expected;
        const char* what;
    } cases[] = {
        {10.0f, 0.2f, 1.0f, "a clean long jump scores"},
        {10.0f, 0.2f, 2.0f, "and another"},
        {9.0f, 0.4f, 3.0f, "soft enough"},
        {9.0f, 0.3f, 4.0f, "four"},
        {2.0f, 0.9f, 4.0f, "a short hop changes nothing, crash or not"},
        {6.0f, 0.1f, 0.0f, "long enough to try, too short to score: reset"},
        {10.0f, 0.2f, 1.0f, "scores again"},
        {10.0f, 0.5f, 0.0f, "a landing at exactly crashPower is a crash"},
    };
    for (const Case& c : cases) {
        land(c.length, c.power);
        EXPECT_FLOAT_EQ(jumps.progress(), c.expected) << c.what;
    }
    // Guards the index below. The four scoring jumps fill entries 0 to 3, the short hop adds none,
    // and the reset is entry 4.
    ASSERT_GE(deltas.size(), 5u);
    EXPECT_FLOAT_EQ(deltas[4], -4.0f) << "a reset from 4 reports -4 (the hop before it reports nothing)";

    ride.Ride(3.0);  // under way
    ChallengeVelocity velocity;
    velocity.distanceMultiplier = 2.0f;
    Run({&velocity}, velocity);
    const float speed = glm::length(rider->velocity());
    ASSERT_GT(speed, 0.0f);
    // Built from the rider's present speed. Update is called by hand with no frame in between, so
    // the speed cannot change and the progress meets the requirement exactly.
    velocity.requiredProgress = speed * velocity.distanceMultiplier;
    const int before = controller->completed;
    velocity.Update();
    EXPECT_EQ(controller->completed, before + 1) << "a speed exactly at the requirement completes";
    EXPECT_FALSE(velocity.isActive());
}

TEST_F(ChallengesInRideTest, DistanceClimbsOneStepAFrameAndHeightFollowsTheRider) {
    ChallengeDistance distance;
    distance.requiredProgress = 1000.0f;
    Run({&distance}, distance);
    // Five units ahead of the start at once: the progress catches up one step per frame.
    controller->challengeStartPosition = rider->transform().position() - engine::Vector3(5.0f, 0.0f, 0.0f);
    distance.Update();
    EXPECT_FLOAT_EQ(distance.progress(), 1.0f);
    // Eleven updates in all against a distance of 5, so the progress has time to catch up and must
    // then stop climbing. The upper bound leaves room for one step of overshoot.
    for (int i = 0; i < 10; ++i) distance.Update();
    EXPECT_GE(distance.progress(), 5.0f);
    EXPECT_LE(distance.progress(), 6.0f) << "it never runs ahead of the distance ridden";

    ChallengeHeight height;
    height.requiredProgress = 1000.0f;
    Run({&height}, height);
    bool sawFlight = false;
    // Below any height the ride can give, so the first frame in flight replaces it.
    float highest = -1e9f;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        ride.Ride(1.0 / 60.0);
        if (rider->state() != RailPhysicsState::physics) continue;
        sawFlight = true;
        // Height is measured from the ground level noted when the jump began, not from the ground
        // now under the rider.
        const float expected = rider->transform().position().y - rider->groundLevelAtStartJump;
        EXPECT_FLOAT_EQ(height.progress(), expected);
        highest = std::max(highest, height.progress());
    }
    EXPECT_TRUE(sawFlight);
    EXPECT_GT(highest, 0.0f);
}

TEST_F(ChallengesInRideTest, AJumpKeepsItsHeightAcrossAShiftOfTheWorldInFlight) {
    auto* world = engine::FindObjectOfType<WorldProgressionController>();
    ASSERT_NE(world, nullptr);
    ChallengeHeight height;
    // Far out of reach, so the challenge cannot complete and stop following the height during the
    // test.
    height.requiredProgress = 1e6f;
    Run({&height}, height);
    ride.Ride(10.0);  // past the drop onto the first hill
    int frame = 0;
    while (rider->state() != RailPhysicsState::physics && frame++ < 60 * 60) ride.Ride(1.0 / 60.0);
    // Two more frames let the progress take its value from this flight; the assertion below also
    // catches a hop that has already ended.
    ride.Ride(2.0 / 60.0);
    ASSERT_EQ(rider->state(), RailPhysicsState::physics) << "the rider never left a rail";
    // A long descent takes the world down past its bound: the shift moves everything up.
    for (const int y : {1, -1}) {
        // Taken anew for each shift, so the second one, which moves the world back the other way,
        // is judged on its own.
        const float before = height.progress();
        world->Recenter(0, y);
        ride.Ride(1.0 / 60.0);
        ASSERT_EQ(rider->state(), RailPhysicsState::physics);
        // One frame's climb or fall at most, never the world's whole move.
        EXPECT_NEAR(height.progress(), before, 1.5f) << "shift " << y;
    }
}

TEST_F(ChallengesInRideTest, ARequirementOverTheWeatherFollowsItAndIsShownAsItCompletes) {
    ChallengeVelocity speed;
    speed.challengeDescription = "Reach a speed of {}";
    speed.requiredProgress = 1000.0f;  // not used while the curve has keys
    // The ends lie just off a round value so that rounding shows: 40.04 at one decimal becomes
    // 40.0, and 50.04 becomes 50.0.
    speed.requiredProgressOverWeather = engine::AnimationCurve::Linear(0.0f, 40.04f, 1.0f, 50.04f);
    speed.decimals = 1;
    ASSERT_LT(WeatherController::CurrentIntensity(), 0.01f) << "the ride should start calm";
    EXPECT_FLOAT_EQ(speed.required(), 40.0f) << "rounded to the shown decimals";
    EXPECT_EQ(ChallengeText::Description(speed, false), "Reach a speed of 40 - 0/40");
    EXPECT_EQ(ChallengeText::Progress(speed, false), "0/40");

    WeatherController* weather = WeatherController::instance();
    ASSERT_NE(weather, nullptr);
    weather->target = 1.0f;
    ride.Ride(40.0);
    // Close enough to full for the rounding to settle: at 0.995 the curve gives 49.99, which still
    // rounds to 50.0.
    ASSERT_GT(weather->intensity(), 0.995f);
    EXPECT_FLOAT_EQ(speed.required(), 50.0f);
    EXPECT_EQ(ChallengeText::Description(speed, false), "Reach a speed of 50 - 0/50");

    // Completion asks for the requirement of the weather now, not the authored constant.
    ChallengePickups pickups;  // progress only by hand here: nothing moves it on its own
    pickups.requiredProgressOverWeather = speed.requiredProgressOverWeather;
    pickups.decimals = 1;
    pickups.requiredProgress = 1000.0f;
    Run({&pickups}, pickups);
    // One shown decimal below the requirement of 50.0, the nearest value that must not complete.
    pickups.SetProgress(49.9f);
    EXPECT_TRUE(pickups.isActive());
    pickups.SetProgress(50.0f);
    EXPECT_FALSE(pickups.isActive()) << "50 completes a requirement of 50";
    EXPECT_EQ(controller->completed, 1);
}

TEST_F(ChallengesInRideTest, AReloadedSceneRebindsTheChallengesToItsOwnRider) {
    // Kept apart from the fixture's pointer, which is moved to the new scene's controller below so
    // that TearDown clears the right one.
    auto* old = controller;
    for (int second = 0; second < 240 && old->completed == 0; ++second) ride.Ride(1.0);
    ASSERT_GT(old->completed, 0);
    // Mid-ride, the game scene is loaded again: the shared challenge assets must follow the new
    // rider and report to the new controller only.
    const int game = ride.runtime().scenes().BuildIndexOf("game");
    ASSERT_NE(ride.runtime().scenes().LoadSceneNow(game), nullptr);
    ride.Ride(1.0 / 60.0);
    controller = ChallengeController::instance();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->rider(), nullptr);
    EXPECT_EQ(controller->completed, 0) << "completions count per scene";
    for (Challenge* c : controller->challenges) {
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->isActive()) << c->kindName() << " kept the last scene's state";
    }
    int completions = 0;
    auto done = controller->onChallengeCompleted.Listen([&](Challenge*) { ++completions; });
    // Two completions are asked for, so the cycle must also run on after the first one in the new
    // scene.
    for (int second = 0; second < 360 && completions < 2; ++second) ride.Ride(1.0);
    EXPECT_GE(completions, 2) << "the challenges stopped following the rider after the reload";
}
