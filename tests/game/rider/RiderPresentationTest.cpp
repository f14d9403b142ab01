// The rider's looks in the real game scene, ridden headless: the picture's states (rolling,
// walking, soaring), the grinding energy and what follows it, the air rings, the landing dust,
// squash and stretch, the speed flare and the shadow.

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/ground/GroundSegmentController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/player/RailAgent.h"
#include "game/rider/DropShadowController.h"
#include "game/rider/PlayerAnimationController.h"
#include "game/rider/RailEffectsController.h"
#include "game/rider/RailPhysicsObjectImpactEffectController.h"
#include "game/rider/SpeedFlareController.h"
#include "game/rider/SphereDeform.h"
#include "game/world/WorldProgressionController.h"
#include "tests/scenarios/ride/HeadlessRide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Drives a headless ride into a known situation, then checks the rider's looks against formulas
// built from each component's own tuning values. Most tests bring the rider onto a rail or into
// free flight, write a speed or velocity by hand, and step one component directly, so the rest of
// the game does not move in between. The last test works the other way round: it lets the whole
// ride run and watches what comes of it. The scene's first frame has to run before components are
// looked up, and rail tests need the rider settled on a rail before they read its agent.
constexpr float kStep = 1.0f / 60.0f;

// GoogleTest builds a new fixture for each test, so values a test overwrites, such as the least
// rolling speed, do not reach the next one. The raw pointers are borrowed from the scene behind
// `ride` and are not owned here.
class RiderPresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ride.Ride(kStep);  // every component started
        world = WorldProgressionController::instance();
        // With no world the rider stays null and the assertion below ends the setup. A fatal
        // failure in SetUp also keeps the test body from running, so the bodies may use these
        // pointers unchecked.
        rider = world ? world->player() : nullptr;
        ASSERT_NE(rider, nullptr);
        animation = rider->GetComponentInChildren<PlayerAnimationController>();
        effects = engine::FindObjectOfType<RailEffectsController>();
        impact = rider->GetComponent<RailPhysicsObjectImpactEffectController>();
        deform = rider->GetComponentInChildren<SphereDeform>();
        flare = rider->GetComponentInChildren<SpeedFlareController>();
        shadow = rider->GetComponentInChildren<DropShadowController>();
        body = rider->GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(animation, nullptr) << "the rider has no animated picture";
        ASSERT_NE(effects, nullptr) << "the rider made no rail effects";
        ASSERT_NE(impact, nullptr);
        ASSERT_NE(deform, nullptr);
        ASSERT_NE(flare, nullptr);
        ASSERT_NE(shadow, nullptr);
        ASSERT_NE(body, nullptr);
    }

    /// Rides on until the rider has been carried along a rail for a few frames (the ride
    /// starts it in the air above the ground).
    void RideOntoRail() {
        // Counts rail frames in a row, not in total: a single frame off the rail sets it back to
        // 0, so a brief touch does not count as settled.
        int onRail = 0;
        // 60 * 20 is 1200 frames, twenty seconds of riding at most, so a ride that finds no rail
        // ends in a failed assertion rather than an endless loop.
        for (int frame = 0; frame < 60 * 20 && onRail < 5; ++frame) {
            ride.Ride(kStep);
            onRail = rider->state() == RailPhysicsState::rail ? onRail + 1 : 0;
        }
        ASSERT_EQ(rider->state(), RailPhysicsState::rail);
        // The line has to have a length because a caller normalises it to get the rail's
        // direction, and a zero vector has none.
        ASSERT_GT(glm::length(rider->agent->line), 0.0f);
    }
    /// Takes the rider off its rail into free flight at `velocity`.
    void Fly(engine::Vector2 velocity) {
        // May be called in flight too, in which case only the velocity changes. No frame runs
        // here, so a component stepped next meets the velocity just set, before gravity or a
        // landing could alter it.
        if (rider->state() == RailPhysicsState::rail) rider->EndRail();
        body->SetVelocity(velocity);
        ASSERT_EQ(rider->state(), RailPhysicsState::physics);
    }
    // Gives "none" for a missing frame, the same word Paths uses for an empty sprite, so the two
    // can be compared entry by entry.
    std::string FrameName() const {
        const engine::Sprite* frame = animation->currentFrame();
        return frame ? frame->path() : "none";
    }
    /// The frames shown by `steps` animation steps of `dt`, each new one once.
    std::vector<std::string> FramesOver(int steps, float dt) {
        std::vector<std::string> shown;
        for (int i = 0; i < steps; ++i) {
            animation->Step(dt);
            // Only neighbours that repeat are merged: steps showing A, A, B, A give A, B, A. The
            // list starts with the frame after the first step, not the one shown before the call.
            if (shown.empty() || shown.back() != FrameName()) shown.push_back(FrameName());
        }
        return shown;
    }

    moodslope::scenarios::HeadlessRide ride{5};
    WorldProgressionController* world = nullptr;
    PlayerCharacterController* rider = nullptr;
    PlayerAnimationController* animation = nullptr;
    RailEffectsController* effects = nullptr;
    RailPhysicsObjectImpactEffectController* impact = nullptr;
    SphereDeform* deform = nullptr;
    SpeedFlareController* flare = nullptr;
    DropShadowController* shadow = nullptr;
    engine::Rigidbody2D* body = nullptr;
};

// Keeps order and length, with an empty sprite as "none", so a list of frames can be compared with
// what FramesOver saw.
std::vector<std::string> Paths(const std::vector<engine::Sprite*>& sprites) {
    std::vector<std::string> out;
    for (const engine::Sprite* s : sprites) out.push_back(s ? s->path() : "none");
    return out;
}

}  // namespace

// Goes once round the cycle of ball, curl, walk, uncurl and ball by changing only the agent's
// speed. Each stage starts from the state the one before left, so their order matters.
TEST_F(RiderPresentationTest, SlowOnARailItCurlsOutIntoAWalkerAndBackIntoTheBall) {
    ASSERT_NO_FATAL_FAILURE(RideOntoRail());
    const std::vector<std::string> rollIn = Paths(animation->animationRollIn.value());
    const std::vector<std::string> rollOut = Paths(animation->animationRollOut.value());
    ASSERT_GE(rollIn.size(), 2u);
    ASSERT_EQ(rollIn.size(), rollOut.size());
    const float interval = animation->walkTransitionFrameInterval;

    // Rolling fast: the ball, spinning clockwise at the rolling-without-slipping rate. A slow
    // landing may have left it walking; fast, it curls back into the ball within a second.
    rider->agent->velocity = 12.0f;
    for (int i = 0; i < 60 && animation->state != PlayerAnimationState::rolling; ++i) animation->Step(kStep);
    // One more step after the state has changed, so the frame and the spin checked below come from
    // a full step of rolling.
    animation->Step(kStep);
    EXPECT_EQ(animation->state, PlayerAnimationState::rolling);
    EXPECT_EQ(FrameName(), animation->frameBall->path());
    // The spin is turns per second times 360, negative for clockwise. With a circumference of 2, a
    // speed of 12 would make 6 turns and so -2160 degrees per second.
    EXPECT_NEAR(animation->angleSpeed, -12.0f / animation->circumference * 360.0f, 0.01f);
    EXPECT_NEAR(animation->circumference, 2.0f * 3.14159265f * rider->circleCollider->radius(), 1e-4f);

    // Slower than the least rolling speed: every curl frame once, one per interval, in order,
    // then the walk.
    rider->agent->velocity = animation->minimumRollSpeed * 0.5f;
    // Works out at four steps per curl frame, as each step is a quarter of the interval: 5 frames
    // need 20 steps. Rounding up can add a step but not lose one, so the last curl frame gets its
    // full time.
    const int steps =
        static_cast<int>(std::ceil(interval * static_cast<float>(rollIn.size()) / (interval / 4.0f)));
    const std::vector<std::string> curling = FramesOver(steps, interval / 4.0f);
    ASSERT_EQ(animation->state, PlayerAnimationState::walking);
    // Only the front of the list is compared, because the last steps may already show a walk frame
    // after the curl.
    EXPECT_EQ(std::vector<std::string>(curling.begin(), curling.begin() + static_cast<long>(rollIn.size())),
              rollIn);
    const std::vector<std::string> walking = FramesOver(120, kStep);
    const std::vector<std::string> walk = Paths(animation->animationWalk.value());
    EXPECT_GT(walking.size(), 2u) << "the walker's legs do not move";
    for (const std::string& frame : walking)
        EXPECT_NE(std::find(walk.begin(), walk.end(), frame), walk.end()) << frame << " is no walk frame";

    // Fast again: the roll-out frames in their order, then the ball.
    rider->agent->velocity = animation->minimumRollSpeed * 2.0f;
    // Eight quarter steps per frame is twice the time the roll-out needs. The time left over is
    // spent in the ball, which FramesOver merges into one last entry.
    std::vector<std::string> uncurl = FramesOver(static_cast<int>(rollOut.size()) * 8, interval / 4.0f);
    ASSERT_EQ(animation->state, PlayerAnimationState::rolling);
    EXPECT_EQ(uncurl.back(), animation->frameBall->path());
    // With the closing ball taken off, the rest has to equal the roll-out exactly, so a skipped,
    // repeated or leftover walk frame would show up.
    uncurl.pop_back();
    EXPECT_EQ(uncurl, rollOut);
}

TEST_F(RiderPresentationTest, WalkFramesStepWithTheRailSpeed) {
    ASSERT_NO_FATAL_FAILURE(RideOntoRail());
    animation->minimumRollSpeed = 1000.0f;  // walks at any speed
    FramesOver(60, kStep);                  // curled out, walking
    ASSERT_EQ(animation->state, PlayerAnimationState::walking);
    // Covers one second in 600 small steps and counts those on which the walk frame changed. A
    // step counts once at most, so the steps have to be much shorter than the frame interval, or
    // changes would be missed.
    const auto stepsOverOneSecond = [&](float speed) {
        rider->agent->velocity = speed;
        int advanced = 0;
        for (int i = 0; i < 600; ++i) {
            const int before = animation->walkFrame;
            animation->Step(1.0f / 600.0f);
            if (animation->walkFrame != before) ++advanced;
        }
        return advanced;
    };
    const float normal = animation->walkNormalSpeed;
    const int atNormal = stepsOverOneSecond(normal);
    const int atTwice = stepsOverOneSecond(normal * 2.0f);
    // The count depends on how far into a frame the second begins, hence the tolerance. With an
    // interval of 0.1 it would be 10, and 9 or 11 would pass.
    EXPECT_NEAR(atNormal, 1.0f / animation->walkFrameInterval, 1.5f);
    // Compared with the measured count rather than the ideal one, so the check is on the ratio:
    // twice the speed, twice the steps.
    EXPECT_NEAR(atTwice, 2.0f * atNormal, 2.0f);
}

TEST_F(RiderPresentationTest, TheWalkerStandsUpOffTheRailItWalksOn) {
    ASSERT_NO_FATAL_FAILURE(RideOntoRail());
    animation->minimumRollSpeed = 1000.0f;
    rider->agent->velocity = 3.0f;
    // The order in the loop matters: the deform turns the picture first and the animation steps
    // after it, so the upright pose has to win over the ball's turn. One second leaves time to
    // curl out.
    for (int frame = 0; frame < 60; ++frame) {
        deform->Apply();  // the ball turned along the rail as a physics step leaves it
        animation->Step(kStep);
    }
    ASSERT_EQ(animation->state, PlayerAnimationState::walking);
    const engine::Vector2 along = glm::normalize(rider->agent->line);
    // The rail's direction turned a quarter circle anticlockwise: a rail running along (1, 0)
    // gives (0, 1). The picture's up has to lie within about 8 degrees of this, as the cosine of 8
    // degrees is 0.99.
    const engine::Vector2 normal(-along.y, along.x);
    const engine::Vector2 up(animation->transform().up());
    EXPECT_GT(glm::dot(up, normal), 0.99f)
        << "the walker's feet are on the rail, its head away from it (up " << up.x << ", " << up.y << "))";
}

TEST_F(RiderPresentationTest, ShootingStraightUpItSoarsAndItsSpinDiesDown) {
    ASSERT_NO_FATAL_FAILURE(RideOntoRail());
    const std::vector<std::string> soarIn = Paths(animation->animationSoarIn.value());
    struct Case {
        const char* what;
        engine::Vector2 velocity;
        bool soars;
    };
    // Speed and steepness are tried apart: (6, 14) climbs at about 67 degrees and (20, 10) at
    // about 27. The too slow case is taken from the component's own minimum, so it follows the
    // tuning.
    const Case cases[] = {
        {"straight up, fast", {0.0f, 15.0f}, true},
        {"steeply up and right", {6.0f, 14.0f}, true},
        {"up but too slowly", {0.0f, animation->minimumSoarUpwardSpeed * 0.9f}, false},
        {"up at a flat angle", {20.0f, 10.0f}, false},
        {"falling", {0.0f, -15.0f}, false},
    };
    for (const Case& c : cases) {
        // State and spin are put back by hand, since the case before may have left the rider
        // soaring.
        animation->state = PlayerAnimationState::rolling;
        animation->angleSpeed = -720.0f;
        Fly(c.velocity);
        const std::vector<std::string> shown = FramesOver(60, kStep);
        if (!c.soars) {
            EXPECT_EQ(animation->state, PlayerAnimationState::rolling) << c.what;
            // The list must hold the ball and nothing else, so even one soar frame flashing up
            // within the second fails the case.
            EXPECT_EQ(shown, std::vector<std::string>{animation->frameBall->path()}) << c.what;
            continue;
        }
        EXPECT_EQ(animation->state, PlayerAnimationState::soaring) << c.what;
        std::vector<std::string> expected = soarIn;
        expected.push_back(animation->frameSoar->path());
        // Compares the end of the list only: the soar-in frames in order, then the held soar
        // frame. Whatever was shown before the soar began may stand in front of them.
        EXPECT_EQ(std::vector<std::string>(shown.end() - static_cast<long>(expected.size()), shown.end()),
                  expected)
            << c.what;
    }
    // The spin keeps soarRotationDrag of itself per second while soaring.
    Fly({0.0f, 15.0f});
    // Sixty steps make one second, so the drag applies once in full: a soarRotationDrag of 0.5
    // would turn -600 into -300.
    animation->angleSpeed = -600.0f;
    for (int i = 0; i < 60; ++i) animation->Step(kStep);
    EXPECT_NEAR(animation->angleSpeed, -600.0f * animation->soarRotationDrag, 1.0f);

    // Falling again: the soar-out frames, then the ball.
    Fly({5.0f, -5.0f});
    const std::vector<std::string> back = FramesOver(60, kStep);
    EXPECT_EQ(animation->state, PlayerAnimationState::rolling);
    EXPECT_EQ(back.back(), animation->frameBall->path());
    const std::vector<std::string> soarOut = Paths(animation->animationSoarOut.value());
    // All but the last entry must be the soar-out frames, so neither the held soar frame nor an
    // early ball may slip in.
    EXPECT_EQ(std::vector<std::string>(back.begin(), back.end() - 1), soarOut);
}

// Feeds the effects their rail flag and velocity by hand and steps only them. The rail part ends
// at the highest speed, and the flight part needs the energy that leaves behind.
TEST_F(RiderPresentationTest, GrindingBuildsWithSpeedOnTheRailAndDrainsInTheAir) {
    engine::AudioSource* grind = effects->sound.Get();
    ASSERT_NE(grind, nullptr) << "no grinding sound";
    ASSERT_FALSE(effects->particles.empty()) << "no sparks";
    ASSERT_NE(effects->screenShaker.player(), nullptr) << "no rumble";
    engine::ParticleSystem* sparks = effects->particles.front().Get();
    // The recorded size, not the live multiplier, is the base for the check, because stepping
    // rewrites the multiplier from the energy.
    const float size = effects->particleSizes.front();
    // Settle on a rail at each speed: the energy reaches the balance of buildup and drains.
    struct Case {
        float speed;
    };
    // Starts below zero so the first case, which settles at exactly 0, still passes the strict
    // comparison. The speeds have to stay in rising order for it.
    float previous = -1.0f;
    for (const Case c : {Case{0.0f}, Case{8.0f}, Case{20.0f}, Case{34.0f}}) {
        // Each speed starts from nothing and gets ten seconds to settle, so the result does not
        // lean on the case before.
        effects->energy = 0.0f;
        effects->isOnRails = true;
        effects->velocity = {c.speed, 0.0f};
        for (int i = 0; i < 600; ++i) effects->Step(kStep);
        // The energy holds still where speed² × buildup = linear drain + ground drain × energy²,
        // solved here for the energy. At speed 20 with a buildup of 0.01, a linear drain of 3 and
        // a ground drain of 1, that is √(4 − 3) = 1. The clamp keeps the root from a negative
        // number at low speed.
        const float settled = std::sqrt(
            std::max(c.speed * c.speed * effects->energyBuildup - effects->energyLinearDrain, 0.0f) /
            effects->energyGroundDrain);
        const float e = effects->energy;
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        EXPECT_NEAR(e, settled, 0.02f);
        EXPECT_GT(e, previous) << "faster grinds harder";
        previous = e;
        EXPECT_FLOAT_EQ(grind->volume, e * effects->volumePerEnergy);
        // Volume, spark size and rumble strength grow in step with the energy, while pitch and
        // rumble frequency follow its square root: four times the energy is four times as loud but
        // only twice the pitch.
        EXPECT_FLOAT_EQ(grind->pitch, std::sqrt(e) * effects->pitchPerEnergy);
        EXPECT_FLOAT_EQ(sparks->main.startSizeMultiplier, size * effects->particleScale * e);
        EXPECT_FLOAT_EQ(effects->screenShaker.player()->strengthMultiplier, e);
        EXPECT_FLOAT_EQ(effects->screenShaker.player()->frequencyMultiplier, std::sqrt(e));
        if (c.speed == 0.0f) {
            EXPECT_EQ(e, 0.0f);
            EXPECT_EQ(grind->volume, 0.0f) << "silent at rest";
            EXPECT_EQ(sparks->main.startSizeMultiplier, 0.0f);
        }
    }

    // In the air it drains, makes rings while it has enough, stops below the minimum, and
    // never goes below zero however long the step.
    ASSERT_GT(effects->energy, effects->airCircleMinimumStartEnergy);
    // Rings are counted as a difference, as the ride may have made some already.
    const int ringsBefore = effects->airCircles;
    effects->isOnRails = false;
    effects->velocity = {20.0f, 5.0f};
    float last = effects->energy;
    int steps = 0;
    // The cap of 6000 steps, a hundred seconds, ends the loop if the energy stops falling. Each
    // pass also demands a real drop, so a stall fails at once.
    while (effects->energy > effects->airCircleMinimumEnergy && steps < 6000) {
        effects->Step(kStep);
        EXPECT_LT(effects->energy, last);
        last = effects->energy;
        ++steps;
    }
    EXPECT_GT(effects->airCircles, ringsBefore) << "a long flight leaves rings of air";
    EXPECT_FALSE(effects->airCircleInterval.isRunning());
    const int rings = effects->airCircles;
    for (int i = 0; i < 120; ++i) effects->Step(kStep);
    EXPECT_EQ(effects->airCircles, rings) << "no rings once drained";
    // One step of a hundred seconds takes far more than the energy that is left, which shows that
    // the drain is cut off at 0 rather than carried below it.
    effects->Step(100.0f);
    EXPECT_EQ(effects->energy, 0.0f);
    EXPECT_EQ(grind->volume, 0.0f);
}

TEST_F(RiderPresentationTest, ALandingRaisesDustByItsStrength) {
    struct Case {
        float power;
        bool dust;
    };
    // The limit itself raises no dust; the power has to be above it. Taking it from the component
    // keeps the cases right when the tuning changes.
    const float minimum = impact->minimumPower;
    for (const Case c :
         {Case{0.0f, false}, Case{minimum, false}, Case{minimum + 0.5f, true}, Case{15.0f, true}}) {
        SCOPED_TRACE("power " + std::to_string(c.power));
        const int before = impact->impacts;
        const engine::Vector2 at(rider->transform().position());
        // A landing too weak for dust returns null and leaves the counter alone; a stronger one
        // returns the new object and counts once.
        engine::GameObject* dust = impact->OnImpact(at, 30.0f, c.power);
        EXPECT_EQ(dust != nullptr, c.dust);
        EXPECT_EQ(impact->impacts, before + (c.dust ? 1 : 0));
        if (!dust) continue;
        EXPECT_EQ(dust->scene(), rider->gameObject().scene()) << "the dust is in the ride's world";
        // The size is proportional to the power: with a particlesScale of 0.1, a power of 15 would
        // give a scale of 1.5.
        EXPECT_NEAR(dust->transform().localScale().x, impact->particlesScale * c.power, 1e-4f);
        EXPECT_NEAR(dust->transform().eulerAngles().z, 30.0f, 0.01f);
        EXPECT_NEAR(glm::distance(engine::Vector2(dust->transform().position()), at), 0.0f, 1e-3f);
        // The particles appear only as the ride goes on, so a few frames pass before they are
        // counted, over every system in the dust object together.
        for (int frame = 0; frame < 3; ++frame) ride.Ride(kStep);
        int particles = 0;
        std::vector<engine::ParticleSystem*> systems;
        dust->GetComponentsInChildren<engine::ParticleSystem>(systems);
        for (const engine::ParticleSystem* s : systems) particles += s->particleCount();
        EXPECT_GT(particles, 0) << "the dust burst";
    }
}

TEST_F(RiderPresentationTest, TheBallStretchesAlongItsFlightAndNarrowsAcrossIt) {
    const engine::Transform& ball = deform->transform();
    const engine::Vector3 base = deform->baseScale;
    struct Case {
        engine::Vector2 velocity;
    };
    for (const Case c :
         {Case{{0.0f, 0.0f}}, Case{{16.0f, 0.0f}}, Case{{-10.0f, 20.0f}}, Case{{40.0f, -30.0f}}}) {
        Fly(c.velocity);
        deform->Apply();
        // The stretch goes by the fourth root of the speed, so it grows slowly: speed 16 gives 2,
        // and 50 gives only about 2.66. The length gains the share that the width loses, and the
        // depth stays as it was.
        const float q = std::pow(glm::length(c.velocity), 0.25f);
        SCOPED_TRACE("speed " + std::to_string(glm::length(c.velocity)));
        EXPECT_NEAR(ball.localScale().x, base.x * (1.0f + deform->deform * q), 1e-4f);
        EXPECT_NEAR(ball.localScale().y, base.y * (1.0f - deform->deform * q), 1e-4f);
        EXPECT_NEAR(ball.localScale().z, base.z, 1e-6f);
        // At rest there is no direction to compare with, and normalising a zero vector would
        // divide by zero.
        if (glm::length(c.velocity) > 0.0f) {
            const engine::Vector3 along = ball.right();
            EXPECT_NEAR(glm::dot(engine::Vector2(along), glm::normalize(c.velocity)), 1.0f, 1e-4f)
                << "its own x axis points along the motion";
        }
        // The game's fastest flight (50 units per second) stays a ball, not a pancake.
        EXPECT_LT(deform->deform * std::pow(50.0f, 0.25f), 0.15f);
    }
}

TEST_F(RiderPresentationTest, TheFlareGrowsAndBrightensPastItsSpeed) {
    ASSERT_FALSE(flare->flareSprites.empty());
    engine::SpriteRenderer* glow = flare->flareSprites.front().Get();
    // The opacity noted by the component is the base, since each step writes a new alpha into the
    // sprite's colour.
    const float alpha = flare->flareSpriteOpacities.front();
    for (const float speed :
         {0.0f, flare->minimumSpeed, flare->minimumSpeed + 10.0f, flare->minimumSpeed + 20.0f}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        Fly({speed, 0.0f});
        flare->Step(kStep);
        // Only the speed above the minimum counts, cut off at 0. At or below the minimum the glow,
        // the scale and the shake are therefore all 0, and the root below gets no negative number.
        const float over = std::max(speed - flare->minimumSpeed, 0.0f);
        EXPECT_NEAR(flare->speed, over, 1e-3f);
        EXPECT_NEAR(glow->color.a, alpha * flare->opacityPerSpeed * over, 1e-4f);
        // Opacity grows evenly with the excess speed but size by its root: from 10 over to 20
        // over, the glow doubles and the scale grows by about 1.41.
        EXPECT_NEAR(flare->transform().localScale().z, std::sqrt(over * flare->scalePerSpeed), 1e-4f);
        ASSERT_NE(flare->airShaker.player(), nullptr);
        EXPECT_FLOAT_EQ(flare->airShaker.player()->strengthMultiplier, over);
    }
}

TEST_F(RiderPresentationTest, TheShadowLiesOnTheGroundUnderTheRiderAndFadesWithHeight) {
    ASSERT_NO_FATAL_FAILURE(RideOntoRail());
    GroundGeneratorController* ground = GroundController::MainGroundLayer();
    ASSERT_NE(ground, nullptr);
    const float x = rider->transform().position().x;
    float g = 0.0f;
    // The ground's height under the rider is the zero from which each case's height is measured.
    ASSERT_TRUE(ground->GetGroundHeight(x, g));
    engine::SpriteRenderer* sprite = shadow->shadowSprite.Get();
    ASSERT_NE(sprite, nullptr);
    rider->EndRail();
    body->SetBodyType(engine::RigidbodyType2D::kinematic);  // held where it is put
    struct Case {
        float height;
        float alphaShare;
    };
    const float top = shadow->alphaUpToHeight;
    // The opacity falls in a straight line from full on the ground to 0 at `top`: half way up
    // leaves half. At three times that height the line would give -2, so the last case checks that
    // it stops at 0.
    for (const Case c :
         {Case{0.5f, 1.0f - 0.5f / top}, Case{top * 0.5f, 0.5f}, Case{top, 0.0f}, Case{top * 3.0f, 0.0f}}) {
        SCOPED_TRACE("height " + std::to_string(c.height));
        rider->transform().SetPosition({x, g + c.height, 0.0f});
        ASSERT_TRUE(shadow->Place());
        EXPECT_NEAR(sprite->color.a, shadow->baseColor.a * c.alphaShare, 1e-4f);
        const engine::Vector3 at = shadow->transform().position();
        // On the ground line, and off the rider's x only by the slope's nudge near the ground.
        const GroundSegmentController* piece = ground->GetGroundSegment(at.x);
        ASSERT_NE(piece, nullptr);
        // The height is taken at the shadow's own x, not the rider's, because on a slope the nudge
        // puts the shadow over a different point of the ground.
        EXPECT_NEAR(at.y, piece->GetGroundHeight(at.x, piece->GetGroundIndex(at.x)), 0.05f);
        // The sideways nudge shrinks with height and is gone from offsetUpToHeight on: with a
        // limit of 2, a height of 0.5 leaves three quarters of it.
        const float nearGround = std::max(1.0f - c.height / shadow->offsetUpToHeight, 0.0f);
        EXPECT_LE(std::abs(at.x - x), nearGround * 90.0f * shadow->offsetPerNormal + 1e-4f);
    }
    // Over no ground at all the shadow is left alone.
    rider->transform().SetPosition({x + 1.0e6f, g, 0.0f});
    // Noted after the rider has moved but before Place runs, so the comparison shows that a failed
    // Place leaves the transform untouched.
    const engine::Vector3 before = shadow->transform().position();
    EXPECT_FALSE(shadow->Place());
    EXPECT_EQ(shadow->transform().position(), before);
}

TEST_F(RiderPresentationTest, ARideGrindsOnTheRailsAndLeavesRingsAndDust) {
    engine::AudioSource* grind = effects->sound.Get();
    ASSERT_NE(grind, nullptr);
    double energyOnFastRails = 0.0;
    int fastRailFrames = 0;
    float lowest = 0.0f;
    int railMoves = 0;       // agent moves since the rider last came onto a rail
    int movesThisFrame = 0;  // a frame may run no physics step at all
    bool shifted = false;
    // The handlers change the counters above by reference, so those counters have to outlive the
    // subscriptions.
    engine::Subscription moved = rider->agent->onPostMoveFrame.Listen([&] {
        ++railMoves;
        ++movesThisFrame;
    });
    engine::Subscription shift = world->onWorldRecenter.Listen([&](engine::Vector2) { shifted = true; });
    for (int frame = 0; frame < 60 * 90; ++frame) {
        // Both marks describe a single frame and are cleared before it runs; railMoves lives on
        // across frames and goes back to 0 only off the rail.
        shifted = false;
        movesThisFrame = 0;
        ride.Ride(kStep);
        if (rider->state() != RailPhysicsState::rail) railMoves = 0;
        // Starts at 0 and only ever goes down, so a final value of exactly 0 means that no frame
        // had negative energy.
        lowest = std::min(lowest, effects->energy);
        EXPECT_FLOAT_EQ(grind->volume, effects->energy * effects->volumePerEnergy);
        if (rider->state() == RailPhysicsState::rail && glm::length(rider->velocity()) > 15.0f) {
            energyOnFastRails += effects->energy;
            ++fastRailFrames;
            // The effects stand at the contact point under the ball (the agent's point is only
            // fresh once it has moved on the rail, and not in the frame the world shifted).
            if (railMoves > 0 && movesThisFrame > 0 && !shifted) {
                // The position is compared only on frames where the agent has moved, since a stale
                // contact point would differ from where the effects stand.
                EXPECT_NEAR(glm::distance(engine::Vector2(effects->transform().position()),
                                          rider->agent->contactPoint),
                            0.0f, 1e-3f)
                    << "effects " << effects->transform().position().x << ","
                    << effects->transform().position().y << " rider " << rider->transform().position().x
                    << "," << rider->transform().position().y << " contact " << rider->agent->contactPoint.x
                    << "," << rider->agent->contactPoint.y << " override " << rider->agent->useOverride
                    << " frame " << frame;
            }
        }
    }
    EXPECT_EQ(lowest, 0.0f) << "the energy never goes below zero";
    // Asks for more than a second of fast riding before the average is taken, which also keeps the
    // division below from dividing by zero.
    ASSERT_GT(fastRailFrames, 60);
    EXPECT_GT(energyOnFastRails / fastRailFrames, 0.5) << "fast riding on the rails grinds";
    EXPECT_GT(effects->airCircles, 0) << "no flight in a minute and a half was long enough for rings";
    EXPECT_GT(impact->impacts, 0) << "no landing raised dust";
}
